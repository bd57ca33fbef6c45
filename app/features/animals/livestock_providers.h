#pragma once

#include "data/services/animals/public/livestock_api.h"
#include "shared/providers/providers.h"

#include <QString>
#include <optional>
#include <tuple>
#include <vector>

namespace vd {

// The livestock screens' reads, through the livestock façade; each follows its tables.

// The active place's active animals and those of none (only those of none without a place),
// newest acquired first; loading until the place is known.
extern const StreamProvider<std::vector<LivestockData>> livestockProvider;
// Archived animals of every place, newest archive first.
extern const StreamProvider<std::vector<LivestockData>> archivedLivestockProvider;
// Either list of one kind or all, a window at a time (the next through the window's pager); the
// active list follows the active place and loads until it is known. Released when no view
// watches it.
struct LivestockWindowKey {
    bool archived = false;
    std::optional<LivestockKind> kind{};
    bool operator<(const LivestockWindowKey& o) const {
        return std::tie(archived, kind) < std::tie(o.archived, o.kind);
    }
};
constexpr int kLivestockWindowRows = 50;
extern const Family<StreamProvider<RowWindow<LivestockData>>, LivestockWindowKey> livestockWindowsProvider;
// Heads by kind of the active list (a batch of 5 adds 5); loading and failure pass through.
extern const Provider<AsyncValue<LivestockCounts>> livestockCountsByKindProvider;

// Per animal.
extern const Family<StreamProvider<std::optional<LivestockData>>, QString> livestockByIdProvider;
extern const Family<StreamProvider<std::vector<LivestockEvent>>, QString> livestockEventsProvider;
extern const Family<StreamProvider<std::vector<LivestockEvent>>, QString> allLivestockEventsProvider;
extern const Family<StreamProvider<std::vector<LivestockEvent>>, QString> livestockWeightHistoryProvider;
extern const Family<StreamProvider<std::vector<BreedingRecord>>, QString> livestockBreedingRecordsProvider;
extern const Family<StreamProvider<std::vector<LivestockData>>, QString> livestockOffspringProvider;

// The kind's 10 newest events, archived animals and other places included.
extern const Family<StreamProvider<std::vector<HerdEvent>>, LivestockKind> herdEventsProvider;

} // namespace vd
