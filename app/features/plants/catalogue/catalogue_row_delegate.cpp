#include "features/plants/catalogue/catalogue_row_delegate.h"

#include "features/plants/catalogue/catalogue_tree_model.h"
#include "features/plants/catalogue/native_status_badge.h"
#include "l10n/app_localizations.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace vd {

namespace {

struct Pill {
    QString icon;
    QString text;
    QColor background;
    QColor foreground;
};

// Draws the pill with its leading edge at `x` (logical, left-to-right) and returns its width.
int paintPill(QPainter* p, const Pill& pill, int x, int centreY, Qt::LayoutDirection direction,
              const QRect& bounds) {
    const QFont font = typeFont(TypeRole::labelSmall);
    const QFontMetrics metrics(font);
    const int iconSize = pill.icon.isEmpty() ? 0 : 12;
    const int width = 8 + iconSize + (iconSize ? 4 : 0) + metrics.horizontalAdvance(pill.text) + 8;
    const int height = 20;
    QRect r(x, centreY - height / 2, width, height);
    r = QStyle::visualRect(direction, bounds, r);
    QPainterPath path;
    path.addRoundedRect(QRectF(r), height / 2.0, height / 2.0);
    p->fillPath(path, pill.background);
    QRect content = r.adjusted(8, 0, -8, 0);
    if (iconSize) {
        const QRect iconRect = QStyle::alignedRect(direction, Qt::AlignLeft | Qt::AlignVCenter,
                                                   QSize(iconSize, iconSize), content);
        p->drawPixmap(iconRect, Icons::pixmap(pill.icon, iconSize, pill.foreground));
        content = QStyle::visualRect(
            direction, content,
            QStyle::visualRect(direction, content, content).adjusted(iconSize + 4, 0, 0, 0));
    }
    p->setFont(font);
    p->setPen(pill.foreground);
    p->drawText(content, Qt::AlignVCenter | Qt::AlignHCenter, pill.text);
    return width;
}

} // namespace

QSize CatalogueRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const bool variety = index.data(CatalogueTreeModel::IsVarietyRole).toBool();
    const bool subtitle = index.data(CatalogueTreeModel::SubtitleRole).isValid();
    return {option.rect.width(), variety && !subtitle ? 44 : 58};
}

void CatalogueRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    const Qt::LayoutDirection dir = option.direction;
    const QRect bounds = option.rect;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
        p->fillRect(bounds, withAlpha(s.onSurface, 0.05));
    const bool variety = index.data(CatalogueTreeModel::IsVarietyRole).toBool();
    int x = bounds.left() + spacing::s;
    if (!variety) {
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        const QRect iconRect = QStyle::visualRect(dir, bounds, QRect(x, bounds.center().y() - 12, 24, 24));
        icon.paint(p, iconRect);
        x += 24 + spacing::m;
    }
    const int right = bounds.right() - (variety ? 36 : spacing::s);
    const QString title = index.data(Qt::DisplayRole).toString();
    const QVariant subtitle = index.data(CatalogueTreeModel::SubtitleRole);
    const bool twoLines = subtitle.isValid();
    const int titleY = twoLines ? bounds.top() + 18 : bounds.center().y();

    const QFont titleFont = typeFont(variety ? TypeRole::bodyLarge : TypeRole::titleMedium);
    const QFontMetrics titleMetrics(titleFont);
    const int titleWidth = std::min(titleMetrics.horizontalAdvance(title), std::max(0, right - x - 80));
    p->setFont(titleFont);
    p->setPen(s.onSurface);
    const QRect titleRect = QStyle::visualRect(dir, bounds, QRect(x, titleY - 11, titleWidth + 2, 22));
    p->drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft,
                titleMetrics.elidedText(title, Qt::ElideRight, titleWidth + 2));
    if (index.data(CatalogueTreeModel::GrowingRole).toBool())
        paintPill(
            p,
            {QStringLiteral("eco"), t.plantsCatalogueGrowing(), s.secondaryContainer, s.onSecondaryContainer},
            x + titleWidth + spacing::s, titleY, dir, bounds);

    if (twoLines) {
        const int subY = bounds.top() + 40;
        const QFont subFont = typeFont(TypeRole::bodySmall);
        const QFontMetrics subMetrics(subFont);
        const QString text = subtitle.toString();
        const int subWidth = std::min(subMetrics.horizontalAdvance(text), std::max(0, right - x));
        p->setFont(subFont);
        p->setPen(s.onSurfaceVariant);
        p->drawText(QStyle::visualRect(dir, bounds, QRect(x, subY - 9, subWidth + 2, 18)),
                    Qt::AlignVCenter | Qt::AlignLeft,
                    subMetrics.elidedText(text, Qt::ElideRight, subWidth + 2));
        int pillX = x + subWidth + spacing::s;
        const QVariant native = index.data(CatalogueTreeModel::NativeStatusRole);
        if (native.isValid()) {
            const NativeStatusLook look = nativeStatusLook(static_cast<NativeStatus>(native.toInt()));
            pillX += paintPill(p, {look.icon, look.text, look.background, look.foreground}, pillX, subY, dir,
                               bounds) +
                     spacing::xs;
        }
        const QVariant nutrient = index.data(CatalogueTreeModel::NutrientRole);
        if (nutrient.isValid())
            paintPill(p, {QString(), nutrient.toString(), s.primaryContainer, s.onPrimaryContainer}, pillX,
                      subY, dir, bounds);
    }
    if (variety) {
        const QString chevron =
            dir == Qt::RightToLeft ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right");
        const QRect r =
            QStyle::visualRect(dir, bounds, QRect(bounds.right() - 30, bounds.center().y() - 10, 20, 20));
        p->drawPixmap(r, Icons::pixmap(chevron, 20, s.onSurfaceVariant));
    }
    p->setPen(s.outlineVariant);
    p->drawLine(bounds.bottomLeft(), bounds.bottomRight());
    p->restore();
}

} // namespace vd
