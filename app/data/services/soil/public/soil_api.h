#pragma once

#include "data/api/profile_types.h"
#include "data/api/result.h"
#include "data/rows/crops_row.h"
#include "data/rows/properties_row.h"
#include "data/rows/zones_row.h"
#include "data/services/soil/public/soil_test_entry.h"
#include "data/services/soil/public/soil_test_interpreter.h"
#include "data/services/soil/public/soil_tests_row.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The plots of a place with those a soil test is tagged to.
struct SoilPlotTags {
    std::vector<Zone> plots;
    QSet<QString> tagged;
};

// The pH range a crop prefers; none when nothing is known of it. The fertiliser guide's, handed
// in by the composition root.
using CropPhRange = std::function<std::optional<std::pair<double, double>>(const Crop&)>;

// The soil: the active place's soil settings, the soil tests and what they are tagged to.
class SoilApi {
public:
    explicit SoilApi(std::shared_ptr<GardenDatabase> db, CropPhRange cropPh = {});

    // The active place with its soil settings, following the file.
    std::shared_ptr<QueryStream<std::optional<Property>>> watchActivePlace() const;
    QFuture<Result<void>> updateSettings(QString placeId, PropertySoilUpdate change) const;

    std::shared_ptr<QueryStream<std::vector<SoilTest>>> watchTests() const;
    // The place a new test is for; none before the first place.
    QFuture<Result<std::optional<Property>>> placeForNewTest() const;
    QFuture<Result<void>> saveTest(std::optional<QString> id, QString placeId, SoilTestEntry entry) const;
    QFuture<Result<void>> removeTest(QString id) const;

    QFuture<Result<std::vector<Zone>>> plotsOf(QString placeId) const;
    // The plots with what grows in them, for lime that follows each bed's crops.
    QFuture<Result<std::vector<SoilBed>>> bedsOf(QString placeId) const;
    QFuture<Result<SoilPlotTags>> plotTags(QString placeId, QString testId) const;
    QFuture<Result<void>> setPlotTags(QString testId, QSet<QString> plotIds) const;
    QFuture<Result<void>> untagPlot(QString testId, QString plotId) const;
    QFuture<Result<std::vector<SoilTestTaggedPlanting>>> taggedPlantings(QString testId) const;
    // The plantings of the place a test can be tagged to.
    QFuture<Result<std::vector<SoilTestTaggedPlanting>>> offeredPlantings(QString placeId) const;
    QFuture<Result<void>> setPlantingTags(QString testId, QSet<QString> plantingIds) const;
    QFuture<Result<void>> untagPlanting(QString testId, QString plantingId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
    CropPhRange m_cropPh;
};

} // namespace vd
