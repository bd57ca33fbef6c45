#pragma once

#include "data/enums.h"
#include "data/services/planning/frost_date_source.h"
#include "data/services/planning/public/plot_timeline_entry.h"

#include <QStringList>

#include <QDateTime>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The planned or unplaced plantings: those with a planting window, and the crop names of those
// without one (no frost dates, no sowing rule, or the window has passed).
struct PlannedCrops {
    std::vector<PlannedCropWindow> windows{};
    QStringList unscheduled{};
};

// When each growing plot (bed, row, field or plain plot) will be free again, and by when each planned crop
// must go into a plot. Covers one place (the given one, else the active place) and plantings of
// no place. Writes nothing; blocking where frost dates need the climate service.
class PlotTimelineService {
public:
    explicit PlotTimelineService(GardenDatabase& db);
    // Frost dates from `frostDates`, which must outlive the service.
    PlotTimelineService(GardenDatabase& db, const FrostDateSource& frostDates);

    // One entry per plot with an active planting, in plot order.
    std::vector<PlotTimelineEntry> projectPlots(const std::optional<QString>& placeId = std::nullopt);
    // At most one window per planned or unplaced planting, in query order; empty without frost
    // dates. Without `now`, the clock's.
    std::vector<PlannedCropWindow>
    projectPlannedWindows(const std::optional<QDateTime>& now = std::nullopt,
                          const std::optional<QString>& placeId = std::nullopt);
    // The same windows, and the crops that have none.
    PlannedCrops projectPlannedCrops(const std::optional<QDateTime>& now = std::nullopt,
                                     const std::optional<QString>& placeId = std::nullopt);
    // The kinds of plot crops are grown in: bed, row, field and the plain "Plot".
    static bool isGrowingPlotKind(ZoneKind kind);

    // The tables both projections read (for providers that refresh on them); weather and frost
    // dates are read too but change on their own schedule.
    static const QSet<QString>& projectionTables();

private:
    GardenDatabase& m_db;
    std::unique_ptr<FrostDateSource> m_ownFrost;
    const FrostDateSource& m_frost;
};

// Crops that keep producing (tomato, pepper, squash, …): days to maturity do not date their end.
bool isContinuousHarvestCrop(const QString& cropName);
// Crops that bolt in sustained heat (lettuce, spinach, radish, …).
bool isBoltingProneCrop(const QString& cropName);

} // namespace vd
