#pragma once

#include "data/services/animals/public/egg_productivity_report.h"
#include "data/services/animals/public/hen_day_productivity.h"
#include "data/services/animals/public/poultry_records.h"
#include "data/services/animals/public/row_window.h"
#include "shared/providers/providers.h"

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace vd {

// The poultry screens' reads, through the poultry face.

// The flock the poultry screens show for the active place; made ("My Flock") when it has none.
extern const FutureProvider<Flock> primaryFlockProvider;

// Per flock: its active birds (unnamed first, then by name), archived birds (newest archive
// first), events and egg logs (newest first; the "recent" ones the last 30).
extern const Family<StreamProvider<std::vector<Bird>>, QString> activeBirdsProvider;
extern const Family<StreamProvider<std::vector<Bird>>, QString> archivedBirdsProvider;
// The same two lists a window at a time (the next through the window's pager), and the count of
// archived rows; released when no view watches them.
struct BirdListKey {
    QString flockId;
    bool archived = false;
    bool operator<(const BirdListKey& o) const {
        return std::tie(flockId, archived) < std::tie(o.flockId, o.archived);
    }
};
// A window is a few screens of cards: the first page builds no more than it shows soon.
constexpr int kBirdWindowRows = 24;
extern const Family<StreamProvider<RowWindow<Bird>>, BirdListKey> birdWindowsProvider;
extern const Family<StreamProvider<std::int64_t>, QString> archivedBirdCountProvider;
extern const Family<StreamProvider<std::vector<FlockEvent>>, QString> flockEventsProvider;
extern const Family<StreamProvider<std::vector<FlockEvent>>, QString> allFlockEventsProvider;
extern const Family<StreamProvider<std::vector<EggLog>>, QString> recentEggsProvider;
extern const Family<StreamProvider<std::vector<EggLog>>, QString> allEggsProvider;
// The eggs logged for today of the property's calendar; it turns to the new day at midnight.
extern const Family<StreamProvider<std::int64_t>, QString> todaysEggCountProvider;

// Which flocks a figure covers: every one, or those of a place (with those of none).
struct HenDayScope {
    bool all = true;
    std::optional<QString> propertyId{};
    bool operator<(const HenDayScope& o) const {
        return std::tie(all, propertyId) < std::tie(o.all, o.propertyId);
    }
};
// The last 30 days' hen-day rate of the scope; released when no view watches it.
extern const Family<StreamProvider<HenDayProductivity>, HenDayScope> henDayProductivityProvider;
extern const Family<StreamProvider<EggProductivityReport>, QString> flockProductivityProvider;
extern const Family<StreamProvider<EggProductivityReport>, QString> birdProductivityProvider;
// Every bird's report of a flock in one read (the flock page's year-over-year chips).
extern const Family<StreamProvider<std::map<QString, EggProductivityReport>>, QString>
    flockBirdReportsProvider;

// One bird's page: its row of any status (none once deleted) and its events, newest first (the
// recent ones the last 30).
extern const Family<StreamProvider<std::optional<Bird>>, QString> birdByIdProvider;
extern const Family<StreamProvider<std::vector<BirdEvent>>, QString> birdEventsProvider;
extern const Family<StreamProvider<std::vector<BirdEvent>>, QString> allBirdEventsProvider;

} // namespace vd
