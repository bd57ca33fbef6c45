#pragma once

// What a restore could not carry over, one entry per table and kind; the restore flows hand a
// list of them to the summary line and the details dialog (shared/restore_gaps).

#include <QString>
#include <QStringList>

namespace vd {

enum class RestoreGapKind {
    droppedColumns, // columns of the export that this schema no longer has
    rowsFailed,     // rows that could not be written
    tableRemoved,   // rows of a table this schema no longer has
};

struct RestoreGap {
    QString table; // SQL table name
    RestoreGapKind kind = RestoreGapKind::rowsFailed;
    QStringList columns; // droppedColumns only
    int count = 0;       // rowsFailed and tableRemoved; 0 for droppedColumns

    // The number of things the gap stands for: its columns, or its rows.
    int size() const {
        return kind == RestoreGapKind::droppedColumns ? static_cast<int>(columns.size()) : count;
    }
    // The table name in words: every underscore a blank ("hive inspections").
    QString tableLabel() const { return QString(table).replace(u'_', u' '); }
};

} // namespace vd
