/*
 * Builds a temporary table with one row of newest counts per hive and keeps it current through
 * temporary triggers. A single SELECT builder serves both the first fill, which runs over all
 * hives, and the triggers, which redo just the hive a write touched. Each redo computes the row
 * afresh from the stored records instead of adjusting it, so inserts, edits and deletes share one
 * path. The steps run only when the table is found stale.
 */
#include "data/services/apiary/hive_readiness_tally.h"

#include "data/db/garden_database.h"
#include "data/db/row_tally.h"

namespace vd {

namespace {

// Values are matched by position, so these 18 names must stay in the order of the SELECT list in
// hiveReadinessOf. A swap there would store counts under the wrong heading without an error.
const char* const kReadinessColumns =
    "(hive_id, bees_row, bees_at, bees, honey_row, honey_at, honey, honey_exact, honey_boxes, mite_row, "
    "mite_at, mite, mite_bees, count_row, count_at, count_value, manual_at, manual_beside) ";

// The row number of hive k's newest inspection with `column`, the first stored at its instant.
QString newestInspection(const char* column, const char* indexed, const QString& schema) {
    // The inner query finds the newest time with a value and the outer one the lowest row at that
    // time, so of rows 4 and 9 at the same instant, 4 wins. The NOT NULL test is repeated outside
    // because a row at that instant may lack the value.
    return QStringLiteral("(SELECT min(y.rowid) FROM %1hive_inspections y%3 WHERE y.hive_id = k.hive_id AND "
                          "y.%2 IS NOT NULL AND y.inspected_at = (SELECT max(z.inspected_at) FROM "
                          "%1hive_inspections z%3 WHERE z.hive_id = k.hive_id AND z.%2 IS NOT NULL))")
        .arg(schema, QString::fromLatin1(column), QString::fromLatin1(indexed));
}

// Each hive of `hives` (a FROM clause naming the hive `hive`) with its newest counts.
// `schema` qualifies the tables ("main." or none, as a trigger names them).
QString hiveReadinessOf(const QString& hive, const QString& hives, const QString& schema) {
    // The left joins keep a hive that has no counts, with NULLs in their place. Each join matches
    // a single rowid, so a hive can't yield two rows. INDEXED BY makes SQLite refuse the statement
    // if the named index is missing, so renaming or dropping one of these indexes breaks this
    // query.
    return QStringLiteral(
               "SELECT k.hive_id, b.rowid, b.inspected_at, b.frames_of_bees, o.rowid, o.inspected_at, "
               "o.frames_of_honey, o.frames_of_honey_exact, o.per_box_json, m.rowid, m.inspected_at, "
               "m.varroa_count, m.varroa_sample_bees, c.rowid, c.occurred_at, c.value, k.manual_at, "
               "k.manual_at IS NOT NULL AND EXISTS (SELECT 1 FROM %3treatments x INDEXED BY "
               "idx_treatments_applied_at_target WHERE x.applied_at = k.manual_at AND x.target_type = 'hive' "
               "AND x.target_id = k.hive_id) FROM (SELECT %1 AS hive_id, (SELECT max(e.occurred_at) FROM "
               "%3hive_events e INDEXED BY idx_hive_events_type_hive_occurred_at WHERE e.event_type = "
               "'treatedManual' AND e.hive_id = %1) AS manual_at FROM %2) k LEFT JOIN %3hive_inspections b "
               "ON "
               "b.rowid = %4 LEFT JOIN %3hive_inspections o ON o.rowid = %5 LEFT JOIN %3hive_inspections m "
               "ON "
               "m.rowid = %6 LEFT JOIN %3hive_events c ON c.rowid = (SELECT min(y.rowid) FROM %3hive_events "
               "y "
               "INDEXED BY idx_hive_events_hive_mite_counts WHERE y.hive_id = k.hive_id AND y.event_type = "
               "'miteCount' AND y.value IS NOT NULL AND y.occurred_at = (SELECT max(z.occurred_at) FROM "
               "%3hive_events z INDEXED BY idx_hive_events_hive_mite_counts WHERE z.hive_id = k.hive_id AND "
               "z.event_type = 'miteCount' AND z.value IS NOT NULL))")
        .arg(hive, hives, schema, newestInspection("frames_of_bees", "", schema),
             newestInspection("frames_of_honey", "", schema),
             newestInspection("varroa_count", " INDEXED BY idx_hive_inspections_hive_counted", schema));
}

// The hive id is the primary key, so REPLACE swaps the old row for the new one. `(SELECT 1)`
// supplies a single dummy row to hang the one hive on. The table goes unqualified because SQLite
// allows no schema name on an INSERT target inside a trigger.
QString hiveReadinessRedone(const QString& hive) {
    return QStringLiteral("INSERT OR REPLACE INTO hive_readiness_counts ") +
           QString::fromLatin1(kReadinessColumns) + hiveReadinessOf(hive, QStringLiteral("(SELECT 1)"), {}) +
           u';';
}

} // namespace

void HiveReadinessTally::ensure(GardenDatabase& db) {
    const QString name = QStringLiteral("hive_readiness_counts");
    struct Followed {
        const char* table;
        const char* hive;
        const char* columns;
        // Which rows name a hive; empty: all.
        const char* when;
    };
    // `columns` limits the update trigger, so editing anything else on a row costs no redo. Any
    // column that hiveReadinessOf reads from these tables has to be listed here, or its edits
    // would leave the kept row outdated.
    static const Followed followed[] = {
        {"hive_inspections", "hive_id",
         "hive_id, inspected_at, varroa_count, varroa_sample_bees, frames_of_bees, frames_of_honey, "
         "frames_of_honey_exact, per_box_json",
         ""},
        {"hive_events", "hive_id", "hive_id, event_type, occurred_at, value", ""},
        {"treatments", "target_id", "target_type, target_id, applied_at", "target_type = 'hive'"}};
    QStringList tables;
    for (const Followed& f : followed)
        tables << QString::fromLatin1(f.table);
    const QStringList triggers = keptTableTriggers(name, tables);
    if (!keptTableStale(db, name, triggers))
        return;
    db.execute(QStringLiteral(
        "CREATE TEMP TABLE hive_readiness_counts (hive_id TEXT PRIMARY KEY, bees_row INTEGER, bees_at "
        "INTEGER, bees INTEGER, honey_row INTEGER, honey_at INTEGER, honey INTEGER, honey_exact REAL, "
        "honey_boxes TEXT, mite_row INTEGER, mite_at INTEGER, mite INTEGER, mite_bees INTEGER, count_row "
        "INTEGER, count_at INTEGER, count_value REAL, manual_at INTEGER, manual_beside INTEGER)"));
    // Starting from the hives gives each stored one a row, counts or not. No trigger follows the
    // hives table, so a hive added later gets its row with its first followed record.
    db.execute(
        QStringLiteral("INSERT INTO temp.hive_readiness_counts ") + QString::fromLatin1(kReadinessColumns) +
        hiveReadinessOf(QStringLiteral("h.id"), QStringLiteral("main.hives h"), QStringLiteral("main.")));
    // Runs through the trigger names in the order insert, delete, update for each table, so
    // indexes 0 to 2 go to the inspections, 3 to 5 to the events and 6 to 8 to the treatments.
    int i = 0;
    for (const Followed& f : followed) {
        const QString table = QString::fromLatin1(f.table);
        const QString hive = QString::fromLatin1(f.hive);
        const QString when = QString::fromLatin1(f.when);
        // For treatments this gives ` WHEN NEW.target_type = 'hive'` or the same with OLD. Without
        // it, a treatment of something else would add a row under that target's id.
        const auto of = [&when](const char* row) {
            return when.isEmpty() ? QString()
                                  : QStringLiteral(" WHEN ") + QString::fromLatin1(row) + u'.' + when;
        };
        db.execute(
            QStringLiteral("CREATE TEMP TRIGGER %1 AFTER INSERT ON main.%2%3 BEGIN %4 END")
                .arg(triggers[i++], table, of("NEW"), hiveReadinessRedone(QStringLiteral("NEW.") + hive)));
        // The deleted record is already gone when this runs, so the next newest takes over:
        // removing a count from time 200 brings back the one from time 100.
        db.execute(
            QStringLiteral("CREATE TEMP TRIGGER %1 AFTER DELETE ON main.%2%3 BEGIN %4 END")
                .arg(triggers[i++], table, of("OLD"), hiveReadinessRedone(QStringLiteral("OLD.") + hive)));
        // A row that names no hive leaves a row of NULLs, which answers as no row.
        db.execute(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER UPDATE OF %2 ON main.%3 BEGIN %4 %5 END")
                       .arg(triggers[i++], QString::fromLatin1(f.columns), table,
                            hiveReadinessRedone(QStringLiteral("OLD.") + hive),
                            hiveReadinessRedone(QStringLiteral("NEW.") + hive)));
    }
    // Marked only once the table is filled and its triggers exist, so a failure in an earlier step
    // never leaves it marked as current.
    markKeptTableCurrent(db, name);
    // A row a REPLACE removes leaves its hive too: SQLite runs delete triggers for it only so.
    db.execute(QStringLiteral("PRAGMA recursive_triggers = ON"));
}

} // namespace vd
