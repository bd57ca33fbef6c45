/*
 * Forwards each call to a VarietyListStore set up for perennial plans, building a new store on the
 * shared database every time, so the service keeps no list state of its own.
 */
#include "data/services/planning/perennial_plans_service.h"

#include "data/services/planning/variety_list_store.h"

namespace vd {

namespace {
using PerennialPlansServiceStore = VarietyListStore<PerennialPlan, PerennialPlanEntry>;
} // namespace

QString PerennialPlansService::add(const QString& varietyId) {
    return PerennialPlansServiceStore(m_db).add(varietyId);
}

void PerennialPlansService::remove(const QString& id) {
    PerennialPlansServiceStore(m_db).remove(id);
}

void PerennialPlansService::removeByVariety(const QString& varietyId) {
    PerennialPlansServiceStore(m_db).removeByVariety(varietyId);
}

bool PerennialPlansService::isPlanned(const QString& varietyId) {
    return PerennialPlansServiceStore(m_db).contains(varietyId);
}

std::shared_ptr<QueryStream<std::vector<PerennialPlanEntry>>> PerennialPlansService::watch() {
    // The store is a temporary, destroyed before the caller can use the returned stream.
    return PerennialPlansServiceStore(m_db).watch();
}

} // namespace vd
