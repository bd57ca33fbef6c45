#pragma once

#include <QMargins>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace vd {

// A frameless area that scrolls a column of widgets up and down (never sideways). `column` is
// set to the column's layout, whose parent widget is the content. A limited content width
// centres the column.
QScrollArea* makeScrollingColumn(QWidget* parent, QVBoxLayout*& column, const QMargins& margins, int spacing,
                                 int maxContentWidth = QWIDGETSIZE_MAX);

} // namespace vd
