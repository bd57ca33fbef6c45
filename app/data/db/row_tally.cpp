#include "data/db/row_tally.h"

#include "data/db/garden_database.h"

namespace vd {

namespace {

QString tallyKeyMatch(const RowTallyShape& shape, const char* row) {
    QStringList terms;
    for (qsizetype i = 0; i < shape.keys.size(); ++i)
        terms << shape.keys[i] + QStringLiteral(" IS ") + shape.keyValues[i].arg(QString::fromLatin1(row));
    return terms.join(QStringLiteral(" AND "));
}

QString tallyCounted(const RowTallyShape& shape, const char* row) {
    return shape.counted.isEmpty() ? QStringLiteral("1")
                                   : u'(' + shape.counted.arg(QString::fromLatin1(row)) + u')';
}

QString tallySummed(const RowTallyShape& shape, const char* row) {
    return shape.summed.isEmpty() ? QStringLiteral("1")
                                  : u'(' + shape.summed.arg(QString::fromLatin1(row)) + u')';
}

QString tallyValues(const RowTallyShape& shape, const char* row) {
    QStringList values;
    for (const QString& value : shape.keyValues)
        values << value.arg(QString::fromLatin1(row));
    return values.join(QStringLiteral(", "));
}

// A row joins its key: the key's row made when it is the first, then counted. (Trigger bodies name
// their tables unqualified; a temporary trigger finds the temporary table.)
QString tallyCountIn(const RowTallyShape& shape) {
    const QString first = shape.firstAgain.isEmpty()
                              ? QString()
                              : QStringLiteral(", first = MIN(COALESCE(first, NEW.rowid), NEW.rowid)");
    return QStringLiteral(
               "INSERT INTO %1 (%2, n) SELECT %3, 0 WHERE %4 AND NOT EXISTS (SELECT 1 FROM %1 WHERE "
               "%5); UPDATE %1 SET n = n + %7%6 WHERE %4 AND %5;")
        .arg(shape.name, shape.keys.join(QStringLiteral(", ")), tallyValues(shape, "NEW"),
             tallyCounted(shape, "NEW"), tallyKeyMatch(shape, "NEW"), first, tallySummed(shape, "NEW"));
}

// A row leaves its key; when it was the key's first, the next first is looked up.
QString tallyCountOut(const RowTallyShape& shape) {
    const QString first =
        shape.firstAgain.isEmpty()
            ? QString()
            : QStringLiteral(", first = CASE WHEN first = OLD.rowid THEN (%1) ELSE first END")
                  .arg(shape.firstAgain.arg(QStringLiteral("OLD")));
    return QStringLiteral("UPDATE %1 SET n = n - %5%2 WHERE %3 AND %4;")
        .arg(shape.name, first, tallyCounted(shape, "OLD"), tallyKeyMatch(shape, "OLD"),
             tallySummed(shape, "OLD"));
}

std::int64_t tallyFirstInteger(const std::optional<ResultRow>& row) {
    if (!row)
        return 0;
    const auto* n = std::get_if<std::int64_t>(&row->at(0));
    return n ? *n : 0;
}

} // namespace

bool keptTableCurrent(GardenDatabase& db, const QString& name, const QStringList& triggers) {
    db.execute(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS row_tally_state (name TEXT PRIMARY KEY, version "
                       "INTEGER)"));
    SqlValues names{name};
    QString marks = QStringLiteral("?");
    for (const QString& trigger : triggers) {
        names.push_back(trigger);
        marks += QStringLiteral(", ?");
    }
    const auto present = db.selectFirst(
        QStringLiteral("SELECT COUNT(*) FROM temp.sqlite_master WHERE name IN (") + marks + u')', names);
    // Another program's write since the fill passed the triggers by.
    return tallyFirstInteger(present) == triggers.size() + 1 &&
           tallyFirstInteger(db.selectFirst(QStringLiteral("SELECT version = (SELECT data_version FROM "
                                                           "pragma_data_version()) FROM temp.row_tally_state "
                                                           "WHERE name = ?"),
                                            {name})) == 1;
}

void markKeptTableCurrent(GardenDatabase& db, const QString& name) {
    db.execute(
        QStringLiteral("INSERT OR REPLACE INTO temp.row_tally_state (name, version) SELECT ?, data_version "
                       "FROM pragma_data_version()"),
        {name});
}

QStringList keptTableTriggers(const QString& name, const QStringList& tables) {
    QStringList out;
    for (const QString& table : tables)
        for (const char* write : {"_insert", "_delete", "_update"})
            out << name + u'_' + table + QLatin1String(write);
    return out;
}

bool keptTableStale(GardenDatabase& db, const QString& name, const QStringList& triggers) {
    if (keptTableCurrent(db, name, triggers))
        return false;
    for (const QString& trigger : triggers)
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.") + trigger);
    db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.") + name);
    return true;
}

void ensureMovingRowTally(GardenDatabase& db, const RowTallyShape& shape) {
    // The insert trigger holds the rows counted: without it the tally is made anew.
    const QString insertTrigger = shape.name + QStringLiteral("_insert");
    if (!db.selectFirst(
            QStringLiteral("SELECT 1 FROM temp.sqlite_master WHERE name = ? AND instr(sql, ?) > 0"),
            {insertTrigger, shape.counted.arg(QStringLiteral("NEW"))}))
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.") + insertTrigger);
    ensureRowTally(db, shape);
}

void ensureRowTally(GardenDatabase& db, const RowTallyShape& shape) {
    const QString insertTrigger = shape.name + QStringLiteral("_insert");
    const QString deleteTrigger = shape.name + QStringLiteral("_delete");
    const QString updateTrigger = shape.name + QStringLiteral("_update");
    if (!keptTableStale(db, shape.name, {insertTrigger, deleteTrigger, updateTrigger}))
        return;
    const QString keys = shape.keys.join(QStringLiteral(", "));
    db.execute(QStringLiteral("CREATE TEMP TABLE %1 (%2, n INTEGER NOT NULL DEFAULT 0, first INTEGER)")
                   .arg(shape.name, keys));
    // The count last in the index: a read of keys and their counts never looks in the table.
    db.execute(QStringLiteral("CREATE INDEX temp.%1_key ON %1 (%2, n)").arg(shape.name, keys));
    if (shape.fill) {
        shape.fill(db);
    } else {
        QStringList groups;
        for (qsizetype i = 1; i <= shape.keys.size(); ++i)
            groups << QString::number(i);
        db.execute(
            QStringLiteral("INSERT INTO temp.%1 (%2, n, first) SELECT %3, SUM(%7), MIN(rowid) FROM main.%4 "
                           "WHERE %5 GROUP BY %6")
                .arg(shape.name, keys, tallyValues(shape, qPrintable(shape.table)), shape.table,
                     tallyCounted(shape, qPrintable(shape.table)), groups.join(QStringLiteral(", ")),
                     tallySummed(shape, qPrintable(shape.table))));
    }
    db.execute(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER INSERT ON main.%2 BEGIN %3 END")
                   .arg(insertTrigger, shape.table, tallyCountIn(shape)));
    db.execute(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER DELETE ON main.%2 BEGIN %3 END")
                   .arg(deleteTrigger, shape.table, tallyCountOut(shape)));
    db.execute(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER UPDATE OF %2 ON main.%3 BEGIN %4 %5 END")
                   .arg(updateTrigger, shape.followed.join(QStringLiteral(", ")), shape.table,
                        tallyCountOut(shape), tallyCountIn(shape)));
    markKeptTableCurrent(db, shape.name);
    // A row a REPLACE removes leaves its key too: SQLite runs delete triggers for it only so.
    db.execute(QStringLiteral("PRAGMA recursive_triggers = ON"));
}

} // namespace vd
