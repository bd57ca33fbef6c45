#include "data/db/connection.h"

#include "data/db/integrity_gate.h"
#include "data/errors.h"
#include "data/helpers/money.h"
#include "data/helpers/natural_order.h"
#include "platform/standard_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <atomic>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <string>

namespace vd {

namespace {

// vd_lower(text): the text in lower case as QString::toLower gives it; NULL stays NULL.
void foldedText(sqlite3_context* context, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const QByteArray folded = QString::fromUtf8(text, sqlite3_value_bytes(args[0])).toLower().toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}
// COLLATE vd_natural: names with their numbers in order ("Bed 2" before "Bed 10"), as naturalCompare.
int naturalCollation(void*, int aBytes, const void* a, int bBytes, const void* b) {
    return naturalCompare(QString::fromUtf8(static_cast<const char*>(a), aBytes),
                          QString::fromUtf8(static_cast<const char*>(b), bBytes));
}
// vd_money_net(amount, currency_code, subtract): the signed sum of stored amounts in minor units,
// folded as the ledger folds them in C++: an amount that is no number, below zero or that Money cannot read,
// one of another currency than the first row's, and one that would take the sum out of 64 bits are left out.
// Summed in the statement, a period's rows are never handed out one by one.
struct MoneyNetState {
    QByteArray code;
    Money zero;
    std::int64_t minor = 0;
};

void moneyNetStep(sqlite3_context* context, int, sqlite3_value** args) {
    auto** slot = static_cast<MoneyNetState**>(sqlite3_aggregate_context(context, sizeof(MoneyNetState*)));
    if (!slot)
        return sqlite3_result_error_nomem(context);
    const auto* code = reinterpret_cast<const char*>(sqlite3_value_text(args[1]));
    const int codeBytes = sqlite3_value_bytes(args[1]);
    if (!*slot)
        *slot = new MoneyNetState{QByteArray(code, codeBytes), Money(QString::fromUtf8(code, codeBytes))};
    MoneyNetState& state = **slot;
    if (codeBytes != state.code.size() ||
        (codeBytes > 0 && std::memcmp(code, state.code.constData(), codeBytes)))
        return;
    // Only a stored number is an amount: a text, even one that starts with digits, is none.
    const int type = sqlite3_value_type(args[0]);
    const double stored = type == SQLITE_FLOAT || type == SQLITE_INTEGER ? sqlite3_value_double(args[0]) : -1;
    const auto amount = stored >= 0 ? state.zero.stored(stored) : std::nullopt;
    if (!amount)
        return;
    const std::int64_t minor = amount->minorUnits();
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(state.minor, sqlite3_value_int64(args[2]) != 0 ? -minor : minor, &sum))
        state.minor = sum;
}

void moneyNetFinal(sqlite3_context* context) {
    auto** slot = static_cast<MoneyNetState**>(sqlite3_aggregate_context(context, 0));
    const std::int64_t minor = slot && *slot ? (*slot)->minor : 0;
    if (slot)
        delete *slot;
    sqlite3_result_int64(context, minor);
}

// vd_money_minor(amount, currency_code): the amount in minor units as Money reads the stored number,
// or NULL when it cannot; a list sorted by amount in the statement sorts as it would in C++.
void moneyMinor(sqlite3_context* context, int, sqlite3_value** args) {
    const auto* code = reinterpret_cast<const char*>(sqlite3_value_text(args[1]));
    const auto amount = Money::fromStored(sqlite3_value_double(args[0]),
                                          QString::fromUtf8(code, sqlite3_value_bytes(args[1])));
    if (!amount)
        return sqlite3_result_null(context);
    sqlite3_result_int64(context, amount->minorUnits());
}

// Never destroyed: the data thread may still open a file while the program's statics go at exit.
std::mutex& registryMutex() {
    static auto* const m = new std::mutex;
    return *m;
}
std::map<QString, std::weak_ptr<Connection>>& registry() {
    static auto* const r = new std::map<QString, std::weak_ptr<Connection>>;
    return *r;
}

void setTempFolderOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        const QString temp = StandardFolders::temporary();
        if (!temp.isEmpty() && QDir(temp).exists())
            sqlite3_temp_directory =
                sqlite3_mprintf("%s", QDir::toNativeSeparators(temp).toUtf8().constData());
    });
}

std::atomic<int> busyTimeout{5000};

void deleteHub(ChangeHub* hub) {
    if (hub)
        hub->deleteLater();
}

// Prepared statements kept per connection; beyond this many the cache starts over, so that texts
// built with varying names cannot grow it without bound.
constexpr int kStatementCacheLimit = 2000;

bool onlySpaceOrSemicolons(const char* tail) {
    while (*tail == ' ' || *tail == '\n' || *tail == '\t' || *tail == '\r' || *tail == ';')
        ++tail;
    return *tail == '\0';
}
} // namespace

Connection::Connection(QString path)
    : m_path(std::move(path))
    , m_hub(new ChangeHub, &deleteHub) {}

Connection::~Connection() {
    for (auto* stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    if (m_db)
        sqlite3_close_v2(m_db);
}

std::shared_ptr<Connection> Connection::acquire(const QString& path,
                                                const std::function<void(Connection&)>& onOpened) {
    // A worker's first statement may open (and upgrade) the file: that too on the data thread.
    if (DataThread::awaitedFromHere())
        return DataThread::call([&] { return acquire(path, onOpened); });
    const QString key = QFileInfo(path).absoluteFilePath();
    std::unique_lock registryLock(registryMutex());
    if (auto existing = registry()[key].lock())
        return existing;

    setTempFolderOnce();
    // The file holds names and the home's coordinates: only its owner reads it, and a folder made
    // for it is the owner's alone.
    const QString folder = QFileInfo(key).absolutePath();
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A file this open creates and then cannot set up is removed again: no empty file is left
    // for the next start to take for a garden (a full disk at the first start).
    const bool existedBefore = QFileInfo::exists(key);
    std::shared_ptr<Connection> conn(new Connection(key));
    // SQLite's own lock would only repeat m_mutex, under which every use of the handle and of its
    // statements runs, at the cost of a lock per step and per column read.
    const int rc = sqlite3_open_v2(key.toUtf8().constData(), &conn->m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   IntegrityGate::vfsName());
    if (rc != SQLITE_OK) {
        const QString message =
            conn->m_db ? QString::fromUtf8(sqlite3_errmsg(conn->m_db)) : QStringLiteral("cannot open");
        throw SqliteError(rc, message + QStringLiteral(" (") + key + u')', {}, key);
    }
    sqlite3_extended_result_codes(conn->m_db, 1);
    // Group and others lose their access; the owner's own choice (a file kept read-only) stays.
    // (The "User" flags say what this process may do, not the file's bits: they are left out.)
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (const QFile::Permissions now = QFile::permissions(key); now & others)
        QFile::setPermissions(key, now & owner);
    conn->execute(QStringLiteral("PRAGMA busy_timeout = %1;").arg(busyTimeout.load()));
    conn->execute(QStringLiteral("PRAGMA foreign_keys = ON;"));
    // Searches fold case as the program does everywhere else: every letter, not only A to Z.
    sqlite3_create_function_v2(conn->m_db, "vd_lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               &foldedText, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(conn->m_db, "vd_money_net", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               nullptr, &moneyNetStep, &moneyNetFinal, nullptr);
    sqlite3_create_function_v2(conn->m_db, "vd_money_minor", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               &moneyMinor, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(conn->m_db, kNaturalCollation, SQLITE_UTF8, nullptr, &naturalCollation,
                                nullptr);

    // Others find the connection at once but wait on its lock until the schema is ready.
    std::unique_lock connLock(conn->m_mutex);
    registry()[key] = conn;
    registryLock.unlock();
    try {
        if (onOpened)
            onOpened(*conn);
    } catch (...) {
        // Whoever found it registered meanwhile must not use a file whose schema is not ready.
        conn->m_unusable = QStringLiteral("the database could not be opened (%1)").arg(key);
        std::lock_guard again(registryMutex());
        if (auto& slot = registry()[key]; slot.lock() == conn)
            registry().erase(key);
        if (!existedBefore) {
            for (auto* stmt : std::as_const(conn->m_statements))
                sqlite3_finalize(stmt);
            conn->m_statements.clear();
            sqlite3_close_v2(conn->m_db);
            conn->m_db = nullptr;
            for (const char* suffix : {"", "-journal", "-wal", "-shm"})
                QFile::remove(key + QLatin1String(suffix));
        }
        throw;
    }
    return conn;
}

void Connection::retire(const QString& reason) {
    std::lock_guard lock(m_mutex);
    m_unusable = reason;
    std::lock_guard registryLock(registryMutex());
    if (auto slot = registry().find(m_path); slot != registry().end() && slot->second.lock().get() == this)
        registry().erase(slot);
}

int Connection::openCount() {
    std::lock_guard lock(registryMutex());
    int n = 0;
    for (const auto& [path, weak] : registry())
        n += weak.expired() ? 0 : 1;
    return n;
}

void Connection::setBusyTimeoutMs(int ms) {
    busyTimeout = ms;
}

int Connection::busyTimeoutMs() {
    return busyTimeout;
}

void Connection::fail(const QString& sql) const {
    throw SqliteError(sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)), sql, m_path);
}

void Connection::checkUsable() const {
    if (!m_unusable.isEmpty())
        throw SqliteError(SQLITE_CANTOPEN, m_unusable);
}

// `single` tells whether the text holds one statement (trailing blanks, semicolons and comments
// aside); only such statements are kept prepared.
sqlite3_stmt* Connection::prepare(const QString& sql, bool& single) {
    if (auto it = m_statements.constFind(sql); it != m_statements.constEnd()) {
        single = true;
        return *it;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(m_db, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt, &tail) != SQLITE_OK)
        fail(sql);
    single = true;
    if (!onlySpaceOrSemicolons(tail)) {
        // What follows may still be comments only, which prepare to no statement.
        sqlite3_stmt* next = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, tail, -1, &next, nullptr);
        single = rc == SQLITE_OK && next == nullptr;
        sqlite3_finalize(next);
    }
    if (single && stmt) {
        if (m_statements.size() >= kStatementCacheLimit) {
            for (auto* kept : std::as_const(m_statements))
                sqlite3_finalize(kept);
            m_statements.clear();
        }
        m_statements.insert(sql, stmt);
    }
    return stmt;
}

void Connection::bindAll(sqlite3_stmt* stmt, const SqlValues& binds, const QString& sql,
                         QVarLengthArray<char, 1024>& utf8) {
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(binds.size()))
        throw SqliteError(SQLITE_RANGE,
                          QStringLiteral("expected %1 bound values, got %2").arg(expected).arg(binds.size()),
                          sql);
    // Converted here rather than by SQLite from UTF-16 (several times quicker), into one buffer
    // sized once, so that no text moves once it is bound.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    qsizetype room = 0;
    for (const SqlValue& v : binds)
        if (const auto* s = std::get_if<QString>(&v))
            room += encoder.requiredSpace(s->size());
    utf8.resize(room);
    char* next = utf8.data();
    for (int i = 0; i < expected; ++i) {
        const SqlValue& v = binds[i];
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::monostate>(v))
            rc = sqlite3_bind_null(stmt, i + 1);
        else if (auto n = std::get_if<std::int64_t>(&v))
            rc = sqlite3_bind_int64(stmt, i + 1, *n);
        else if (auto d = std::get_if<double>(&v))
            rc = sqlite3_bind_double(stmt, i + 1, *d);
        else if (auto s = std::get_if<QString>(&v)) {
            char* const text = next;
            next = encoder.appendToBuffer(text, *s);
            rc = sqlite3_bind_text(stmt, i + 1, text, static_cast<int>(next - text), SQLITE_STATIC);
        } else if (auto b = std::get_if<QByteArray>(&v))
            // The value stays alive and unchanged until the statement is reset: no copy needed.
            rc = sqlite3_bind_blob(stmt, i + 1, b->constData(), static_cast<int>(b->size()), SQLITE_STATIC);
        if (rc != SQLITE_OK)
            fail(sql);
    }
}

namespace {
// The text one column held in the row read before.
struct LastText {
    std::string utf8;
    QString text;
    bool held = false;
};

// A text equal to the one the row before held in the same column shares that row's string: lists
// repeat their statuses, kinds and ids, and each would otherwise be one more allocation.
QString sharedText(LastText& last, const char* utf8, int size) {
    const auto length = std::size_t(size);
    if (last.held && last.utf8.size() == length && std::memcmp(last.utf8.data(), utf8, length) == 0)
        return last.text;
    last.text = QString::fromUtf8(utf8, size);
    last.utf8.assign(utf8, length);
    last.held = true;
    return last.text;
}

// The columns of a stepped row, one library call per column and one per value; the caller holds
// the connection's lock, under which no other thread reaches the statement (that is what makes
// reading the unprotected values of sqlite3_column_value safe).
SqlValues rowValues(sqlite3_stmt* stmt, std::vector<LastText>& lastTexts) {
    const auto n = lastTexts.size();
    SqlValues values;
    values.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        sqlite3_value* value = sqlite3_column_value(stmt, int(i));
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            values.emplace_back(std::int64_t{sqlite3_value_int64(value)});
            break;
        case SQLITE_FLOAT:
            values.emplace_back(sqlite3_value_double(value));
            break;
        case SQLITE_TEXT: {
            const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));
            values.emplace_back(sharedText(lastTexts[i], utf8, sqlite3_value_bytes(value)));
            break;
        }
        case SQLITE_BLOB:
            values.emplace_back(
                QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
            break;
        default:
            values.emplace_back(std::monostate{});
        }
    }
    return values;
}

// Resets a kept statement for its next use.
struct StatementGuard {
    sqlite3_stmt* stmt;
    ~StatementGuard() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};
} // namespace

int Connection::runScript(const QString& sql) {
    char* err = nullptr;
    const int before = sqlite3_total_changes(m_db);
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString message = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        throw SqliteError(sqlite3_extended_errcode(m_db), message, sql, m_path);
    }
    return sqlite3_total_changes(m_db) - before;
}

Connection::RunResult Connection::run(const QString& sql, const SqlValues& binds,
                                      const TableChanges& changed) {
    return run(sql, binds, [&](TableChanges& into) { into.unite(changed); });
}

Connection::RunResult Connection::run(const QString& sql, const SqlValues& binds,
                                      const std::function<void(TableChanges&)>& record) {
    if (DataThread::awaitedFromHere())
        return DataThread::call([&] { return run(sql, binds, record); });
    std::lock_guard lock(m_mutex);
    checkUsable();
    bool single = false;
    sqlite3_stmt* stmt = prepare(sql, single);
    RunResult result;
    if (!single) {
        sqlite3_finalize(stmt);
        // Binding would give every value to the first statement and skip the others.
        if (!binds.empty())
            throw SqliteError(SQLITE_MISUSE, QStringLiteral("text with bound values must hold one statement"),
                              sql);
        result.changes = runScript(sql);
    } else if (stmt) {
        QVarLengthArray<char, 1024> utf8; // outlives the guard's reset
        StatementGuard guard{stmt};
        bindAll(stmt, binds, sql, utf8);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            fail(sql);
        result.changes = sqlite3_changes(m_db);
    } else if (!binds.empty()) {
        throw SqliteError(SQLITE_RANGE, QStringLiteral("expected 0 bound values, got %1").arg(binds.size()),
                          sql);
    }
    result.lastInsertRowId = sqlite3_last_insert_rowid(m_db);
    if (m_depth > 0) {
        record(m_heldChanges.back());
    } else {
        TableChanges changed;
        record(changed);
        if (!changed.isEmpty())
            m_hub->post(changed);
    }
    return result;
}

int Connection::execute(const QString& sql, const SqlValues& binds) {
    return run(sql, binds).changes;
}

std::vector<ResultRow> Connection::select(const QString& sql, const SqlValues& binds) {
    std::vector<ResultRow> rows;
    selectEach(sql, binds, [&](ResultRow&& row) { rows.push_back(std::move(row)); });
    return rows;
}

void Connection::selectEach(const QString& sql, const SqlValues& binds,
                            const std::function<void(ResultRow&&)>& onRow) {
    if (DataThread::awaitedFromHere())
        return DataThread::call([&] { selectEach(sql, binds, onRow); });
    std::lock_guard lock(m_mutex);
    checkUsable();
    bool single = false;
    sqlite3_stmt* stmt = prepare(sql, single);
    if (!single) {
        sqlite3_finalize(stmt);
        throw SqliteError(SQLITE_MISUSE, QStringLiteral("a query must hold one statement"), sql);
    }
    if (!stmt)
        throw SqliteError(SQLITE_MISUSE, QStringLiteral("a query must hold one statement"), sql);
    QVarLengthArray<char, 1024> utf8; // outlives the guard's reset
    StatementGuard guard{stmt};
    bindAll(stmt, binds, sql, utf8);
    const int n = sqlite3_column_count(stmt);
    std::vector<QString> names;
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names.push_back(QString::fromUtf8(sqlite3_column_name(stmt, i)));
    auto columns = std::make_shared<const ResultColumns>(std::move(names));
    std::vector<LastText> lastTexts(static_cast<std::size_t>(n));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        onRow(ResultRow(columns, rowValues(stmt, lastTexts)));
    if (rc != SQLITE_DONE)
        fail(sql);
}

std::int64_t Connection::lastInsertRowId() {
    std::lock_guard lock(m_mutex);
    checkUsable();
    return sqlite3_last_insert_rowid(m_db);
}

std::int64_t Connection::totalChanges() {
    std::lock_guard lock(m_mutex);
    checkUsable();
    return sqlite3_total_changes64(m_db);
}

void Connection::checkTransactionOwner(const char* what) const {
    if (m_depth == 0 || m_owner != std::this_thread::get_id())
        throw SqliteError(
            SQLITE_MISUSE,
            QStringLiteral("%1 without an open transaction of this thread").arg(QString::fromLatin1(what)));
}

void Connection::begin() {
    m_mutex.lock(); // held until the matching commit or rollback
    try {
        checkUsable();
        if (m_depth == 0)
            execute(QStringLiteral("BEGIN IMMEDIATE"));
        else
            execute(QStringLiteral("SAVEPOINT vd_sp%1").arg(m_depth));
    } catch (...) {
        m_mutex.unlock();
        throw;
    }
    if (m_depth == 0)
        m_owner = std::this_thread::get_id();
    ++m_depth;
    m_heldChanges.emplace_back();
}

void Connection::commit() {
    // A thread without the transaction waits here until it ends, and is then refused.
    std::unique_lock lock(m_mutex);
    checkTransactionOwner("commit");
    const int level = m_depth - 1;
    if (level == 0)
        execute(QStringLiteral("COMMIT")); // on failure the caller rolls back, which releases the lock
    else
        execute(QStringLiteral("RELEASE vd_sp%1").arg(level));
    m_depth = level;
    TableChanges held = std::move(m_heldChanges.back());
    m_heldChanges.pop_back();
    TableChanges toPost;
    if (level == 0) {
        std::swap(toPost, held);
        m_owner = {};
    } else {
        m_heldChanges.back().unite(held);
    }
    m_mutex.unlock(); // the hold of begin()
    lock.unlock();
    m_hub->post(toPost);
}

void Connection::rollback() {
    std::unique_lock lock(m_mutex);
    checkTransactionOwner("rollback");
    const int level = m_depth - 1;
    try {
        if (level == 0) {
            execute(QStringLiteral("ROLLBACK"));
        } else {
            execute(QStringLiteral("ROLLBACK TO vd_sp%1").arg(level));
            execute(QStringLiteral("RELEASE vd_sp%1").arg(level));
        }
    } catch (...) {
        // A failed rollback leaves SQLite to end the transaction itself.
    }
    m_depth = level;
    m_heldChanges.pop_back(); // nothing of this level was written
    if (level == 0)
        m_owner = {};
    m_mutex.unlock(); // the hold of begin()
}

void Connection::recordChanged(const TableChanges& changes) {
    if (changes.isEmpty())
        return;
    if (m_depth > 0)
        m_heldChanges.back().unite(changes);
    else
        m_hub->post(changes);
}

void Connection::reportChanged(const TableChanges& changes) {
    std::lock_guard lock(m_mutex);
    recordChanged(changes);
}

} // namespace vd
