#include "data/services/catalogue/public/variety_merge_group.h"

#include <algorithm>

namespace vd {

VarietyMergeGroup::VarietyMergeGroup(Crop crop, std::vector<Variety> varieties,
                                     QHash<QString, int> plantingCounts,
                                     std::optional<Variety> suggestedSurvivor)
    : m_crop(std::move(crop))
    , m_varieties(std::move(varieties))
    , m_plantingCounts(std::move(plantingCounts))
    , m_suggestedSurvivor(std::move(suggestedSurvivor)) {}

QStringList VarietyMergeGroup::memberIds() const {
    QStringList ids;
    for (const Variety& v : m_varieties)
        ids << v.id;
    return ids;
}

bool VarietyMergeGroup::contains(const QString& varietyId) const {
    return std::any_of(m_varieties.begin(), m_varieties.end(),
                       [&](const Variety& v) { return v.id == varietyId; });
}

QString VarietyMergeGroup::keyFor(QStringList varietyIds) {
    // Plain code-unit order, as the stored keys were made.
    std::sort(varietyIds.begin(), varietyIds.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return varietyIds.join(u'+');
}

std::optional<Variety> VarietyMergeGroup::suggestFrom(const std::vector<Variety>& oldestFirst) {
    for (const Variety& v : oldestFirst)
        if (v.isDefault)
            return v;
    for (const Variety& v : oldestFirst)
        if (v.source != SourceKind::user)
            return v;
    return std::nullopt;
}

} // namespace vd
