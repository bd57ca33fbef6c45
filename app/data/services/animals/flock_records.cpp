#include "data/services/animals/flock_records.h"

#include "data/db/garden_database.h"
#include "data/services/animals/egg_days.h"
#include "data/tables/flocks_table.h"

namespace vd {

const QSet<QString>& FlockRecords::birdTables() {
    static const QSet<QString> tables{QStringLiteral("birds")};
    return tables;
}

const QSet<QString>& FlockRecords::flockEventTables() {
    static const QSet<QString> tables{QStringLiteral("flock_events")};
    return tables;
}

const QSet<QString>& FlockRecords::eggTables() {
    static const QSet<QString> tables{QStringLiteral("egg_logs")};
    return tables;
}

const QSet<QString>& FlockRecords::henDayTables() {
    static const QSet<QString> tables{QStringLiteral("egg_logs"), QStringLiteral("birds"),
                                      QStringLiteral("bird_events"), QStringLiteral("flocks")};
    return tables;
}

std::vector<Bird> FlockRecords::activeBirds(const QString& flockId) {
    return m_db.birds().select(QStringLiteral("\"flock_id\" = ? AND \"status\" = 'active'"), {flockId},
                               QStringLiteral("\"name\", \"acquired_date\", rowid"));
}

std::vector<Bird> FlockRecords::archivedBirds(const QString& flockId) {
    return m_db.birds().select(QStringLiteral("\"flock_id\" = ? AND \"status\" = 'archived'"), {flockId},
                               QStringLiteral("\"archived_at\" DESC, rowid"));
}

std::vector<BirdEvent> FlockRecords::birdEvents(const QString& birdId, int limit) {
    return m_db.birdEvents().select(QStringLiteral("\"bird_id\" = ?"), {birdId},
                                    QStringLiteral("\"occurred_at\" DESC, rowid DESC"), limit);
}

std::vector<FlockEvent> FlockRecords::flockEvents(const QString& flockId, int limit) {
    return m_db.flockEvents().select(QStringLiteral("\"flock_id\" = ?"), {flockId},
                                     QStringLiteral("\"occurred_at\" DESC, rowid DESC"), limit);
}

std::vector<EggLog> FlockRecords::eggs(const QString& flockId, int limit) {
    return m_db.eggLogs().select(QStringLiteral("\"flock_id\" = ?"), {flockId},
                                 QStringLiteral("\"logged_for_date\" DESC, \"created_at\" DESC, rowid DESC"),
                                 limit);
}

std::int64_t FlockRecords::eggsOn(const QString& flockId, const QDate& day) {
    const auto row = m_db.selectFirst(
        QStringLiteral("SELECT COALESCE(SUM(\"count\"), 0) AS n FROM \"egg_logs\" WHERE \"flock_id\" = ? AND "
                       "\"logged_for_date\" >= ? AND \"logged_for_date\" < ?"),
        {flockId, EggDays::startOf(day).toSecsSinceEpoch(),
         EggDays::startOf(day.addDays(1)).toSecsSinceEpoch()});
    return row ? row->integer(QStringLiteral("n")) : 0;
}

HenDayProductivity FlockRecords::henDayOfScope(bool all, const std::optional<QString>& propertyId) {
    QStringList ids;
    for (const Flock& f : m_db.flocks().select({}, {}, QStringLiteral("rowid")))
        if (all || !f.propertyId || (propertyId && *f.propertyId == *propertyId))
            ids << f.id;
    const QDate today = EggDays::today();
    return EggPerBirdService(m_db).forWindow(ids, today.addDays(-29), today);
}

} // namespace vd
