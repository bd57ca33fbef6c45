#pragma once

#include "data/rows/crops_row.h"
#include "data/rows/varieties_row.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

// Varieties of one crop that share a name and include at least one of the user's own, offered
// to the user to merge or keep apart.
class VarietyMergeGroup {
public:
    VarietyMergeGroup(Crop crop, std::vector<Variety> varieties, QHash<QString, int> plantingCounts,
                      std::optional<Variety> suggestedSurvivor);

    const Crop& crop() const { return m_crop; }
    // Oldest first (created_at, then id).
    const std::vector<Variety>& varieties() const { return m_varieties; }
    // Plantings per member id; 0 for a member without any.
    const QHash<QString, int>& plantingCounts() const { return m_plantingCounts; }
    int plantingCountOf(const QString& varietyId) const { return m_plantingCounts.value(varietyId, 0); }
    const std::optional<Variety>& suggestedSurvivor() const { return m_suggestedSurvivor; }
    QStringList memberIds() const;
    bool contains(const QString& varietyId) const;

    // Names the group whatever the order of its members.
    QString key() const { return keyFor(memberIds()); }
    // The ids sorted ascending (plain string order) and joined with "+".
    static QString keyFor(QStringList varietyIds);
    // The first default member, else the first not made by the user, else none.
    static std::optional<Variety> suggestFrom(const std::vector<Variety>& oldestFirst);

private:
    Crop m_crop;
    std::vector<Variety> m_varieties;
    QHash<QString, int> m_plantingCounts;
    std::optional<Variety> m_suggestedSurvivor;
};

} // namespace vd
