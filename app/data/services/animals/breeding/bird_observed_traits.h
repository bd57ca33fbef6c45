#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// What the logs say of a trait: how many events, how many in the last 365 days, the whole days
// of history since `since`, and the level they suggest (none: the history cannot tell yet).
template <class Level> struct ObservedFrequency {
    int total = 0;
    int inLast12Months = 0;
    int daysTracked = 0;
    std::optional<Level> suggested{};
    bool operator==(const ObservedFrequency&) const = default;
};
using ObservedBroodiness = ObservedFrequency<BroodinessLevel>;

struct ObservedBirdWeights {
    std::optional<double> adultLb{};
    std::optional<double> at4MoLb{};
};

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
