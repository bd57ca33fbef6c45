#include "features/plants/plant_list_filters.h"

#include "features/plants/plant_labels.h"
#include "l10n/app_localizations.h"

#include <QHash>

namespace vd {

QString groupKeyOf(const PlantingListItem& item) {
    return item.planting.varietyId + u'|' + enumName(item.planting.status);
}

std::vector<PlantingGroup> groupPlantingsForList(const std::vector<PlantingListItem>& items) {
    std::vector<PlantingGroup> groups;
    QHash<QString, std::size_t> index;
    for (const auto& item : items) {
        const QString key = groupKeyOf(item);
        const auto it = index.constFind(key);
        if (it == index.constEnd()) {
            index.insert(key, groups.size());
            groups.push_back({item});
        } else {
            groups[*it].push_back(item);
        }
    }
    return groups;
}

QString lifecycleLabel(LifecycleFilter filter) {
    const auto& t = plantTexts();
    switch (filter) {
    case LifecycleFilter::all:
        return t.plantsLifecycleAll();
    case LifecycleFilter::perennial:
        return t.plantsLifecyclePerennial();
    case LifecycleFilter::annual:
        return t.plantsLifecycleAnnual();
    case LifecycleFilter::planned:
        return t.plantsLifecyclePlanned();
    case LifecycleFilter::archived:
        return t.plantsLifecycleArchived();
    }
    return {};
}

QString performanceFilterLabel(PerformanceFilter filter) {
    const auto& t = plantTexts();
    switch (filter) {
    case PerformanceFilter::any:
        return t.plantsPerfAny();
    case PerformanceFilter::thrived:
        return t.plantsPerfThrived();
    case PerformanceFilter::good:
        return t.plantsPerfGood();
    case PerformanceFilter::ok:
        return t.plantsPerfOk();
    case PerformanceFilter::poor:
        return t.plantsPerfPoor();
    case PerformanceFilter::struggled:
        return t.plantsPerfStruggled();
    case PerformanceFilter::notRated:
        return t.plantsPerfNotRated();
    }
    return {};
}

} // namespace vd
