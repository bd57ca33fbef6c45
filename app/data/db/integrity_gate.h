#pragma once

#include <QString>

#include <functional>

struct sqlite3;

namespace vd {

// SQLite's quick check of a garden file run beside the start instead of before it. While the
// check runs, the file may be read but not written: the connection's files go through a thin
// layer over SQLite's own file access that holds every write lock of the checked file until the
// check found it sound, and refuses it when the check found damage. So nothing is ever written
// to a damaged file, and the start reports the damage as it would have at the open.
class IntegrityGate {
public:
    // The name of SQLite's file access with the gate (registered on first use); connections
    // open their files through it. Files without a check running pass straight through.
    static const char* vfsName();

    // While one lives on this thread, an open of a current file leaves its check to run beside
    // the start (SchemaMigrator asks deferring()); the opener must then call await().
    class DeferScope {
    public:
        DeferScope();
        ~DeferScope();
        DeferScope(const DeferScope&) = delete;
        DeferScope& operator=(const DeferScope&) = delete;

    private:
        bool m_was;
    };
    static bool deferring();

    // Starts the quick check (at most `limit` problems) of the main file open on `db`, on a
    // connection and thread of its own, and closes the file to writes until it ends. False when the
    // file cannot be checked that way (the caller checks it at once instead).
    static bool start(sqlite3* db, const QString& path, int limit);
    // Waits for the check started on `db`, if any. Throws DamagedFileError when it found damage
    // (writes stay refused), SqliteError when the file could not be read for the check (another
    // program's lock); returns when it was sound or none ran.
    static void await(sqlite3* db);
    // What waits until the check started on `db` has ended (at once when none runs), to be called
    // on any thread: it reads nothing and runs nothing on the connection, which goes on answering
    // reads meanwhile. The verdict is then await()'s to give.
    static std::function<void()> checkEnd(sqlite3* db);
};

} // namespace vd
