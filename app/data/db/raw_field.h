#pragma once

#include "data/db/raw_rows.h"
#include "data/table/column.h"

namespace vd {

// A column of a lean row read as the typed layer reads a field of kind K (N: nullable): NULL is
// none, or makes the row unreadable in a NOT NULL column, as does a value the kind cannot read.
template <class K, bool N> FieldT<K, N> rawField(const RawRow& row, int column, const char* name) {
    const RawValue stored = row.stored(column);
    if (stored.type() == RawValue::null) {
        if constexpr (N)
            return std::nullopt;
        else
            throwUnreadable(name, QStringLiteral("NULL in a NOT NULL column"));
    } else {
        return K::fromSql(stored.value(), name);
    }
}

} // namespace vd
