#pragma once

#include "data/table/table_base.h"

#include <QString>

namespace vd {

// The select list of every column of a table under `alias`, each named "alias.column", so that a
// joined result row maps back to the table's row class with Row::fromResult(row, alias).
QString joinedColumns(const TableDeclaration& declaration, const QString& alias);

} // namespace vd
