#pragma once

#include "data/services/planning/variety_list_store.h"
#include "data/tables/perennial_plans_table.h"

namespace vd {

struct PerennialPlanEntry {
    PerennialPlan plan{};
    Variety variety{};
    Crop crop{};
    bool operator==(const PerennialPlanEntry&) const = default;
};

// Trees, shrubs and perennials the user intends to plant; shared by every place.
class PerennialPlansService {
public:
    explicit PerennialPlansService(GardenDatabase& db)
        : m_store(db) {}

    QString add(const QString& varietyId) { return m_store.add(varietyId); }
    void remove(const QString& id) { m_store.remove(id); }
    void removeByVariety(const QString& varietyId) { m_store.removeByVariety(varietyId); }
    bool isPlanned(const QString& varietyId) { return m_store.contains(varietyId); }
    // Newest first.
    std::shared_ptr<QueryStream<std::vector<PerennialPlanEntry>>> watch() { return m_store.watch(); }

private:
    VarietyListStore<PerennialPlan, PerennialPlanEntry> m_store;
};

} // namespace vd
