/*
 * Draws a soil test as a rounded card with a round icon, a title of one line and a summary that
 * wraps. The view asks sizeHint() for the row height and later has paint() fill that row, so the
 * margins, the gap between cards and the space under the title have to agree in both. Positions
 * are computed left to right and then mirrored for right-to-left layouts.
 */
#include "features/soil/soil_test_card_delegate.h"

#include "features/soil/soil_test_list_model.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

namespace vd {

namespace {
constexpr int kGap = spacing::xs; // between cards
constexpr int kAvatar = 40;
} // namespace

QSize SoilTestCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const bool threeLines = index.data(SoilTestListModel::HasRecommendationRole).toBool();
    // Counts summary lines only; the title is added separately, so a test with a recommendation
    // gets three lines in total.
    const int lines = threeLines ? 2 : 1;
    const int height = spacing::m * 2 + typePixelSize(TypeRole::titleMedium) + 6 +
                       lines * (QFontMetrics(typeFont(TypeRole::bodyMedium)).lineSpacing());
    // The icon plus its margins sets the minimum height when the text is shorter. The gap is added
    // on top and is taken off again by paint().
    return {option.rect.width(), std::max(height, kAvatar + spacing::m * 2) + kGap};
}

void SoilTestCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const ColorScheme& s = activeColorScheme();
    // The view uses the same painter for other rows, so pen, font and direction are restored at
    // the end.
    painter->save();
    painter->setLayoutDirection(option.direction);
    painter->setRenderHint(QPainter::Antialiasing);
    // The gap stays unpaintd at the bottom of the row, which separates the cards.
    const QRect card = option.rect.adjusted(0, 0, 0, -kGap);
    QPainterPath path;
    path.addRoundedRect(card, radius::medium, radius::medium);
    QColor fill = s.surfaceContainer;
    if (option.state & QStyle::State_MouseOver)
        fill = s.surfaceContainerHigh;
    painter->fillPath(path, fill);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(s.primary, 2));
        painter->drawPath(path);
    }

    const QRect inner = card.adjusted(spacing::l, spacing::m, -spacing::l, -spacing::m);
    QRect avatar(inner.left(), inner.top() + (inner.height() - kAvatar) / 2, kAvatar, kAvatar);
    // In a right-to-left layout an icon at x 0 in an inner area 300 wide moves to x 260; left to
    // right it stays put.
    avatar = QStyle::visualRect(option.direction, inner, avatar);
    painter->setPen(Qt::NoPen);
    painter->setBrush(s.primaryContainer);
    painter->drawEllipse(avatar);
    const QPixmap flask = Icons::pixmap(QStringLiteral("science"), 22, s.onPrimaryContainer);
    // The size in logical pixels keeps the icon centred on dense screens, where the pixmap holds
    // more device pixels.
    const QSize flaskSize = flask.deviceIndependentSize().toSize();
    painter->drawPixmap(avatar.center() - QPoint(flaskSize.width() / 2, flaskSize.height() / 2), flask);

    QRect text = inner.adjusted(kAvatar + spacing::l, 0, 0, 0);
    text = QStyle::visualRect(option.direction, inner, text);
    // Qt mirrors a leading alignment itself when the painter runs right to left.
    const Qt::Alignment align = Qt::AlignLeading | Qt::AlignTop;
    painter->setPen(s.onSurface);
    painter->setFont(typeFont(TypeRole::titleMedium));
    // Measured with the font just set, so the elided title fits the width it is drawn in.
    const QFontMetrics titleMetrics(painter->font());
    const QRect titleRect(text.left(), text.top(), text.width(), titleMetrics.height());
    painter->drawText(
        titleRect, align,
        titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
    painter->setPen(s.onSurfaceVariant);
    painter->setFont(typeFont(TypeRole::bodyMedium));
    // The 6 pixels under the title are the same 6 that sizeHint() reserves.
    const QRect summaryRect(text.left(), titleRect.bottom() + 6, text.width(),
                            text.bottom() - titleRect.bottom() - 6);
    QTextOption wrap(align);
    wrap.setWrapMode(QTextOption::WordWrap);
    wrap.setTextDirection(option.direction);
    painter->drawText(summaryRect, index.data(SoilTestListModel::SummaryRole).toString(), wrap);
    painter->restore();
}

} // namespace vd
