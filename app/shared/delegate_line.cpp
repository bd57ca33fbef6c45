/*
 * Paints list rows directly with a QPainter, without child widgets. Positions are worked out as if
 * the row read left to right, and each rectangle is mirrored inside the row just before drawing,
 * so the arithmetic exists once for both directions. iconRowHeight uses the same icon size, fonts
 * and gap as drawIconRow; a change to one must be made in the other.
 */
#include "shared/delegate_line.h"

#include "shared/icons.h"
#include "shared/theme.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStyle>
#include <algorithm>

namespace vd {

namespace {
constexpr int kRowIcon = 24;
constexpr int kRowTextGap = 2;
} // namespace

// Leaves its font and pen set on the painter; a caller that needs the old ones must save them.
void drawDelegateLine(QPainter* p, const QRect& logical, const QRect& bounds, Qt::LayoutDirection direction,
                      const QString& text, const QFont& font, const QColor& color) {
    p->setFont(font);
    p->setPen(color);
    // In a right-to-left row 400 px wide, a 24 px box at x 16 moves to x 360.
    const QRect r = QStyle::visualRect(direction, bounds, logical);
    p->drawText(
        r, int(QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextSingleLine,
        QFontMetrics(font).elidedText(text, Qt::ElideRight, r.width()));
}

int iconRowHeight() {
    // Measured on the first call and then kept. Font metrics need the application object, so that
    // call must come after it was created.
    static const int height =
        spacing::m +
        std::max(kRowIcon, QFontMetrics(typeFont(TypeRole::titleMedium)).height() + kRowTextGap +
                               QFontMetrics(typeFont(TypeRole::bodyMedium)).height()) +
        spacing::m;
    return height;
}

void drawIconRow(QPainter* p, const QRect& row, Qt::LayoutDirection direction, const QString& icon,
                 const QColor& iconColor, const QString& title, const QString& detail) {
    const auto& s = activeColorScheme();
    const QRect start(row.x() + spacing::l, row.center().y() - kRowIcon / 2, kRowIcon, kRowIcon);
    p->drawPixmap(QStyle::visualRect(direction, row, start).topLeft(),
                  Icons::pixmap(icon, kRowIcon, iconColor));
    // QRect::right() is the last pixel inside, 399 for a 400 px row at 0; the + 1 makes the gap at
    // the end exactly spacing::m.
    const QRect chevron(row.right() - spacing::m - kRowIcon + 1, row.center().y() - kRowIcon / 2, kRowIcon,
                        kRowIcon);
    p->drawPixmap(QStyle::visualRect(direction, row, chevron).topLeft(),
                  Icons::pixmap(direction == Qt::RightToLeft ? QStringLiteral("chevron_left")
                                                             : QStringLiteral("chevron_right"),
                                kRowIcon, s.onSurfaceVariant));
    const QFont titleFont = typeFont(TypeRole::titleMedium);
    const QFont bodyFont = typeFont(TypeRole::bodyMedium);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int bodyHeight = QFontMetrics(bodyFont).height();
    const int x = start.right() + 1 + spacing::l;
    // A row too narrow for both icons gets a text width of 0 instead of a negative one.
    const int width = std::max(0, chevron.x() - spacing::l - x);
    const int top = row.center().y() - (titleHeight + kRowTextGap + bodyHeight) / 2;
    drawDelegateLine(p, QRect(x, top, width, titleHeight), row, direction, title, titleFont, s.onSurface);
    drawDelegateLine(p, QRect(x, top + titleHeight + kRowTextGap, width, bodyHeight), row, direction, detail,
                     bodyFont, s.onSurfaceVariant);
}

} // namespace vd
