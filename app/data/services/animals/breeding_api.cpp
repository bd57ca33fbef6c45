/*
 * Offers breeding reads and writes to callers as futures, plus one watched stream, by wrapping the
 * work in lambdas handed to onData or watch. Each lambda holds its own copy of the shared database
 * pointer and of its arguments, so it does not depend on the BreedingApi object or the caller's
 * variables still existing.
 */
#include "data/services/animals/breeding_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/apiary/hive_breeding_stock.h"

namespace vd {

BreedingApi::BreedingApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<IncubationBatch>>>
BreedingApi::watchOpenIncubationBatches(QString flockId) const {
    // The stream is given the tables of IncubationRecords along with the query that produces its
    // value.
    return m_db->watch<std::vector<IncubationBatch>>(IncubationRecords::tables(), [db = m_db, flockId] {
        return IncubationRecords(*db).openBatches(flockId);
    });
}

QFuture<Result<std::optional<BreedingRecord>>> BreedingApi::breedingRecord(QString id) const {
    return onData([db = m_db, id] { return db->breedingRecords().findById(id); });
}

QFuture<Result<std::optional<QString>>> BreedingApi::breedingSire(BreedingRecord record) const {
    return onData([db = m_db, record] { return breedingSireOf(*db, record); });
}

QFuture<Result<std::vector<BreedingStockRow>>> BreedingApi::hiveBreedingStock() const {
    return onData([db = m_db] { return loadBreedingStock(*db); });
}

QFuture<Result<std::vector<BreedingStockTab>>> BreedingApi::breedingStockTabs() const {
    // The vd:: prefix is needed: inside this method the plain name finds the member itself, not
    // the free function that builds the tabs.
    return onData([db = m_db] { return vd::breedingStockTabs(loadCrossAnimalStock(*db)); });
}

QFuture<Result<IncubationBatchSaved>> BreedingApi::saveIncubationBatch(IncubationBatchInput input) const {
    return onData([db = m_db, input] { return ReproductionMutator(*db).saveIncubationBatch(input); });
}

QFuture<Result<BreedingRecordSaved>> BreedingApi::saveBreedingRecord(BreedingRecordInput input) const {
    return onData([db = m_db, input] { return ReproductionMutator(*db).saveBreedingRecord(input); });
}

} // namespace vd
