#pragma once

#include "data/services/animals/egg_per_bird_service.h"
#include "data/services/animals/public/poultry_records.h"
#include "data/services/animals/window_pager.h"
#include "data/tables/bird_events_table.h"
#include "data/tables/birds_table.h"
#include "data/tables/egg_logs_table.h"
#include "data/tables/flock_events_table.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

template <class Row> class KeysetPager;

class GardenDatabase;

// The reads behind the poultry screens, and their small writes (each one transaction; a row gone
// meanwhile is refused as StateError). A limit of -1 reads every row.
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
    // The same two lists a window at a time, in the same order (see WindowPager).
    static std::shared_ptr<KeysetPager<Bird>> birdPager(const QString& flockId, bool archived, int pageSize);
    std::int64_t archivedBirdCount(const QString& flockId);
    std::vector<BirdEvent> birdEvents(const QString& birdId, int limit = -1);
    std::vector<FlockEvent> flockEvents(const QString& flockId, int limit = -1);
    // Newest day first, then newest written.
    std::vector<EggLog> eggs(const QString& flockId, int limit = -1);
    // The eggs logged for `day` of the property's calendar, that day only.
    std::int64_t eggsOn(const QString& flockId, const QDate& day);
    // The last 30 days up to today of the flocks of a place (with those of none), or of every
    // flock when `all`; archived flocks too.
    HenDayProductivity henDayOfScope(bool all, const std::optional<QString>& propertyId);
    // Any status; none when no row has the id.
    std::optional<Bird> birdById(const QString& birdId);
    // The birds of the flock of `birdId`, archived too, that may be its parents: neither the bird
    // itself nor any of its descendants. Unknown sex is left out; by label.
    std::vector<ParentCandidate> parentCandidates(const QString& birdId);
    // The leg colours stored on any bird, trimmed, once each, sorted (capitals first).
    QStringList usedLegColours();

    // Archives the bird on the day of `day` (a group row whole).
    void archiveBird(const QString& birdId, ArchivedReason reason, const QDateTime& day);
    // Active again; what processing stored stays.
    void restoreBird(const QString& birdId);
    // The plan stored in the traits, none to clear it; every other trait stays.
    void setFeedingPlan(const QString& birdId, const std::optional<QString>& plan);
    void editBird(const BirdEdit& edit);
    // Each leaves a tombstone; false when the row was gone already. A treatment event takes its
    // treatment row (same target and time) with it, so that no reapply reminder stays behind.
    bool deleteBirdEvent(const QString& eventId);
    bool deleteFlockEvent(const QString& eventId);
    bool deleteEggLog(const QString& logId);
    // Takes back a quick feed or water event: the row goes, a tombstone without payload stays.
    // False when it was gone already.
    bool undoQuickFlockEvent(const QString& eventId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
