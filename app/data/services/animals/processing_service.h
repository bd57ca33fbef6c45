#pragma once

#include "data/services/animals/public/processing_input.h"
#include "data/tables/birds_table.h"
#include "data/tables/livestock_table.h"

#include <QString>
#include <functional>

namespace vd {

class GardenDatabase;

// Animals processed for meat. The whole row is archived as processed; part of a group splits it:
// the row keeps the rest and a new archived row holds the processed ones. The row is read again
// inside the write, so a split or an archive made meanwhile by another page counts.
class ProcessingService {
public:
    using UuidSource = std::function<QString()>;

    explicit ProcessingService(GardenDatabase& db, UuidSource newId = {});

    // The processed row as stored (the row itself, or the new one of a split).
    Bird processBirds(const QString& birdId, const ProcessingInput& input);
    LivestockData processLivestock(const QString& animalId, const ProcessingInput& input);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
