#pragma once

#include "data/services/insights/public/biodiversity_card_data.h"
#include "data/tables/inat_observations_table.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

class BiodiversityCardService {
public:
    explicit BiodiversityCardService(GardenDatabase& db)
        : m_db(db) {}

    BiodiversityCardData read(bool hasUsername) const;
    // The active place's observations (and those of none) made after `now` minus 30 days,
    // newest first, at most 15; captive ones included.
    std::vector<InatObservation> recentObservations(const QDateTime& now) const;
    // The error a sync started at `startedAt` left in the active place's state: none when that
    // run stored its observations (a note it kept beside them is no failure).
    std::optional<QString> syncErrorSince(const QDateTime& startedAt) const;

    // A JSON list of numbers, each cut to a whole number; anything else gives the empty list.
    static std::vector<int> decodeBenchmark(const std::optional<QString>& json);
    static const QSet<QString>& tables();

private:
    GardenDatabase& m_db;
};

} // namespace vd
