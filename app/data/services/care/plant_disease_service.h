#pragma once

#include "data/services/care/public/plant_disease_rules.h"
#include "data/stream/query_stream.h"
#include "data/tables/plant_diseases_table.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The disease records of plantings: logging, resolving, restoring and removing them. Every write
// is one statement or transaction; a failure reaches the caller as the database's error.
class PlantDiseaseService : public PlantDiseaseRules {
public:
    using UuidSource = std::function<QString()>;

    explicit PlantDiseaseService(GardenDatabase& db, UuidSource newId = {});

    // A new active record first observed now; its id.
    QString insert(const QString& plantingId, const NewPlantDisease& disease);
    // Resolved now with the method and what worked (blank notes store none).
    void resolve(const QString& id, DiseaseResolutionMethod method, const QString& notes);
    // Back to the active list; the method and notes stay stored.
    void restore(const QString& id);
    // Deletes the record with a tombstone (the table is synced); false when it was gone.
    bool remove(const QString& id);

    // Active records of the planting, most severe first, then newest first observation.
    std::vector<PlantDisease> active(const QString& plantingId);
    // Resolved records, newest resolution first.
    std::vector<PlantDisease> past(const QString& plantingId);
    static std::shared_ptr<QueryStream<std::vector<PlantDisease>>> watchActive(GardenDatabase& db,
                                                                               const QString& plantingId);
    static std::shared_ptr<QueryStream<std::vector<PlantDisease>>> watchPast(GardenDatabase& db,
                                                                             const QString& plantingId);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
