#include "features/reports/crop_pressure_delegate.h"

#include "features/reports/crop_pressure_card.h"
#include "features/reports/crop_report_rows_model.h"
#include "l10n/app_localizations.h"
#include "shared/delegate_line.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vd {

namespace {

constexpr int kPressureMark = 16;
constexpr int kPressureChevron = 20;
constexpr int kPressureLineGap = 2;

QFont pressureNameFont() {
    QFont f = typeFont(TypeRole::bodyMedium);
    f.setWeight(QFont::DemiBold);
    return f;
}

// A row spans the viewport, whatever width it was laid out at before a scroll bar came: right to
// left, the view mirrors a row laid out wider than the viewport past its left edge.
QRect rowRect(const QStyleOptionViewItem& option) {
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        return {0, option.rect.y(), view->viewport()->width(), option.rect.height()};
    return option.rect;
}

} // namespace

CropPressureDelegate::CropPressureDelegate(QObject* parent)
    : QStyledItemDelegate(parent) {}

int CropPressureDelegate::closedHeight() {
    static const int height =
        spacing::s +
        std::max(kPressureChevron, QFontMetrics(pressureNameFont()).height() + kPressureLineGap +
                                       QFontMetrics(typeFont(TypeRole::labelSmall)).height()) +
        spacing::s + kGap;
    return height;
}

QSize CropPressureDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        if (QWidget* open = view->indexWidget(index)) {
            const int width = std::max(1, view->viewport()->width());
            const int height =
                open->hasHeightForWidth() ? open->heightForWidth(width) : open->sizeHint().height();
            return {width, height + kGap};
        }
    return {option.rect.width(), closedHeight()};
}

void CropPressureDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const {
    editor->setGeometry(rowRect(option).adjusted(0, 0, 0, -kGap));
}

void CropPressureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const auto* model = qobject_cast<const CropReportRowsModel*>(index.model());
    if (!model)
        return;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        view && view->indexWidget(index))
        return; // the open card draws itself
    const PlantingWithContext& p = model->plantingAt(index.row());
    const ColorScheme& s = activeColorScheme();
    const AppLocalizations& t = AppLocalizations::ofOrTemplate(option.widget);
    const Qt::LayoutDirection dir = option.direction;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = rowRect(option).adjusted(0, 0, 0, -kGap);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), radius::small, radius::small);
    if (option.state & QStyle::State_MouseOver)
        painter->fillPath(outline, withAlpha(s.onSurface, 0.04));
    painter->setPen(QPen(s.outlineVariant, 1));
    painter->drawPath(outline);
    const QRect inner = card.adjusted(spacing::m, spacing::s, -spacing::m, -spacing::s);
    const QRect mark(inner.x(), inner.y() + 2, kPressureMark, kPressureMark);
    painter->drawPixmap(QStyle::visualRect(dir, card, mark).topLeft(),
                        Icons::pixmap(QStringLiteral("warning"), kPressureMark, s.error));
    const QRect chevron(inner.right() - kPressureChevron + 1, inner.y(), kPressureChevron, kPressureChevron);
    painter->drawPixmap(QStyle::visualRect(dir, card, chevron).topLeft(),
                        Icons::pixmap(QStringLiteral("expand_more"), kPressureChevron, s.outline));
    const QFont nameFont = pressureNameFont();
    const QFont lineFont = typeFont(TypeRole::labelSmall);
    const int nameHeight = QFontMetrics(nameFont).height();
    const int x = mark.right() + 1 + spacing::s;
    const int width = std::max(0, chevron.x() - spacing::s - x);
    drawDelegateLine(painter, QRect(x, inner.y(), width, nameHeight), card, dir, p.displayName(), nameFont,
                     s.onSurface);
    drawDelegateLine(
        painter, QRect(x, inner.y() + nameHeight + kPressureLineGap, width, QFontMetrics(lineFont).height()),
        card, dir, CropPressureCard::summaryOf(p, t), lineFont, s.outline);
    painter->restore();
}

} // namespace vd
