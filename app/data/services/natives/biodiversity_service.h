#pragma once

#include "data/services/natives/public/biodiversity_score.h"

#include <QDateTime>
#include <optional>

namespace vd {

class GardenDatabase;

// Scores what the active property grows and what wildlife its owner recorded on iNaturalist:
// native × 1.5 + trophic buckets × 2 + multi-season wildlife × 1 − invasive × 1.5, rounded and
// clamped to 0..100. Reads only; every call reads afresh.
class BiodiversityService {
public:
    explicit BiodiversityService(GardenDatabase& db)
        : m_db(db) {}

    // None when the property has neither a species nor an iNaturalist sync state.
    std::optional<BiodiversityScore> compute();

private:
    friend struct BiodiversityServiceTestAccess; // the tests check the bucket table directly

    static TrophicBucket _bucketFor(const std::optional<QString>& iconicTaxon);
    // 0 winter (Dec-Feb), 1 spring, 2 summer, 3 fall, by month in both hemispheres.
    static int _seasonOf(const QDateTime& date);

    GardenDatabase& m_db;
};

} // namespace vd
