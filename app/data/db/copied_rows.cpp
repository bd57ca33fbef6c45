/*
 * Copies a query's result into memory that no longer depends on the statement, then turns single
 * values into `SqlValue`s on demand. `of` lays the values row after row in one vector, with text
 * and blob bytes packed into blocks by `keep`. A value only points into those blocks, so it must
 * not be used after its `CopiedRows` is gone; what `value` returns owns its bytes.
 */
#include "data/db/copied_rows.h"

#include <QByteArray>
#include <QString>
#include <algorithm>

namespace vd {

SqlValue CopiedRows::Value::value() const {
    switch (m_type) {
    case RawValue::integer:
        return m_integer;
    case RawValue::real:
        return m_real;
    case RawValue::text: {
        const std::string_view text = asText();
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    case RawValue::blob: {
        const std::string_view bytes = asText();
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    }
    case RawValue::null:
        break;
    }
    return SqlValue{};
}

// Bytes that don't fit the current block start a new one, and the old remainder stays unused: with
// 100 bytes left, a 300-byte text opens a 65536-byte block and leaves 65236.
const char* CopiedRows::keep(std::string_view bytes) {
    constexpr std::size_t kBlock = 64 * 1024;
    if (bytes.size() > m_room) {
        const std::size_t size = std::max(kBlock, bytes.size());
        m_blocks.emplace_back(new char[size]); // not cleared: only what is copied in is read
        m_free = m_blocks.back().get();
        m_room = size;
    }
    char* at = m_free;
    std::copy(bytes.begin(), bytes.end(), at);
    m_free += bytes.size();
    m_room -= bytes.size();
    return at;
}

CopiedRows CopiedRows::of(GardenDatabase& db, const QString& sql, const SqlValues& binds, int columns,
                          std::size_t rowsHint) {
    CopiedRows out;
    out.m_columns = columns;
    out.m_values.reserve(rowsHint * std::size_t(columns));
    forEachRawRow(db, sql, binds, [&](const RawRow& row) {
        // Nulls take a slot too, since `at` counts on full rows: with 3 columns, row 2, column 1
        // is index 7.
        for (int c = 0; c < columns; ++c) {
            const RawValue stored = row.stored(c);
            Value& v = out.m_values.emplace_back();
            v.m_type = stored.type();
            switch (v.m_type) {
            case RawValue::integer:
                v.m_integer = stored.asInteger();
                break;
            case RawValue::real:
                v.m_real = stored.asReal();
                break;
            case RawValue::text: {
                const std::string_view text = stored.asText();
                v.m_bytes = out.keep(text);
                v.m_size = text.size();
                break;
            }
            case RawValue::blob: {
                // `blob` owns these bytes and ends with this case, so they are copied before that.
                const SqlValue blob = stored.value();
                const QByteArray& bytes = std::get<QByteArray>(blob);
                v.m_bytes = out.keep({bytes.constData(), std::size_t(bytes.size())});
                v.m_size = std::size_t(bytes.size());
                break;
            }
            case RawValue::null:
                break;
            }
        }
    });
    return out;
}

} // namespace vd
