#pragma once

#include "data/db/change_hub.h"
#include "data/sql_value.h"
#include "data/table/result_row.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace vd {

// The one SQLite connection of this process to one database file. Every GardenDatabase on the
// same file shares it; a recursive mutex runs its statements one at a time and keeps a
// transaction whole across threads.
class Connection {
public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The shared connection for a file, opened on first use. `onOpened` runs once, right after the
    // file was opened and before any other user can run a statement (schema creation and upgrade).
    // When it throws, the connection is dropped and the error reaches the caller.
    static std::shared_ptr<Connection> acquire(const QString& path, const std::function<void(Connection&)>& onOpened);
    // Number of files open in this process (for tests).
    static int openCount();

    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_db; }
    std::recursive_mutex& mutex() { return m_mutex; }
    ChangeHub* hub() const { return m_hub.get(); }

    // Runs one statement (or several, without parameters) and returns the number of changed rows.
    int execute(const QString& sql, const SqlValues& binds = {});
    std::vector<ResultRow> select(const QString& sql, const SqlValues& binds = {});
    std::int64_t lastInsertRowId() const;

    // Transactions nest: the outermost is BEGIN/COMMIT, inner ones are savepoints.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    // Records changed tables: held until the outermost transaction commits, then posted.
    void reportChanged(const QSet<QString>& tables);

private:
    explicit Connection(QString path);
    sqlite3_stmt* prepare(const QString& sql, bool& cached);
    void bindAll(sqlite3_stmt* stmt, const SqlValues& binds, const QString& sql);
    [[noreturn]] void fail(const QString& sql) const;

    QString m_path;
    sqlite3* m_db = nullptr;
    std::recursive_mutex m_mutex;
    std::unique_ptr<ChangeHub, void (*)(ChangeHub*)> m_hub;
    QHash<QString, sqlite3_stmt*> m_statements;
    int m_depth = 0;
    QSet<QString> m_heldChanges;
};

} // namespace vd
