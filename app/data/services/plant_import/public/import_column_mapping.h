#pragma once

#include "data/services/plant_import/public/parsed_import_row.h"

#include <QStringList>
#include <vector>

namespace vd {

// The columns of a file grid: the guess the mapping screen starts from, and the rows it yields.

// True when a cell names a field, or else when the row has text and none of it reads as a
// number: a row of words is a header even without a known name; one number makes it data.
bool looksLikeHeader(const QStringList& firstRow);

// The first column naming each field; the name in column 0 when no header names it.
ColumnMapping detectMapping(const QStringList& firstRow);

// The plants of the grid under the mapping, in grid order; rows without a name are left out.
std::vector<ParsedImportRow> gridToRows(const std::vector<QStringList>& grid, const ColumnMapping& mapping,
                                        bool hasHeader, DateOrder order = DateOrder::monthFirst);

} // namespace vd
