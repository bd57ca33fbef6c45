#pragma once

#include "data/services/animals/egg_per_bird_service.h"
#include "data/tables/bird_events_table.h"
#include "data/tables/birds_table.h"
#include "data/tables/egg_logs_table.h"
#include "data/tables/flock_events_table.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The reads behind the poultry screens. A limit of -1 reads every row.
class FlockRecords {
public:
    explicit FlockRecords(GardenDatabase& db)
        : m_db(db) {}

    // The tables each list reads, for its stream.
    static const QSet<QString>& birdTables();
    static const QSet<QString>& flockEventTables();
    static const QSet<QString>& eggTables();
    static const QSet<QString>& henDayTables();

    // Unnamed birds first, then by name and acquisition.
    std::vector<Bird> activeBirds(const QString& flockId);
    // Newest archive first.
    std::vector<Bird> archivedBirds(const QString& flockId);
    std::vector<BirdEvent> birdEvents(const QString& birdId, int limit = -1);
    std::vector<FlockEvent> flockEvents(const QString& flockId, int limit = -1);
    // Newest day first, then newest written.
    std::vector<EggLog> eggs(const QString& flockId, int limit = -1);
    // The eggs logged for `day` of the property's calendar, that day only.
    std::int64_t eggsOn(const QString& flockId, const QDate& day);
    // The last 30 days up to today of the flocks of a place (with those of none), or of every
    // flock when `all`; archived flocks too.
    HenDayProductivity henDayOfScope(bool all, const std::optional<QString>& propertyId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
