#pragma once

#include "data/tables/birds_table.h"
#include "data/tables/livestock_table.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// What the process dialog answered: the total dressed weight, notes, the day and how many.
struct ProcessingInput {
    std::optional<double> dressedWeightLb{};
    std::optional<QString> notes{};
    QDateTime processedDate{};
    int quantity = 1;
};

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
