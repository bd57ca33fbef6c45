/*
 * Reads query results straight from SQLite's values, without building a generic value for each
 * field. forEachRawRow() prepares and binds the statement, then hands one RawRow over the live
 * statement to the callback for each step. The row's readers take the stored type directly where
 * it fits; the ones given a column name fall back to the typed layer's fromSql() for other types.
 * Texts come back as views into SQLite's memory, so a callback must copy whatever it keeps beyond
 * its own row.
 */
#include "data/db/raw_rows.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/table/column.h"

#include <mutex>
#include <sqlite3.h>

namespace vd {

namespace {

// Values go to the parameters in order, and SQLite counts those from 1. A value too many fails
// with SQLITE_RANGE and throws, while a parameter left without a value reads as NULL.
void bindRawValues(sqlite3* db, sqlite3_stmt* stmt, const SqlValues& binds, const QString& sql) {
    for (std::size_t i = 0; i < binds.size(); ++i) {
        const int at = int(i) + 1;
        const SqlValue& v = binds[i];
        int rc = SQLITE_OK;
        if (const auto* n = std::get_if<std::int64_t>(&v))
            rc = sqlite3_bind_int64(stmt, at, *n);
        else if (const auto* d = std::get_if<double>(&v))
            rc = sqlite3_bind_double(stmt, at, *d);
        else if (const auto* s = std::get_if<QString>(&v)) {
            const QByteArray utf8 = s->toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy, since utf8 is gone at the end of
            // this branch. A null QString is bound as empty text, not as NULL.
            rc = sqlite3_bind_text(stmt, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else if (const auto* b = std::get_if<QByteArray>(&v))
            rc = sqlite3_bind_blob(stmt, at, b->constData(), int(b->size()), SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(stmt, at);
        if (rc != SQLITE_OK)
            throw SqliteError(rc, QString::fromUtf8(sqlite3_errmsg(db)), sql);
    }
}

} // namespace

// One value fetch per read: a column call costs more than the value's own.
bool RawRow::isNull(int column) const {
    return sqlite3_value_type(sqlite3_column_value(m_stmt, column)) == SQLITE_NULL;
}

std::int64_t RawRow::integer(int column) const {
    // No type check: SQLite converts, so NULL reads as 0 and the text "12abc" as 12. integerOf()
    // is the strict reader.
    return sqlite3_value_int64(sqlite3_column_value(m_stmt, column));
}

double RawRow::real(int column) const {
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    const int type = sqlite3_value_type(v);
    // NULL, text and blobs all give -1, which a caller cannot tell from a stored -1; realOrNull()
    // keeps them apart.
    return type == SQLITE_FLOAT || type == SQLITE_INTEGER ? sqlite3_value_double(v) : -1;
}

std::string_view RawRow::text(int column) const {
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    // The text is fetched before its length, because the fetch may convert the value and the byte
    // count must match the converted form. NULL gives an empty view.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (!bytes)
        return {};
    return {bytes, std::size_t(sqlite3_value_bytes(v))};
}

// type() casts SQLite's code directly to the enum, which is right only while these numbers agree.
static_assert(RawValue::integer == SQLITE_INTEGER && RawValue::real == SQLITE_FLOAT &&
              RawValue::text == SQLITE_TEXT && RawValue::blob == SQLITE_BLOB &&
              RawValue::null == SQLITE_NULL);

RawValue::Type RawValue::type() const {
    return static_cast<Type>(sqlite3_value_type(m_v));
}

std::int64_t RawValue::asInteger() const {
    return sqlite3_value_int64(m_v);
}

double RawValue::asReal() const {
    return sqlite3_value_double(m_v);
}

std::string_view RawValue::asText() const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(m_v));
    if (!bytes)
        return {};
    return {bytes, std::size_t(sqlite3_value_bytes(m_v))};
}

// Text and blobs are copied here, so unlike asText() the result outlives the row.
SqlValue RawValue::value() const {
    sqlite3_value* v = m_v;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return std::int64_t{sqlite3_value_int64(v)};
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                 sqlite3_value_bytes(v));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return SqlValue{};
    }
}

RawValue RawRow::stored(int column) const {
    // Wraps SQLite's pointer without copying, so the RawValue is good only until the statement
    // steps on.
    return RawValue(sqlite3_column_value(m_stmt, column));
}

SqlValue RawRow::value(int column) const {
    return stored(column).value();
}

std::int64_t RawRow::integerOf(int column, const char* name) const {
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    // Reached by NULL, floats, text and blobs: the typed layer decides whether the value converts
    // or is an error naming the column.
    return Int::fromSql(value(column), name);
}

// Only a stored float takes the short way. An integer in the column goes through Real::fromSql(),
// whereas realOrNull() converts it directly, 3 to 3.0.
double RawRow::realOf(int column, const char* name) const {
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return sqlite3_value_double(v);
    return Real::fromSql(value(column), name);
}

std::optional<std::int64_t> RawRow::integerOrNull(int column, const char* name) const {
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v);
    default:
        return Int::fromSql(value(column), name);
    }
}

std::optional<double> RawRow::realOrNull(int column, const char* name) const {
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_value_int64(v));
    default:
        return Real::fromSql(value(column), name);
    }
}

// Keeps NULL, which is nullopt, apart from empty text, which is an empty view. Numbers come back
// in their text form, 42 as "42".
std::optional<std::string_view> RawRow::textOrNull(int column) const {
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (!bytes)
        return std::string_view{};
    return std::string_view{bytes, std::size_t(sqlite3_value_bytes(v))};
}

void forEachRawRow(GardenDatabase& db, const QString& sql, const SqlValues& binds,
                   const std::function<void(const RawRow&)>& onRow) {
    // Runs the whole call again through DataThread::call() when awaitedFromHere() says so, before
    // the connection's mutex is taken here.
    if (DataThread::awaitedFromHere())
        return DataThread::call([&] { forEachRawRow(db, sql, binds, onRow); });
    const auto connection = db.connection();
    // Held until the last row is done, so onRow runs under the connection's mutex and a slow
    // callback keeps other users of it waiting.
    std::lock_guard lock(connection->mutex());
    connection->checkUsable();
    sqlite3* handle = connection->handle();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement of the text is compiled; whatever follows it is ignored.
    int rc = sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw SqliteError(rc, QString::fromUtf8(sqlite3_errmsg(handle)), sql);
    }
    // Finalizes on every way out, including a throw from the binding or from onRow. It is declared
    // after the lock, so the statement is gone before the mutex is released.
    struct Finalizer {
        sqlite3_stmt* s;
        ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{stmt};
    bindRawValues(handle, stmt, binds, sql);
    // One RawRow serves all rows: it reads whichever row the statement stands on.
    const RawRow row(stmt);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        onRow(row);
    // An error may come after some rows were already delivered, so a caller that collects them has
    // to expect a partial result along with the exception.
    if (rc != SQLITE_DONE)
        throw SqliteError(rc, QString::fromUtf8(sqlite3_errmsg(handle)), sql);
}

} // namespace vd
