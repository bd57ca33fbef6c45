/*
 * Lets SQLite's quick check run on its own thread while the connection already serves reads, and
 * holds back writes to the main file until the result is in. A wrapper VFS gives main database
 * files its own lock and close methods and keeps a shared GateState behind SQLite's file struct.
 * start() moves the phase to checking and spawns the worker, gatedLock() blocks on that phase, and
 * finish() stores the verdict and wakes the waiters. await() turns the verdict into a return or an
 * exception. The connection must be opened through vfsName(), otherwise start() returns false.
 */
#include "data/db/integrity_gate.h"

#include "data/db/connection.h"
#include "data/errors.h"

#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace vd {

namespace gate_files {

// What the quick check found.
struct Verdict {
    // unreadable says nothing about the content: await() reports it as SqliteError, not as
    // DamagedFileError.
    enum class Kind { sound, damaged, unreadable } kind = Kind::sound;
    QString detail;    // the problems, or the database's words when the check itself failed
    int errorCode = 0; // for unreadable: the lock error that kept the check from reading
};

// Runs the check as SchemaMigrator::checkIntegrity does: lock errors say the file could not be
// read, every other failure is damage.
Verdict quickCheck(sqlite3* db, int limit) {
    Verdict verdict;
    const QByteArray sql =
        QByteArrayLiteral("PRAGMA quick_check(") + QByteArray::number(qMax(1, limit)) + ')';
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    QStringList problems;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const QString text = QString::fromUtf8(line ? line : "");
            // An intact file answers with the single row "ok", so an empty list after SQLITE_DONE
            // means sound.
            if (text != QLatin1String("ok"))
                problems << text;
        }
    }
    // rc is the failure of the prepare or of the last step. Problems collected before a failing
    // step are dropped for the error's own message, which is read before the finalize below.
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_extended_errcode(db);
        verdict.detail = QString::fromUtf8(sqlite3_errmsg(db));
        // An extended code keeps its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517,
        // and 517 & 0xff gives 5, SQLITE_BUSY.
        const int primary = code & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            verdict.kind = Verdict::Kind::unreadable;
            verdict.errorCode = code;
        } else {
            verdict.kind = Verdict::Kind::damaged;
        }
    } else if (!problems.isEmpty()) {
        verdict.kind = Verdict::Kind::damaged;
        verdict.detail = problems.join(QStringLiteral("; "));
    }
    // After a failed prepare stmt is still null, which sqlite3_finalize() ignores.
    sqlite3_finalize(stmt);
    return verdict;
}

// One main file's gate. `open`: no check holds it; `checking`: writes wait; `done`: the verdict
// decides; `unchecked`: the check could not run beside the start and runs in await().
struct GateState {
    // start() goes from open to checking, finish() to done or unchecked, and await() from
    // unchecked to done. Nothing leads back to open, so start() succeeds at most once for each
    // opened file.
    enum class Phase { open, checking, done, unchecked };
    std::mutex mutex;
    std::condition_variable changed;
    Phase phase = Phase::open;
    Verdict verdict;
    QString path;
    std::thread worker;

    // Blocks the calling thread while the check runs. Afterwards open lets writes pass, since no
    // check was asked for, while unchecked refuses them until await() has done the check itself.
    bool refusesWrites() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return phase != Phase::checking; });
        return phase == Phase::unchecked || (phase == Phase::done && verdict.kind != Verdict::Kind::sound);
    }
    void finish(Phase next, Verdict found = {}) {
        {
            std::lock_guard lock(mutex);
            phase = next;
            verdict = std::move(found);
        }
        // Several threads may wait at once: a writer in gatedLock(), await() and the functions
        // from checkEnd(). The mutex is already free here, so they can go on immediately.
        changed.notify_all();
    }
    // Does nothing when no worker was started or it was joined before. The thread id test keeps
    // the worker from waiting for itself.
    void joinWorker() {
        if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
            worker.join();
    }
};

// Kept after SQLite's own file data, at an aligned offset.
struct FileExtra {
    // A pointer to a shared_ptr, because SQLite hands out this memory as raw bytes and runs no
    // constructor or destructor on it. gateOpen() allocates it for main files and gatedClose()
    // deletes it.
    std::shared_ptr<GateState>* state;
    const sqlite3_io_methods* real;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_gate{};
int g_extraOffset = 0;

FileExtra* extraOf(sqlite3_file* file) {
    return reinterpret_cast<FileExtra*>(reinterpret_cast<char*>(file) + g_extraOffset);
}

std::mutex& methodsMutex() {
    // Never destroyed, so files closed during static destruction can still use it.
    static auto* const m = new std::mutex;
    return *m;
}
// Gated copies of SQLite's file methods, by the methods they copy; never freed.
std::map<const sqlite3_io_methods*, sqlite3_io_methods*>& gatedMethods() {
    static auto* const m = new std::map<const sqlite3_io_methods*, sqlite3_io_methods*>;
    return *m;
}

// Must be asked before extraOf() is used on a file taken from a connection: a file opened through
// another VFS has no FileExtra behind it, and reading one would run past its memory.
bool isGated(const sqlite3_file* file) {
    if (!file || !file->pMethods)
        return false;
    std::lock_guard lock(methodsMutex());
    for (const auto& [real, gated] : gatedMethods())
        if (gated == file->pMethods)
            return true;
    return false;
}

// In rollback-journal mode the main file is written only under its exclusive lock: that lock
// waits for the check and is refused after damage (as busy, so that the transaction stays whole
// and rolls back without touching the file).
int gatedLock(sqlite3_file* file, int level) {
    FileExtra* extra = extraOf(file);
    // Shared and reserved locks are below this level and pass at once, so reads go on and a
    // transaction can be prepared during the check. Only the step that would write the main file
    // waits.
    if (level >= SQLITE_LOCK_EXCLUSIVE && extra->state && (*extra->state)->refusesWrites())
        return SQLITE_BUSY;
    return extra->real->xLock(file, level);
}

int gatedClose(sqlite3_file* file) {
    FileExtra* extra = extraOf(file);
    const sqlite3_io_methods* real = extra->real;
    // The real methods go back in first, so the real close finds the file as its own open left it.
    file->pMethods = real;
    const int rc = real->xClose(file);
    // Joining makes a close last as long as a running check. A joinable std::thread must not be
    // destroyed, and the state may be freed here or later by a holder of a checkEnd() function.
    if (extra->state) {
        (*extra->state)->joinWorker();
        delete extra->state;
        extra->state = nullptr;
    }
    return rc;
}

// SQLite's table is shared and constant, so it is copied rather than changed. Files with the same
// real table share one copy. The other methods work unchanged, because SQLite's own data still
// sits at the front of the file struct.
const sqlite3_io_methods* gatedCopyOf(const sqlite3_io_methods* real) {
    std::lock_guard lock(methodsMutex());
    auto& all = gatedMethods();
    if (auto it = all.find(real); it != all.end())
        return it->second;
    auto* copy = new sqlite3_io_methods(*real);
    copy->xClose = gatedClose;
    copy->xLock = gatedLock;
    all.emplace(real, copy);
    return copy;
}

int gateOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FileExtra* extra = extraOf(file);
    extra->state = nullptr;
    extra->real = nullptr;
    const int rc = g_real->xOpen(g_real, name, file, flags, outFlags);
    // Journals and temporary files keep their real methods and a null state, so the gate never
    // holds them up.
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) && file->pMethods) {
        extra->real = file->pMethods;
        extra->state = new std::shared_ptr<GateState>(std::make_shared<GateState>());
        file->pMethods = gatedCopyOf(file->pMethods);
    }
    return rc;
}

// The rest passes to SQLite's own file access.
int gateDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_real->xDelete(g_real, name, syncDir);
}
int gateAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_real->xAccess(g_real, name, flags, out);
}
int gateFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_real->xFullPathname(g_real, name, size, out);
}
void* gateDlOpen(sqlite3_vfs*, const char* name) {
    return g_real->xDlOpen(g_real, name);
}
void gateDlError(sqlite3_vfs*, int size, char* out) {
    g_real->xDlError(g_real, size, out);
}
void (*gateDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return g_real->xDlSym(g_real, handle, symbol);
}
void gateDlClose(sqlite3_vfs*, void* handle) {
    g_real->xDlClose(g_real, handle);
}
int gateRandomness(sqlite3_vfs*, int size, char* out) {
    return g_real->xRandomness(g_real, size, out);
}
int gateSleep(sqlite3_vfs*, int microseconds) {
    return g_real->xSleep(g_real, microseconds);
}
int gateCurrentTime(sqlite3_vfs*, double* out) {
    return g_real->xCurrentTime(g_real, out);
}
int gateGetLastError(sqlite3_vfs*, int size, char* out) {
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, size, out) : 0;
}
int gateCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_real->xCurrentTimeInt64(g_real, out);
}

void registerGate() {
    g_real = sqlite3_vfs_find(nullptr);
    // Rounds up to a multiple of 8 so that the pointers in FileExtra are aligned: 120 stays 120,
    // while 125 becomes 132 & ~7 = 128.
    g_extraOffset = (g_real->szOsFile + 7) & ~7;
    // Version 3 of the VFS interface adds system call methods that are not forwarded here, so no
    // more than version 2 is announced.
    g_gate.iVersion = qMin(g_real->iVersion, 2);
    g_gate.szOsFile = g_extraOffset + static_cast<int>(sizeof(FileExtra));
    g_gate.mxPathname = g_real->mxPathname;
    g_gate.zName = "verdamira-gate";
    g_gate.xOpen = gateOpen;
    g_gate.xDelete = gateDelete;
    g_gate.xAccess = gateAccess;
    g_gate.xFullPathname = gateFullPathname;
    g_gate.xDlOpen = gateDlOpen;
    g_gate.xDlError = gateDlError;
    g_gate.xDlSym = gateDlSym;
    g_gate.xDlClose = gateDlClose;
    g_gate.xRandomness = gateRandomness;
    g_gate.xSleep = gateSleep;
    g_gate.xCurrentTime = gateCurrentTime;
    g_gate.xGetLastError = gateGetLastError;
    g_gate.xCurrentTimeInt64 = g_gate.iVersion >= 2 ? gateCurrentTimeInt64 : nullptr;
    // The 0 leaves SQLite's default VFS in place. The worker in start() relies on it: its
    // connection opens without the gate and cannot wait for itself.
    sqlite3_vfs_register(&g_gate, 0);
}

// SQLite's own waits for another program's lock (those of busy_timeout), given up at once when
// the check refused the file's writes: waiting would not change the verdict.
int gatedBusy(void* arg, int count) {
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int kTotals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int kSteps = int(std::size(kDelays));
    auto* state = static_cast<GateState*>(arg);
    {
        std::lock_guard lock(state->mutex);
        if (state->phase == GateState::Phase::unchecked ||
            (state->phase == GateState::Phase::done && state->verdict.kind != Verdict::Kind::sound))
            return 0;
    }
    const int timeout = Connection::busyTimeoutMs();
    int delay = count < kSteps ? kDelays[count] : kDelays[kSteps - 1];
    const int prior = count < kSteps ? kTotals[count] : kTotals[kSteps - 1] + delay * (count - (kSteps - 1));
    if (prior + delay > timeout) {
        delay = timeout - prior;
        if (delay <= 0)
            return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    return 1;
}

std::shared_ptr<GateState> sharedGateOf(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !isGated(file))
        return nullptr;
    FileExtra* extra = extraOf(file);
    return extra->state ? *extra->state : nullptr;
}

// The bare pointer stays valid only while the connection keeps its main file open, as the file's
// own shared_ptr holds the state.
GateState* gateOf(sqlite3* db) {
    return sharedGateOf(db).get();
}

thread_local bool t_deferring = false;

} // namespace gate_files

using namespace gate_files;

const char* IntegrityGate::vfsName() {
    static std::once_flag once;
    std::call_once(once, registerGate);
    return g_gate.zName;
}

IntegrityGate::DeferScope::DeferScope()
    : m_was(t_deferring) {
    t_deferring = true;
}

IntegrityGate::DeferScope::~DeferScope() {
    // Restoring the earlier value lets scopes nest: the end of an inner one leaves deferring()
    // true for the outer one.
    t_deferring = m_was;
}

bool IntegrityGate::deferring() {
    return t_deferring;
}

bool IntegrityGate::start(sqlite3* db, const QString& path, int limit) {
    sqlite3_file* file = nullptr;
    if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !isGated(file) || !extraOf(file)->state)
        return false;
    // Only rollback-journal files are written under the exclusive lock alone.
    sqlite3_stmt* stmt = nullptr;
    bool journalled = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // In wal mode commits go to a separate file without the main file's exclusive lock, so the
        // gate would not see them. Modes such as delete, truncate and persist pass.
        journalled =
            mode && qstrcmp(mode, "wal") != 0 && qstrcmp(mode, "off") != 0 && qstrcmp(mode, "memory") != 0;
    }
    sqlite3_finalize(stmt);
    if (!journalled)
        return false;

    std::shared_ptr<GateState> state = *extraOf(file)->state;
    {
        std::lock_guard lock(state->mutex);
        if (state->phase != GateState::Phase::open)
            return false;
        // Set before the worker exists, so writes are already held when start() returns.
        state->phase = GateState::Phase::checking;
        state->path = path;
    }
    // A connection has one busy handler, so this replaces any busy_timeout set on it; gatedBusy()
    // keeps to the same limit.
    sqlite3_busy_handler(db, gatedBusy, state.get());
    const QByteArray native = path.toUtf8();
    state->worker = std::thread([state, native, limit] {
        sqlite3* check = nullptr;
        if (sqlite3_open_v2(native.constData(), &check, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(check);
            state->finish(GateState::Phase::unchecked);
            return;
        }
        sqlite3_busy_timeout(check, Connection::busyTimeoutMs());
        const Verdict verdict = quickCheck(check, limit);
        // Closed before finish(), so the check's own read lock is gone when a waiting writer asks
        // for the exclusive lock.
        sqlite3_close_v2(check);
        state->finish(GateState::Phase::done, verdict);
    });
    return true;
}

// The returned function shares ownership of the state, so it may still be called after the
// connection has closed.
std::function<void()> IntegrityGate::checkEnd(sqlite3* db) {
    std::shared_ptr<GateState> state = sharedGateOf(db);
    if (!state)
        return [] {};
    return [state] {
        std::unique_lock lock(state->mutex);
        state->changed.wait(lock, [&] { return state->phase != GateState::Phase::checking; });
    };
}

void IntegrityGate::await(sqlite3* db) {
    GateState* state = gateOf(db);
    if (!state)
        return;
    std::unique_lock lock(state->mutex);
    if (state->phase == GateState::Phase::open)
        return;
    state->changed.wait(lock, [&] { return state->phase != GateState::Phase::checking; });
    if (state->phase == GateState::Phase::unchecked) {
        // On this connection, as at an open without the gate; writes stay held meanwhile.
        lock.unlock();
        // The mutex is released during this check because the connection's own locking may need
        // it. The phase is still unchecked, so refusesWrites() answers true without waiting.
        Verdict verdict = quickCheck(db, 5);
        lock.lock();
        state->phase = GateState::Phase::done;
        state->verdict = std::move(verdict);
    }
    const Verdict verdict = state->verdict;
    const QString path = state->path;
    lock.unlock();
    state->joinWorker();
    // The stored verdict is kept, so another await() on a damaged file throws again.
    switch (verdict.kind) {
    case Verdict::Kind::sound:
        return;
    case Verdict::Kind::damaged:
        throw DamagedFileError(path, verdict.detail);
    case Verdict::Kind::unreadable:
        throw SqliteError(verdict.errorCode, verdict.detail, {}, path);
    }
}

} // namespace vd
