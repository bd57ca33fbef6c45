#pragma once

class QWidget;

namespace vd {

// The Plants tab's way into the plant catalogue: a button that opens the catalogue browser.
QWidget* catalogueEntryButton(QWidget* parent);

} // namespace vd
