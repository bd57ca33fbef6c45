#pragma once

#include "data/enums.h"
#include "data/services/animals/public/livestock_row.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

struct LivestockWeightPoint {
    QDateTime date{};
    double weightLb = 0;
};

struct LivestockMilkPoint {
    QDateTime date{};
    double gallons = 0;
};

// A body-condition score as logged (1 emaciated to 5 obese).
struct LivestockBcsPoint {
    QDateTime date{};
    double score = 0;
};

struct LivestockShearing {
    QDateTime date{};
    QString livestockId{};
    QString animalName{};
    std::optional<double> fleeceLb{};
};

struct LivestockTimelineEvent {
    QDateTime date{};
    QString livestockId{};
    QString animalName{};
    LivestockEventType type = LivestockEventType::other;
    std::optional<double> value{};
    std::optional<QString> notes{};
    // A breeding's sire or partner; a pregnancy check's result.
    std::optional<QString> subject{};
};

struct LivestockHealthCount {
    std::int64_t vaccinations = 0;
    std::int64_t dewormings = 0;
    std::int64_t hoofTrims = 0;
    std::int64_t illnesses = 0;
    std::int64_t injuries = 0;
};

// A series per animal, in the order of each animal's first point.
template <class P> using LivestockSeries = std::vector<std::pair<QString, std::vector<P>>>;

// One calendar year of livestock records for the report: weights and fleece in pounds, milk in
// US gallons, dates in the property's time zone.
struct LivestockProductionData {
    int year = 0;
    // Each with only what the report shows of it: its id, kind, name and group label.
    std::vector<LivestockData> animals{};
    LivestockSeries<LivestockWeightPoint> weightsByAnimal{};
    LivestockSeries<LivestockMilkPoint> milkByAnimal{};
    std::vector<LivestockShearing> shearings{};
    LivestockSeries<LivestockBcsPoint> bcsByAnimal{};
    // Breeding (the "bred" events and the breeding records of the pregnancy tracker, a record
    // only once when an event of its day says the same), births, pregnancy checks, weanings and
    // vaccinations, newest first.
    std::vector<LivestockTimelineEvent> reproductiveEvents{};
    LivestockHealthCount health{};
    Units units = Units::imperial;

    bool hasHealth() const {
        return health.vaccinations + health.dewormings + health.hoofTrims + health.illnesses +
                   health.injuries >
               0;
    }
};

} // namespace vd
