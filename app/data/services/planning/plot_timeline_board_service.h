#pragma once

#include "data/services/climate/frost_date_service.h"
#include "data/services/planning/frost_date_source.h"
#include "data/services/planning/public/plot_timeline_board.h"

#include <QSet>
#include <QString>
#include <memory>

namespace vd {

class GardenDatabase;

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
