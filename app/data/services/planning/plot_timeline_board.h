#pragma once

#include "data/services/climate/frost_date_service.h"
#include "data/services/planning/frost_date_source.h"
#include "data/services/planning/plot_timeline_entry.h"
#include "data/tables/zones_table.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Everything the plot timeline shows, read at once.
struct PlotTimelineBoard {
    // The place's bed, row, field and plain plots by kind, then name.
    std::vector<Zone> plots{};
    std::vector<PlotTimelineEntry> entries{};
    std::vector<PlannedCropWindow> plannedWindows{};
    // Planned or unplaced crops without a window to date them, in query order.
    QStringList unscheduledCrops{};
    // The close of this year's growing season at the profile's coordinates.
    std::optional<QDate> frostLine{};
    // Plot id to the crop names reserved there (planned plantings linked to it), in query order.
    std::map<QString, QStringList> reservedCrops{};

    const PlotTimelineEntry* entryFor(const QString& zoneId) const;
    QStringList reservedIn(const QString& zoneId) const;
};

// Reads the timeline of the active place. Blocking where frost dates reach the climate archive;
// run it off the UI thread.
class PlotTimelineBoardService {
public:
    // Frost dates and the frost line from the climate service; `climate` must outlive the service.
    PlotTimelineBoardService(GardenDatabase& db, const FrostDateService& climate);
    // Frost dates from `frostDates`, the frost line from `climate` (none without one); both must
    // outlive the service.
    PlotTimelineBoardService(GardenDatabase& db, const FrostDateSource& frostDates,
                             const FrostDateService* climate);
    ~PlotTimelineBoardService();

    PlotTimelineBoard load();
    // The tables the board reads (a change of any calls for a new load).
    static const QSet<QString>& tables();

private:
    GardenDatabase& m_db;
    std::unique_ptr<FrostDateSource> m_ownFrost;
    const FrostDateSource& m_frost;
    const FrostDateService* m_climate;
};

} // namespace vd
