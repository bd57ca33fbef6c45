#pragma once

#include "data/errors.h"
#include "data/table/result_row.h"

#include <QString>
#include <vector>

namespace vd {

// Logs one line for a stored row this build cannot read (a value a newer file or a peer holds):
// the kind of row ("planting"), the column at fault and the row's id, never the value itself.
void logUnreadableRow(const QString& reader, const QString& rowKind, const ResultRow& row,
                      const InvalidDataException& error);
// The same for a row read without the row layer, given its id.
void logUnreadableRow(const QString& reader, const QString& rowKind, const QString& id,
                      const InvalidDataException& error);

// The rows that decode, in order; each one that does not is logged and left out, so one odd row
// never hides a whole list.
template <class Row>
std::vector<Row> readableRows(const std::vector<ResultRow>& rows, const QString& rowKind,
                              const QString& reader, const QString& prefix = {}) {
    std::vector<Row> out;
    out.reserve(rows.size());
    for (const ResultRow& row : rows) {
        try {
            out.push_back(Row::fromResult(row, prefix));
        } catch (const InvalidDataException& e) {
            logUnreadableRow(reader, rowKind, row, e);
        }
    }
    return out;
}

} // namespace vd
