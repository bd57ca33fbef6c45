#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace vd {

// The column every chore sheet is laid out in, already holding its header: the chore's icon
// (28 px, primary colour) and the title, wrapping at the reading edge. `titleName` names the
// title label for tests.
QVBoxLayout* choreSheetColumn(QWidget* sheet, const QString& iconName, const QString& title,
                              const QString& titleName = {});

} // namespace vd
