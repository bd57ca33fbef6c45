#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace vd {

class GardenDatabase;

// What a tally counts: the rows of one table by a key, each key with its number of rows or the sum
// of one of their values (and, when asked, the first row's rowid: the order the keys came in).
struct RowTallyShape {
    // The tally's temporary table; its triggers are named after it.
    QString name;
    // The table counted.
    QString table;
    // The tally's key columns, and their values over a row called %1 ("%1.variety_id").
    QStringList keys;
    QStringList keyValues;
    // Which rows count, over %1; empty: every row.
    QString counted;
    // The table's columns whose change can move a row from one key to another.
    QStringList followed;
    // The first row of a key kept in `first`, found again when it goes by this select over the
    // old row called %1 (its MIN(rowid) through an index on the key).
    QString firstAgain;
    // Fills the empty tally (`name` with the key columns, `n` and `first`) from the table; the
    // plain fill groups the whole table.
    std::function<void(GardenDatabase&)> fill;
    // What a row adds to its key's n, over a row called %1 (its followed columns only); empty: one.
    QString summed;
};

// Keeps the tally of `shape` beside the file for this connection, in a table of its own (never in
// the file) that triggers of its own keep up with every write through the connection: filled at
// the first use of a process, and again after another program wrote the file or the table
// counted was made anew. Runs inside the caller's transaction.
void ensureRowTally(GardenDatabase& db, const RowTallyShape& shape);

// For a table of another shape kept the same way beside the file: whether the temporary table
// `name` and its `triggers` are there and no other program wrote the file since it was marked
// current, and the mark once it is filled and its triggers made.
bool keptTableCurrent(GardenDatabase& db, const QString& name, const QStringList& triggers);
void markKeptTableCurrent(GardenDatabase& db, const QString& name);

// The triggers of such a table that follows `tables`: `name_table_insert`, `_delete` and `_update`
// for each.
QStringList keptTableTriggers(const QString& name, const QStringList& tables);
// Whether the table `name` is to be filled anew, as it is not current; if so, the old one and its
// `triggers` are dropped first.
bool keptTableStale(GardenDatabase& db, const QString& name, const QStringList& triggers);

// As ensureRowTally, for a tally whose rows counted move (a span of days): one kept for other rows
// than `shape` counts is filled anew.
void ensureMovingRowTally(GardenDatabase& db, const RowTallyShape& shape);

} // namespace vd
