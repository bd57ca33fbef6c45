#include "data/services/plants/public/plant_list_filters.h"

namespace vd {

QString searchTextOf(const PlantingListItem& item) {
    return (item.crop->name + u' ' + item.crop->alsoKnownAs.value_or(QString()) + u' ' + item.variety->name +
            u' ' + item.variety->latinName.value_or(QString()) + u' ' +
            item.planting.locationText.value_or(QString()))
        .toLower();
}

bool PlantListFilters::matches(const PlantingListItem& item, const QString* searchText) const {
    const Planting& p = item.planting;
    const auto status = p.status;
    switch (lifecycle) {
    case LifecycleFilter::all:
        if (status == PlantingStatus::archived)
            return false;
        break;
    case LifecycleFilter::perennial:
        if (status != PlantingStatus::active || !item.crop->isPerennial)
            return false;
        break;
    case LifecycleFilter::annual:
        if (status != PlantingStatus::active || item.crop->isPerennial)
            return false;
        break;
    case LifecycleFilter::planned:
        if (status != PlantingStatus::planned)
            return false;
        break;
    case LifecycleFilter::archived:
        if (status != PlantingStatus::archived)
            return false;
        break;
    }
    if (use && item.crop->plantUse != *use)
        return false;
    if (habit && item.crop->habit != *habit)
        return false;
    if (nativeOnly && p.isNative != true)
        return false;
    // The stored date's own calendar year, not the property's.
    if (startedYear && p.startedDate.date().year() != *startedYear)
        return false;
    if (performance != PerformanceFilter::any) {
        if (status == PlantingStatus::planned)
            return false;
        if (performance == PerformanceFilter::notRated) {
            if (p.performanceRating)
                return false;
        } else {
            static const PerformanceRating kRatings[] = {PerformanceRating::thrived, PerformanceRating::good,
                                                         PerformanceRating::ok, PerformanceRating::poor,
                                                         PerformanceRating::struggled};
            if (p.performanceRating != kRatings[static_cast<int>(performance) - 1])
                return false;
        }
    }
    if (!search.isEmpty() && !(searchText ? *searchText : searchTextOf(item)).contains(search))
        return false;
    return true;
}

int PlantListFilters::activeCount() const {
    return int(use.has_value()) + int(habit.has_value()) + int(nativeOnly) +
           int(lifecycle != LifecycleFilter::all) + int(performance != PerformanceFilter::any) +
           int(startedYear.has_value());
}

} // namespace vd
