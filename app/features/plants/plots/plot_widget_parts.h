#pragma once

#include <QString>

class QLabel;
class QLayout;
class QWidget;

namespace vd {

// Empties a layout that is rebuilt for each state, deleting its widgets and nested layouts.
void clearLayout(QLayout* layout);
// A card heading: small label type in the primary colour, letters spread ("PLANTS").
QLabel* plotCaption(const QString& text, QWidget* parent, const QString& objectName = {});

} // namespace vd
