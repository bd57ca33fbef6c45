#pragma once

#include "data/enums.h"
#include "data/services/plants/public/planting_list_item.h"

#include <QString>
#include <optional>
#include <tuple>

namespace vd {

enum class LifecycleFilter { all, perennial, annual, planned, archived };
enum class PerformanceFilter { any, thrived, good, ok, poor, struggled, notRated };

// The plant list's filters and search; defaults keep every planting that is not archived. The
// list runs them in SQL; `matches` is the same rule on one item held in memory.
struct PlantListFilters {
    QString search; // trimmed and lower-cased
    std::optional<PlantUse> use;
    std::optional<GrowthHabit> habit;
    bool nativeOnly = false;
    LifecycleFilter lifecycle = LifecycleFilter::all;
    PerformanceFilter performance = PerformanceFilter::any;
    std::optional<int> startedYear;

    // Sets the search text from what the user typed.
    void setSearch(const QString& typed) { search = typed.trimmed().toLower(); }
    // True when the item passes every filter and the search; `searchText` is the item's
    // searchTextOf when the caller keeps it.
    bool matches(const PlantingListItem& item, const QString* searchText = nullptr) const;
    // Filters not at their default (the search does not count), 0 to 6.
    int activeCount() const;

    bool operator==(const PlantListFilters&) const = default;
    bool operator<(const PlantListFilters& o) const {
        return std::tie(search, use, habit, nativeOnly, lifecycle, performance, startedYear) <
               std::tie(o.search, o.use, o.habit, o.nativeOnly, o.lifecycle, o.performance, o.startedYear);
    }
};

// The text the search looks in: crop name, also-known-as, variety name and latin name, place text.
QString searchTextOf(const PlantingListItem& item);

} // namespace vd
