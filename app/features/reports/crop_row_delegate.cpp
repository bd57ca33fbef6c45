#include "features/reports/crop_row_delegate.h"

#include "data/helpers/property_time_zone.h"
#include "features/reports/crop_report_rows_model.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/delegate_line.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QPainter>
#include <algorithm>

namespace vd {

namespace {

// A date in "MMMd", with the year when it is not this year's.
QString cropRowDate(const QDateTime& at, const AppLocalizations& t) {
    const bool thisYear = at.date().year() == propertyNow().date().year();
    return DateFormats::formatIn(t.localeName(), at,
                                 thisYear ? DateFormats::Skeleton::MMMd : DateFormats::Skeleton::yMMMd);
}

} // namespace

CropRowDelegate::CropRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent) {}

int CropRowDelegate::rowHeight() {
    return iconRowHeight();
}

QString CropRowDelegate::caption(const PlantingWithContext& p, const AppLocalizations& t) {
    QString caption = cropRowDate(asPropertyTime(p.planting.startedDate), t);
    if (p.planting.archivedAt)
        caption = t.cropReportSpan(caption, cropRowDate(*p.planting.archivedAt, t));
    if (const auto score = p.perfScore())
        caption += QStringLiteral(" · ") + QString(QChar(0x2605)).repeated(*score) +
                   QString(QChar(0x2606)).repeated(5 - *score);
    return caption;
}

QSize CropRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), rowHeight()};
}

void CropRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const auto* model = qobject_cast<const CropReportRowsModel*>(index.model());
    if (!model)
        return;
    const PlantingWithContext& p = model->plantingAt(index.row());
    const ColorScheme& s = activeColorScheme();
    const AppLocalizations& t = AppLocalizations::ofOrTemplate(option.widget);
    const Qt::LayoutDirection dir = option.direction;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
        painter->fillRect(row, withAlpha(s.onSurface, 0.06));
    const bool archived = p.planting.status == PlantingStatus::archived;
    drawIconRow(painter, row, dir, archived ? QStringLiteral("archive") : QStringLiteral("eco"),
                archived ? s.outline : s.primary, p.displayName(), caption(p, t));
    painter->restore();
}

} // namespace vd
