#include "data/services/plots/plots_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"

namespace vd {

PlotsApi::PlotsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<std::vector<RotationConflict>>>
PlotsApi::rotationConflicts(std::optional<RotationFamily> family, QStringList plotIds) const {
    return onData([db = m_db, family, plotIds] { return vd::rotationConflicts(*db, family, plotIds); });
}

} // namespace vd
