#pragma once

#include "data/api/result.h"
#include "data/services/advisories/crop_nutrition.h"

#include <QFuture>
#include <QMap>
#include <QString>
#include <memory>

namespace vd {

class GardenDatabase;

// The advisories the program ships with.
class AdvisoriesApi {
public:
    explicit AdvisoriesApi(std::shared_ptr<GardenDatabase> db);

    // Every crop's nutrition facts by crop name, read on a worker of its own (the bundled file).
    QFuture<Result<QMap<QString, CropNutrition>>> nutrition() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
