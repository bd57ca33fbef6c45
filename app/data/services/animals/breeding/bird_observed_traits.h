#pragma once

#include "data/services/animals/public/breeding_card.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// A bird's traits as its egg logs, weighings and broody events show them. Weighings in kg or g
// are converted to pounds. Throws on a database failure.
class BirdObservedTraits {
public:
    explicit BirdObservedTraits(GardenDatabase& db)
        : m_db(db) {}

    // Eggs logged for the bird in the last 365 days; none without any log.
    std::optional<std::int64_t> observedEggsLastYear(const QString& birdId);
    ObservedBirdWeights observedWeights(const QString& birdId, const std::optional<QDateTime>& hatched);
    ObservedBroodiness observedBroodiness(const QString& birdId, const QDateTime& since);

private:
    GardenDatabase& m_db;
};

} // namespace vd
