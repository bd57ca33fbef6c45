#pragma once

#include "data/enums.h"
#include "data/services/plants/planting_list_item.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

enum class LifecycleFilter { all, perennial, annual, planned, archived };
enum class PerformanceFilter { any, thrived, good, ok, poor, struggled, notRated };

// The plant list's filters besides the search text; defaults keep every planting that is not
// archived.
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
};

// The text the search looks in: crop name, also-known-as, variety name and latin name, place text.
QString searchTextOf(const PlantingListItem& item);

using PlantingGroup = std::vector<PlantingListItem>;
// Plantings of one variety and one status share a group, in order of first appearance.
std::vector<PlantingGroup> groupPlantingsForList(const std::vector<PlantingListItem>& items);
// The key of an item's group: variety id, "|", status name.
QString groupKeyOf(const PlantingListItem& item);

QString lifecycleLabel(LifecycleFilter filter);
QString performanceFilterLabel(PerformanceFilter filter);

} // namespace vd
