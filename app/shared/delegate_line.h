#pragma once

#include <Qt>

class QColor;
class QFont;
class QPainter;
class QRect;
class QString;

namespace vd {

// One line of a painted list row: `logical` is laid out left to right inside `bounds` and mirrored
// for a right-to-left row; the text is elided to the width it gets.
void drawDelegateLine(QPainter* p, const QRect& logical, const QRect& bounds, Qt::LayoutDirection direction,
                      const QString& text, const QFont& font, const QColor& color);

// A list row's content: an icon at its start, a title over a line of detail, and a chevron at
// its end, each placed for the reading direction.
void drawIconRow(QPainter* p, const QRect& row, Qt::LayoutDirection direction, const QString& icon,
                 const QColor& iconColor, const QString& title, const QString& detail);
// How tall such a row is, with its margins above and below.
int iconRowHeight();

} // namespace vd
