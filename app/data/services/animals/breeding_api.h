#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/services/animals/cross_animal_breeding_stock.h"
#include "data/services/animals/reproduction_mutator.h"
#include "data/services/apiary/public/breeding_stock_row.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Breeding records of livestock and incubation batches of flocks: their writes and the reads of
// the trackers that list them; and the hives as breeding stock.
class BreedingApi {
public:
    explicit BreedingApi(std::shared_ptr<GardenDatabase> db);

    std::shared_ptr<QueryStream<std::vector<IncubationBatch>>>
    watchOpenIncubationBatches(QString flockId) const;
    QFuture<Result<std::optional<BreedingRecord>>> breedingRecord(QString id) const;
    // The sire kept for a breeding record; none when not recorded.
    QFuture<Result<std::optional<QString>>> breedingSire(BreedingRecord record) const;

    // The active hives of every place with their queens' genetics, for the breeding stock screen.
    QFuture<Result<std::vector<BreedingStockRow>>> hiveBreedingStock() const;
    // The tabs of the breeding stock page of all animals, read and ordered on the data thread.
    QFuture<Result<std::vector<BreedingStockTab>>> breedingStockTabs() const;

    QFuture<Result<IncubationBatchSaved>> saveIncubationBatch(IncubationBatchInput input) const;
    QFuture<Result<BreedingRecordSaved>> saveBreedingRecord(BreedingRecordInput input) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
