#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace vd {

class GardenDatabase;

// The whole database as it stood at one moment, copied page by page (SQLite's online backup) into
// a file of its own, so that a long read (an export) sees every table at the same instant while
// writers wait only for one step of the copy. The copy is removed with the object.
class DatabaseSnapshot {
public:
    // Copies the database into a new file in `folder`. Throws SqliteError.
    DatabaseSnapshot(GardenDatabase& db, const QString& folder);
    ~DatabaseSnapshot();
    DatabaseSnapshot(const DatabaseSnapshot&) = delete;
    DatabaseSnapshot& operator=(const DatabaseSnapshot&) = delete;

    // One row of a result, valid only inside the callback that receives it.
    class Row {
    public:
        enum class Kind { null, integer, real, text, blob };
        int size() const;
        // The column's name as the database returns it (UTF-8).
        QByteArrayView name(int column) const;
        Kind kind(int column) const;
        std::int64_t integer(int column) const;
        double real(int column) const;
        // The text (UTF-8) or the bytes of a blob.
        QByteArrayView bytes(int column) const;

    private:
        friend class DatabaseSnapshot;
        explicit Row(sqlite3_stmt* stmt)
            : m_stmt(stmt) {}
        sqlite3_stmt* m_stmt;
    };

    // Every row of a table, all columns in the table's physical order. `table` must be a schema
    // name (it is quoted, not checked).
    void forEachRow(const QString& table, const std::function<void(const Row&)>& onRow) const;
    std::int64_t rowCount(const QString& table) const;

    const QString& path() const { return m_path; }
    // Pages copied per step; writers wait for at most one step.
    static constexpr int kPagesPerStep = 128;

private:
    [[noreturn]] void fail(int code) const;

    QString m_path;
    sqlite3* m_copy = nullptr;
};

} // namespace vd
