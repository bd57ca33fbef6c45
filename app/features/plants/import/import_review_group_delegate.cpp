#include "features/plants/import/import_review_group_delegate.h"

#include "features/plants/import/import_review_group_model.h"
#include "l10n/app_localizations.h"
#include "shared/delegate_line.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vd {

namespace {

constexpr int kIcon = 20;
constexpr int kTextGap = 2;

struct TierLook {
    QString icon;
    QString label;
    QColor color;
};

TierLook lookOf(MatchTier tier, bool newCrop) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    if (newCrop)
        return {QStringLiteral("fiber_new"), t.plantsImportGroupNewCrop(), s.tertiary};
    switch (tier) {
    case MatchTier::matched:
        return {QStringLiteral("check_circle"), t.plantsImportGroupMatched(), s.primary};
    case MatchTier::guessed:
        return {QStringLiteral("help"), t.plantsImportGroupGuessed(), s.tertiary};
    case MatchTier::unmatched:
        break;
    }
    return {QStringLiteral("help"), t.plantsImportGroupUnsure(), s.error};
}

} // namespace

ImportReviewGroupDelegate::ImportReviewGroupDelegate(QObject* parent)
    : QStyledItemDelegate(parent) {}

int ImportReviewGroupDelegate::rowHeight() {
    static const int height = spacing::s + QFontMetrics(typeFont(TypeRole::titleSmall)).height() + kTextGap +
                              QFontMetrics(typeFont(TypeRole::bodyMedium)).height() + spacing::s + 1;
    return height;
}

QSize ImportReviewGroupDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), rowHeight()};
}

void ImportReviewGroupDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const ColorScheme& s = activeColorScheme();
    const auto& t = AppLocalizations::ofOrTemplate();
    const Qt::LayoutDirection dir = option.direction;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
        painter->fillRect(row, s.surfaceContainerHigh);
    // The divider under the row.
    painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), s.outlineVariant);

    const TierLook look = lookOf(static_cast<MatchTier>(index.data(ImportReviewGroupModel::TierRole).toInt()),
                                 index.data(ImportReviewGroupModel::NewCropRole).toBool());
    const QFont labelFont = typeFont(TypeRole::labelMedium);
    // Rounded up: a label given its advance rounded down is elided to its first letter.
    const int labelWidth = int(std::ceil(QFontMetricsF(labelFont).horizontalAdvance(look.label)));
    const int tierWidth = kIcon + spacing::xs + labelWidth;
    const QRect tier(row.right() - spacing::l - tierWidth + 1, row.top(), tierWidth, row.height());
    const QRect icon(tier.left(), row.center().y() - kIcon / 2, kIcon, kIcon);
    painter->drawPixmap(QStyle::visualRect(dir, row, icon).topLeft(),
                        Icons::pixmap(look.icon, kIcon, look.color));
    drawDelegateLine(painter, QRect(icon.right() + 1 + spacing::xs, row.top(), labelWidth, row.height()), row,
                     dir, look.label, labelFont, look.color);

    const QFont titleFont = typeFont(TypeRole::titleSmall);
    const QFont bodyFont = typeFont(TypeRole::bodyMedium);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int bodyHeight = QFontMetrics(bodyFont).height();
    const int x = row.left() + spacing::l;
    const int width = std::max(0, tier.left() - spacing::m - x);
    const int top = row.center().y() - (titleHeight + kTextGap + bodyHeight) / 2;
    const int count = index.data(ImportReviewGroupModel::CountRole).toInt();
    drawDelegateLine(painter, QRect(x, top, width, titleHeight), row, dir,
                     t.plantsImportGroupWritten(index.data(Qt::DisplayRole).toString(), count), titleFont,
                     s.onSurface);
    const QString heading = index.data(ImportReviewGroupModel::HeadingRole).toString();
    drawDelegateLine(painter, QRect(x, top + titleHeight + kTextGap, width, bodyHeight), row, dir,
                     index.data(ImportReviewGroupModel::MixedRole).toBool()
                         ? t.plantsImportGroupGoesToMixed(heading)
                         : t.plantsImportGroupGoesTo(heading),
                     bodyFont, s.onSurfaceVariant);
    painter->restore();
}

} // namespace vd
