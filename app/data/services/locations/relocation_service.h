#pragma once

#include "data/enums.h"
#include "data/services/climate/public/season_window.h"
#include "data/services/locations/location_resolver.h"

#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
class FrostDateService;

// A plot whose growing medium is not soil: it can move whole, with its plantings.
struct MovablePlot {
    QString id;
    QString name;
    int plantingCount = 0;
};

enum class MovablePlantingKind { nursery, inGround, soilless };

struct MovablePlanting {
    QString id;
    QString label;
    MovablePlantingKind kind = MovablePlantingKind::inGround;
    bool preselected = false;
};

// What the active place holds that can come along. Rows without a place count as the active
// place's: the move gives them to it.
struct RelocationOptions {
    QString propertyName;
    int hiveCount = 0;
    int apiaryCount = 0;
    int flockCount = 0;
    int birdCount = 0;
    int livestockCount = 0;
    int fertigationSetupCount = 0;
    std::vector<MovablePlanting> plantings;
    std::vector<MovablePlot> movablePlots;
    int plotsStayingCount = 0;
    int inGroundPlantingCount = 0;
};

struct RelocationSelection {
    bool carryApiaries = true; // the apiaries with their active hives
    bool carryFlocks = true;
    bool carryLivestock = true;
    bool carryFertigation = false;
    QSet<QString> plantingIds; // single plantings dug up to bring
    QSet<QString> plotIds;     // plots brought whole
};

struct RelocationRequest {
    PropertyKind kind = PropertyKind::garden;
    ResolvedLocation location{};
    RelocationSelection selection{};
    // The new place's season window, looked up before (none when offline).
    std::optional<SeasonWindow> seasonWindow{};
    // False: a restore point that cannot be written stops the move before anything changes.
    bool moveWithoutRestorePoint = false;
};

struct RelocationResult {
    // False only when the restore point failed and the request did not allow moving without one;
    // nothing was changed then.
    bool moved = false;
    int plantsMoved = 0;
    QString newPropertyId;
    std::optional<QString> restorePoint;
    bool seasonWindowSaved = false;
    // The work after the move that failed (the move itself stands, the new place is active).
    std::optional<QString> afterMoveFailure;
};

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
