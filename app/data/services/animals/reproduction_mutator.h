#pragma once

#include "data/services/animals/public/reproduction_inputs.h"
#include "data/tables/breeding_records_table.h"
#include "data/tables/incubation_batches_table.h"

#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The sire of a breeding: the subject of the animal's "bred" event of the exposure day.
std::optional<QString> breedingSireOf(GardenDatabase& db, const BreedingRecord& record);

// The incubation batch and breeding record writes. Each is one transaction: a failure leaves
// nothing behind and reaches the caller as the error (a refused value as std::invalid_argument,
// a row gone as StateError).
class ReproductionMutator {
public:
    using UuidSource = std::function<QString()>;

    explicit ReproductionMutator(GardenDatabase& db, UuidSource newId = {});

    // Refuses an egg count below 1.
    IncubationBatchSaved saveIncubationBatch(const IncubationBatchInput& input);
    // Refuses an exam date on a day before the exposure.
    BreedingRecordSaved saveBreedingRecord(const BreedingRecordInput& input);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

// The reads behind the flock's incubation tracker.
class IncubationRecords {
public:
    explicit IncubationRecords(GardenDatabase& db)
        : m_db(db) {}

    static const QSet<QString>& tables();
    // The flock's incubating and lockdown batches, oldest set first.
    std::vector<IncubationBatch> openBatches(const QString& flockId);
    std::optional<IncubationBatch> batch(const QString& id);

private:
    GardenDatabase& m_db;
};

} // namespace vd
