#pragma once

#include "data/db/change_hub.h"
#include "data/db/data_thread.h"
#include "data/sql_value.h"
#include "data/table/result_row.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVarLengthArray>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vd {

// A connection's lock: recursive, and it tells the data thread which threads hold one. Such a
// thread runs its statements itself: the data thread may be waiting for its lock.
class ConnectionLock {
public:
    void lock() {
        m_mutex.lock();
        DataThread::lockTaken();
    }
    bool try_lock() {
        if (!m_mutex.try_lock())
            return false;
        DataThread::lockTaken();
        return true;
    }
    void unlock() {
        DataThread::lockReleased();
        m_mutex.unlock();
    }

private:
    std::recursive_mutex m_mutex;
};

// The one SQLite connection of this process to one database file. Every GardenDatabase on the
// same file shares it; a recursive mutex runs its statements one at a time and keeps a
// transaction whole across threads. A façade's worker (DataThread::awaitedFromHere) hands each
// statement, and the open, to the data thread and waits for it.
class Connection {
public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The shared connection for a file, opened on first use. `onOpened` runs once, right after the
    // file was opened and before any other user can run a statement (schema creation and upgrade).
    // When it throws, the connection is dropped and the error reaches the caller.
    static std::shared_ptr<Connection> acquire(const QString& path,
                                               const std::function<void(Connection&)>& onOpened);
    // Refuses every later statement with `reason` and lets the next acquire of the file open it
    // afresh (a file found damaged after its open).
    void retire(const QString& reason);
    // Number of files open in this process (for tests).
    static int openCount();
    // How long a statement waits for another program's lock before it fails; applies to files
    // opened afterwards. Tests shorten it.
    static void setBusyTimeoutMs(int ms);
    static int busyTimeoutMs();

    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_db; }
    ConnectionLock& mutex() { return m_mutex; }
    ChangeHub* hub() const { return m_hub.get(); }

    // What one statement did, read before the lock was let go.
    struct RunResult {
        int changes = 0;
        std::int64_t lastInsertRowId = 0;
    };

    // Runs one statement and records `changed` (held while a transaction is open)
    // under the same lock, so that no other thread's statement comes between them. Text without
    // bound values may hold several statements (a script); text with bound values must hold one.
    RunResult run(const QString& sql, const SqlValues& binds = {}, const TableChanges& changed = {});
    // run(), with `record` adding what the statement changed to the changes the open transaction
    // holds (or to a fresh set, posted at once), in place: a write of one row inside a long
    // transaction builds no set of its own.
    RunResult run(const QString& sql, const SqlValues& binds,
                  const std::function<void(TableChanges&)>& record);
    // run(), giving the number of changed rows.
    int execute(const QString& sql, const SqlValues& binds = {});
    // One statement; several are refused.
    std::vector<ResultRow> select(const QString& sql, const SqlValues& binds = {});
    // select(), handing each row to `onRow` as it is stepped (under the lock): a long result is
    // never held whole beside what the caller makes of it.
    void selectEach(const QString& sql, const SqlValues& binds,
                    const std::function<void(ResultRow&&)>& onRow);
    // Only meaningful while the caller holds the lock (inside a transaction); run() gives the id of
    // its own insert.
    std::int64_t lastInsertRowId();
    // Rows changed through this connection since it opened (its writes, not another program's).
    std::int64_t totalChanges();
    // Throws when the file is refused (its setup failed, or it was retired): for a caller that
    // steps statements on handle() itself, under the lock.
    void checkUsable() const;

    // Transactions nest: the outermost is BEGIN/COMMIT, inner ones are savepoints. The thread that
    // began a transaction holds the lock until the matching commit or rollback; commit and rollback
    // without a transaction of the calling thread are refused.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    // Records changes: held until the outermost transaction commits, then posted; a savepoint that
    // rolls back drops what it held.
    void reportChanged(const TableChanges& changes);

private:
    explicit Connection(QString path);
    sqlite3_stmt* prepare(const QString& sql, bool& single);
    // Texts are bound as UTF-8, the file's encoding, converted into `utf8`, which must outlive the
    // statement's use of them (until it is reset).
    void bindAll(sqlite3_stmt* stmt, const SqlValues& binds, const QString& sql,
                 QVarLengthArray<char, 1024>& utf8);
    int runScript(const QString& sql);
    void recordChanged(const TableChanges& changes);
    void checkTransactionOwner(const char* what) const;
    [[noreturn]] void fail(const QString& sql) const;

    QString m_path;
    sqlite3* m_db = nullptr;
    ConnectionLock m_mutex;
    std::unique_ptr<ChangeHub, void (*)(ChangeHub*)> m_hub;
    QHash<QString, sqlite3_stmt*> m_statements;
    int m_depth = 0;
    std::thread::id m_owner;                 // the thread whose transaction is open
    std::vector<TableChanges> m_heldChanges; // one per open transaction level
    QString m_unusable;                      // set when the schema setup failed
};

} // namespace vd
