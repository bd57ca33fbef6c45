#pragma once

#include "data/errors.h"
#include "data/table/column.h"

#include <optional>

namespace vd {

// Lays one value-set field over a row field: absent keeps, a value replaces, a present NULL clears
// a nullable field. A row holds plain values only, so NULL for a NOT NULL field and SQL
// expressions are refused.
template <class T> void applyChange(T& field, const Value<T>& change, const char* fieldName) {
    switch (change.state()) {
    case Value<T>::State::absent:
        return;
    case Value<T>::State::value:
        field = change.value();
        return;
    case Value<T>::State::null:
        if constexpr (requires { field.reset(); }) {
            field.reset();
            return;
        } else {
            throw InvalidDataException(QStringLiteral("%1 cannot be null").arg(QLatin1String(fieldName)));
        }
    case Value<T>::State::expression:
        throw InvalidDataException(QStringLiteral("%1: an SQL expression cannot be copied into a row")
                                       .arg(QLatin1String(fieldName)));
    }
}

// Value sets: a present field of `change` replaces the old one.
template <class T> void applyChange(Value<T>& field, const Value<T>& change) {
    if (change.present())
        field = change;
}

} // namespace vd

#define VD__ROW_COPY_FIELD(name, sql, K, N, def, cons, ver) ::vd::applyChange(out.name, changes.name, #name);
#define VD__VALUES_COPY_FIELD(name, sql, K, N, def, cons, ver) ::vd::applyChange(out.name, changes.name);

// Body of a row's copyWith: `row` and `changes` (its value set) are the parameters.
#define VD_ROW_COPY_WITH(COLS)                                                                               \
    auto out = row;                                                                                          \
    COLS(VD__ROW_COPY_FIELD)                                                                                 \
    return out;

// Body of a value set's copyWith: `values` and `changes` are the parameters.
#define VD_VALUES_COPY_WITH(COLS)                                                                            \
    auto out = values;                                                                                       \
    COLS(VD__VALUES_COPY_FIELD)                                                                              \
    ::vd::applyChange(out.rowid, changes.rowid);                                                             \
    return out;
