#include "data/services/apiary/hive_mite_reading_tally.h"

#include "data/db/garden_database.h"
#include "data/db/row_tally.h"

namespace vd {

namespace {

// Each hive of `hives` (a FROM clause naming the hive `hive`) with its newest counted row in each
// table: the latest time, and of rows at the same time the one entered last, as the (hive, time)
// indexes give them (said outright for the inspections, whose counts have a second index that
// orders them otherwise). `schema` qualifies the tables ("main." or none, as a trigger names them).
QString hiveMiteReadingsOf(const QString& hive, const QString& hives, const QString& schema) {
    return QStringLiteral(
               "SELECT %1, i.inspected_at, i.varroa_count, e.occurred_at, e.value FROM %2 LEFT JOIN "
               "%3hive_inspections i ON i.rowid = (SELECT y.rowid FROM %3hive_inspections y WHERE y.hive_id "
               "= "
               "%1 AND y.varroa_count IS NOT NULL ORDER BY y.inspected_at DESC, y.rowid DESC LIMIT 1) "
               "LEFT JOIN "
               "%3hive_events e ON e.rowid = (SELECT y.rowid FROM %3hive_events y WHERE y.hive_id = %1 AND "
               "y.event_type = 'miteCount' AND y.value IS NOT NULL ORDER BY y.occurred_at DESC LIMIT 1)")
        .arg(hive, hives, schema);
}

const char* const kHiveMiteColumns = "(hive_id, inspected_at, varroa_count, occurred_at, mite_value) ";

QString hiveMiteReadingsRedone(const char* row) {
    return QStringLiteral("INSERT OR REPLACE INTO hive_mite_readings ") +
           QString::fromLatin1(kHiveMiteColumns) +
           hiveMiteReadingsOf(QString::fromLatin1(row) + QStringLiteral(".hive_id"),
                              QStringLiteral("(SELECT 1)"), {}) +
           u';';
}

} // namespace

void HiveMiteReadingTally::ensure(GardenDatabase& db) {
    const QString name = QStringLiteral("hive_mite_readings");
    struct Followed {
        const char* table;
        const char* columns;
    };
    static const Followed followed[] = {{"hive_inspections", "hive_id, inspected_at, varroa_count"},
                                        {"hive_events", "hive_id, event_type, occurred_at, value"}};
    QStringList tables;
    for (const Followed& f : followed)
        tables << QString::fromLatin1(f.table);
    const QStringList triggers = keptTableTriggers(name, tables);
    if (!keptTableStale(db, name, triggers))
        return;
    db.execute(QStringLiteral("CREATE TEMP TABLE hive_mite_readings (hive_id TEXT PRIMARY KEY, inspected_at "
                              "INTEGER, varroa_count INTEGER, occurred_at INTEGER, mite_value REAL)"));
    db.execute(
        QStringLiteral("INSERT INTO temp.hive_mite_readings ") + QString::fromLatin1(kHiveMiteColumns) +
        hiveMiteReadingsOf(QStringLiteral("h.id"), QStringLiteral("main.hives h"), QStringLiteral("main.")));
    int i = 0;
    for (const Followed& f : followed) {
        const QString table = QString::fromLatin1(f.table);
        db.execute(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER INSERT ON main.%2 BEGIN %3 END")
                       .arg(triggers[i++], table, hiveMiteReadingsRedone("NEW")));
        db.execute(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER DELETE ON main.%2 BEGIN %3 END")
                       .arg(triggers[i++], table, hiveMiteReadingsRedone("OLD")));
        db.execute(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER UPDATE OF %2 ON main.%3 BEGIN %4 %5 END")
                       .arg(triggers[i++], QString::fromLatin1(f.columns), table,
                            hiveMiteReadingsRedone("OLD"), hiveMiteReadingsRedone("NEW")));
    }
    markKeptTableCurrent(db, name);
    // A row a REPLACE removes leaves its hive too: SQLite runs delete triggers for it only so.
    db.execute(QStringLiteral("PRAGMA recursive_triggers = ON"));
}

} // namespace vd
