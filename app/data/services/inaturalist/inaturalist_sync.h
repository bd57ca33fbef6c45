#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
class INaturalistService;

// One corner of a property's boundary as the sync reads it.
struct BoundaryPoint {
    double latitude = 0;
    double longitude = 0;
};
using BoundaryPolygon = std::vector<BoundaryPoint>;

struct INaturalistSyncReport {
    int fetched = 0;         // both observation queries together
    int kept = 0;            // of those, inside the boundary
    double writeSeconds = 0; // spent in the write transaction (other writers wait this long at most)
};

// The box the observations are asked for.
struct InatBbox {
    double south = 0;
    double west = 0;
    double north = 0;
    double east = 0;
};

// Pulls the user's own iNaturalist observations of the last two years around the property into
// `inat_observations`, keeps those inside its boundary, gives each taxon its establishment means
// in the county and keeps the property's `inat_sync_state` row (places, species counts, observer
// benchmark) current. Blocking. Raises when an observation query or a database write fails;
// every other gap is a note in the state row's last error.
class INaturalistSync {
public:
    static constexpr int kWindowDays = 730;
    static constexpr double kBoxMargin = 0.15;
    static constexpr qint64 kBenchmarkMaxAgeSeconds = 7 * 24 * 3600;

    INaturalistSync(GardenDatabase& db, const INaturalistService& service)
        : m_db(db)
        , m_service(service) {}

    INaturalistSyncReport sync(const std::optional<BoundaryPolygon>& polygon,
                               const std::optional<QString>& propertyId, const QString& login,
                               double latitude, double longitude);

private:
    friend struct INaturalistSyncTestAccess; // the tests check the box directly

    static InatBbox _bboxFromPolygon(const std::optional<BoundaryPolygon>& polygon, double latitude,
                                     double longitude);
    // Even-odd crossing rule.
    static bool _pointInPolygon(double latitude, double longitude, const BoundaryPolygon& polygon);

    GardenDatabase& m_db;
    const INaturalistService& m_service;
};

} // namespace vd
