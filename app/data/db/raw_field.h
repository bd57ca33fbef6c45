#pragma once

#include "data/db/raw_rows.h"
#include "data/table/column.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vd {

// A stored value (RawValue, or one copied off the statement) read as the typed layer reads a
// field of kind K (N: nullable): NULL is none, or makes the row unreadable in a NOT NULL column, as
// does a value the kind cannot read.
template <class K, bool N, class Stored> FieldT<K, N> storedField(const Stored& stored, const char* name) {
    if (stored.type() == RawValue::null) {
        if constexpr (N)
            return std::nullopt;
        else
            throwUnreadable(name, QStringLiteral("NULL in a NOT NULL column"));
    } else {
        return K::fromSql(stored.value(), name);
    }
}

// A column of a lean row read so.
template <class K, bool N> FieldT<K, N> rawField(const RawRow& row, int column, const char* name) {
    return storedField<K, N>(row.stored(column), name);
}

// storedField() for a text, a stored text taken as it is without a generic value made first;
// anything else stored there is read as the typed layer reads it.
template <bool N, class Stored> FieldT<Text, N> storedText(const Stored& stored, const char* name) {
    if (stored.type() != RawValue::text)
        return storedField<Text, N>(stored, name);
    const std::string_view utf8 = stored.asText();
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The same of a text column of a lean row.
template <bool N> FieldT<Text, N> rawText(const RawRow& row, int column, const char* name) {
    return storedText<N>(row.stored(column), name);
}

// A stored enum column read as rawField<EnumOf<E>, true>() reads it, each name met once: a read of
// thousands of rows names a few values, so the rest are found by their stored bytes.
template <class E> class StoredEnums {
public:
    std::optional<E> operator()(const RawRow& row, int column, const char* name) {
        return of(row.stored(column), name);
    }
    template <class Stored> std::optional<E> of(const Stored& stored, const char* name) {
        if (stored.type() != RawValue::text)
            return storedField<EnumOf<E>, true>(stored, name);
        const std::string_view text = stored.asText();
        for (const auto& [seen, value] : m_seen)
            if (seen == text)
                return value;
        const E value = EnumOf<E>::fromSql(QString::fromUtf8(text.data(), qsizetype(text.size())), name);
        m_seen.emplace_back(std::string(text), value);
        return value;
    }

private:
    std::vector<std::pair<std::string, E>> m_seen;
};

} // namespace vd
