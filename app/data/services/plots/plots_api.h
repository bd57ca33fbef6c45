#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/services/plots/rotation_conflicts.h"

#include <QFuture>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The plots of the garden.
class PlotsApi {
public:
    explicit PlotsApi(std::shared_ptr<GardenDatabase> db);

    // The plots of the list still resting from the family.
    QFuture<Result<std::vector<RotationConflict>>> rotationConflicts(std::optional<RotationFamily> family,
                                                                     QStringList plotIds) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
