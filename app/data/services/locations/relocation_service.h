#pragma once

#include "data/services/climate/public/season_window.h"
#include "data/services/locations/public/relocation_options.h"
#include "data/services/locations/public/relocation_request.h"
#include "data/services/locations/public/resolved_location.h"

#include <QString>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;
class FrostDateService;

// Moves the household from its active place to a new one. Every change of the move, the new
// place's activation included, is one transaction; a failure in it changes nothing. Rows it
// changes carry the move time in updated_at, so a paired device learns of the move. Blocking:
// run it on the data thread.
class RelocationService {
public:
    using RestorePointWriter = std::function<std::optional<QString>(GardenDatabase&)>;

    explicit RelocationService(GardenDatabase& database);
    RelocationService(GardenDatabase& database, RestorePointWriter restorePoint);

    // Throws StateError "No active property to move from" without an active place.
    RelocationOptions loadOptions();
    RelocationResult execute(const RelocationRequest& request);

    // The window at the new place, none on any failure. Network: not on the data thread.
    static std::optional<SeasonWindow> bestEffortSeasonWindow(const FrostDateService& frost,
                                                              const ResolvedLocation& location);

private:
    void carryHives(const QString& oldId, const QString& newId, qint64 at);

    GardenDatabase& m_db;
    RestorePointWriter m_restorePoint;
};

} // namespace vd
