/*
 * Reads flocks and livestock for lists and forms. The flock list and the bundle's ids both start
 * from activeFlocksOfActivePlace, so they cover the same flocks; the name lookups go by id and
 * ignore the active place.
 */
#include "data/services/animals/animal_log_queries.h"

#include "data/db/garden_database.h"
#include "data/services/tasks/reminder_work_checks.h"
#include "data/tables/flocks_table.h"
#include "data/tables/livestock_table.h"

namespace vd {

const QSet<QString>& AnimalLogQueries::flockListTables() {
    static const QSet<QString> tables{QStringLiteral("flocks"), QStringLiteral("egg_logs"),
                                      QStringLiteral("kv_cache")};
    return tables;
}

std::vector<LoggedTarget> AnimalLogQueries::flocksWithLastEggLog() {
    std::vector<LoggedTarget> rows;
    for (const Flock& flock : activeFlocksOfActivePlace(m_db)) {
        LoggedTarget row{flock.id, flock.name, std::nullopt};
        // MAX over no rows still yields one row, holding NULL. The integer check below therefore
        // matters as well as the row check: a flock without egg logs keeps an empty lastLogged.
        const auto last = m_db.selectFirst(
            QStringLiteral("SELECT MAX(logged_for_date) AS last FROM egg_logs WHERE flock_id = ?"),
            {flock.id});
        if (const SqlValue* v = last ? last->find(QStringLiteral("last")) : nullptr;
            v && std::holds_alternative<std::int64_t>(*v))
            row.lastLogged = QDateTime::fromSecsSinceEpoch(std::get<std::int64_t>(*v));
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList AnimalLogQueries::bundleFlockIds() {
    QStringList ids;
    for (const Flock& flock : activeFlocksOfActivePlace(m_db))
        ids << flock.id;
    return ids;
}

std::optional<QString> AnimalLogQueries::flockName(const QString& flockId) {
    if (const auto flock = m_db.flocks().findById(flockId))
        return flock->name;
    return std::nullopt;
}

std::optional<QString> AnimalLogQueries::livestockName(const QString& livestockId) {
    // The group label is tried only when the name is null; a name stored as empty text is returned
    // as it is.
    if (const auto animal = m_db.livestock().findById(livestockId))
        return animal->name.value_or(animal->groupLabel.value_or(QString()));
    return std::nullopt;
}

} // namespace vd
