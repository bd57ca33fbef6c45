/*
 * Wraps a prepared SQLite statement for repeated use: bind a row's values by parameter number,
 * counted from 1, then call run(), which executes the row and readies the statement for the next.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <sqlite3.h>
#include <stdexcept>

namespace vd {

// Inserts many rows through one prepared statement; the caller holds the transaction.
class BulkInsert {
public:
    BulkInsert(sqlite3* db, const char* sql)
        : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~BulkInsert() { sqlite3_finalize(m_stmt); }
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    BulkInsert& text(int i, const QByteArray& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, because the overloads below pass
        // temporaries that die when the call returns.
        sqlite3_bind_text(m_stmt, i, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    BulkInsert& text(int i, const QString& v) { return text(i, v.toUtf8()); }
    BulkInsert& text(int i, const char* v) { return text(i, QByteArray(v)); }
    BulkInsert& integer(int i, std::int64_t v) {
        sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    BulkInsert& real(int i, double v) {
        sqlite3_bind_double(m_stmt, i, v);
        return *this;
    }
    BulkInsert& null(int i) {
        sqlite3_bind_null(m_stmt, i);
        return *this;
    }
    void run() {
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        // Reset alone keeps the old bindings; clearing them makes a parameter left unbound in the
        // next row NULL instead of the previous row's value.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace vd
