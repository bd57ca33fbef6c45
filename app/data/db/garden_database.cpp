/*
 * Links one handle to the SQLite connection shared by its file and runs statements, transactions
 * and change reports through it. Statements go through connection(), which opens the file on
 * demand and remembers the link in m_connection under m_linkMutex. Writes hand their table updates
 * to propagation(), whose rules produce the change set that is reported. A transaction holds the
 * connection's lock from begin to commit or rollback, and the depth and close flag change only
 * under that lock. Where both locks are needed, the connection's is taken before m_linkMutex.
 */
#include "data/db/garden_database.h"

#include "data/db/connection.h"
#include "data/db/write_propagation.h"
#include "data/schema/schema_migrator.h"
#include "data/tables/all_tables.h"
#include "platform/standard_folders.h"

#include <QDir>
#include <QRegularExpression>

namespace vd {

namespace {
// One enumerator per table, in list order, names its slot in m_tables; builder and accessors use
// the same names, so a slot and its type cannot drift apart.
enum TableIndex {
#define VD__INDEX(Decl, acc, sql, Row) kIndex_##acc,
    VD_ALL_TABLES(VD__INDEX)
#undef VD__INDEX
};
} // namespace

GardenDatabase::GardenDatabase()
    : GardenDatabase(defaultPath()) {}

GardenDatabase::GardenDatabase(QString filePath)
    : m_path(std::move(filePath)) {
    buildTables();
}

// m_path is declared before m_connection in the class, so it is initialised first and reads the
// path before the pointer is moved from.
GardenDatabase::GardenDatabase(std::shared_ptr<Connection> connection)
    : m_path(connection->path())
    , m_connection(std::move(connection)) {
    buildTables();
}

// Defined here, where the table types are complete, because the header only forward-declares what
// m_tables owns.
GardenDatabase::~GardenDatabase() = default;

void GardenDatabase::buildTables() {
#define VD__BUILD(Decl, acc, sql, Row)                                                                       \
    m_tables[kIndex_##acc] = std::make_unique<Decl##Table>(this, QString());
    VD_ALL_TABLES(VD__BUILD)
#undef VD__BUILD
    m_allTables.reserve(kTableCount);
    for (const auto& table : m_tables)
        m_allTables.push_back(table.get());
}

QString GardenDatabase::defaultPath() {
    return QDir(StandardFolders::documents()).filePath(QStringLiteral("garden.sqlite"));
}

bool GardenDatabase::isOpen() const {
    std::lock_guard lock(m_linkMutex);
    return m_connection != nullptr;
}

void GardenDatabase::close() {
    std::shared_ptr<Connection> conn;
    {
        std::lock_guard lock(m_linkMutex);
        // Copies the pointer and lets go of m_linkMutex before waiting below: a thread inside a
        // transaction needs that mutex in connection(), so holding it while waiting for the
        // transaction would deadlock.
        conn = m_connection;
    }
    if (!conn)
        return;
    // Waits while another thread runs a transaction; the calling thread's own goes on to its end.
    std::lock_guard transactionLock(conn->mutex());
    // With the connection's lock held, a depth above zero can only be this thread's own
    // transaction; endTransaction() then drops the link.
    if (m_transactionDepth > 0) {
        m_closeWhenTransactionEnds = true;
        return;
    }
    std::lock_guard lock(m_linkMutex);
    // The link may have been dropped and made anew during the wait; only the connection seen at
    // the start is unlinked.
    if (m_connection == conn)
        m_connection.reset();
}

std::shared_ptr<Connection> GardenDatabase::connection() {
    {
        std::lock_guard lock(m_linkMutex);
        if (m_connection)
            return m_connection;
    }
    std::shared_ptr<Connection> conn;
    try {
        // m_linkMutex is not held here: the opening statements call connection() on this instance,
        // and the mutex is not recursive.
        conn = Connection::acquire(m_path, [this](Connection& opened) {
            // Runs with the connection locked; statements of this instance find it registered.
            Q_UNUSED(opened);
            SchemaMigrator::onOpen(*this);
        });
    } catch (...) {
        // The open's own statements linked this instance to the connection that then failed to
        // open: the link goes with it, so the next statement opens the file afresh (a damaged
        // file set aside, a lock released) instead of failing on the dead connection for good.
        std::lock_guard lock(m_linkMutex);
        m_connection.reset();
        throw;
    }
    std::lock_guard lock(m_linkMutex);
    // Another thread, or the opening's own statements, may have set the link already; the first
    // one stays and is what the caller gets.
    if (!m_connection)
        m_connection = conn;
    return m_connection;
}

#define VD__ACCESSOR_DEF(Decl, acc, sql, Row)                                                                \
    Decl##Table& GardenDatabase::acc() {                                                                     \
        return static_cast<Decl##Table&>(*m_tables[kIndex_##acc]);                                           \
    }
VD_ALL_TABLES(VD__ACCESSOR_DEF)
#undef VD__ACCESSOR_DEF

const std::vector<TableBase*>& GardenDatabase::allTables() {
    return m_allTables;
}

TableBase* GardenDatabase::tableNamed(const QString& sqlName) {
    for (auto* t : allTables())
        if (t->actualTableName() == sqlName)
            return t;
    return nullptr;
}

const std::vector<const TableDeclaration*>& GardenDatabase::allDeclarations() {
    static const std::vector<const TableDeclaration*> decls = [] {
        std::vector<const TableDeclaration*> out;
#define VD__DECL(Decl, acc, sql, Row) out.push_back(&Row::declaration());
        VD_ALL_TABLES(VD__DECL)
#undef VD__DECL
        return out;
    }();
    return decls;
}

const TableDeclaration* GardenDatabase::declarationNamed(const QString& sqlName) {
    for (const auto* d : allDeclarations())
        if (sqlName == QLatin1String(d->sqlName))
            return d;
    return nullptr;
}

const WritePropagation& GardenDatabase::propagation() {
    static const WritePropagation rules(allDeclarations());
    return rules;
}

int GardenDatabase::execute(const QString& sql, const SqlValues& binds, const TableUpdates& updates) {
    return connection()
        ->run(sql, binds, [&](TableChanges& into) { propagation().addChangesTo(into, updates); })
        .changes;
}

std::int64_t GardenDatabase::executeInsert(const QString& sql, const SqlValues& binds,
                                           const TableUpdates& updates) {
    // The rowid comes with the result of this very statement, so an insert by another thread
    // cannot slip in between as it could with lastInsertRowId() outside a transaction.
    return connection()
        ->run(sql, binds, [&](TableChanges& into) { propagation().addChangesTo(into, updates); })
        .lastInsertRowId;
}

std::int64_t GardenDatabase::executeRowInsert(const QString& sql, const SqlValues& binds,
                                              const QString& table, UpdateKind kind,
                                              const std::optional<QString>& key) {
    return connection()
        ->run(sql, binds, [&](TableChanges& into) { propagation().addRowChangeTo(into, table, kind, key); })
        .lastInsertRowId;
}

std::vector<ResultRow> GardenDatabase::select(const QString& sql, const SqlValues& binds) {
    return connection()->select(sql, binds);
}

std::optional<ResultRow> GardenDatabase::selectFirst(const QString& sql, const SqlValues& binds) {
    auto rows = select(sql, binds);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::int64_t GardenDatabase::lastInsertRowId() {
    return connection()->lastInsertRowId();
}

QSet<QString> GardenDatabase::tablesNamedIn(const QString& sql) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    QSet<QString> known;
    for (const auto* d : allDeclarations())
        known.insert(QString::fromLatin1(d->sqlName));
    QSet<QString> found;
    auto it = word.globalMatch(sql);
    while (it.hasNext()) {
        // Compares whole words, so zones_old does not count as zones, while quotes around a name
        // do not matter. A column or string that happens to equal a table name counts too, which
        // only reports one change more.
        const QString w = it.next().captured(0);
        if (known.contains(w))
            found.insert(w);
    }
    return found;
}

int GardenDatabase::customStatement(const QString& sql, const SqlValues& binds) {
    TableUpdates updates;
    for (const auto& t : tablesNamedIn(sql))
        updates.push_back(TableUpdate{t, UpdateKind::any});
    return execute(sql, binds, updates);
}

void GardenDatabase::notifyUpdates(const TableUpdates& updates) {
    connection()->reportChanged(propagation().changesOf(updates));
}

void GardenDatabase::whenTablesChange(const TableWatch& tables, QObject* context,
                                      std::function<void()> onChange) {
    QObject::connect(connection()->hub(), &ChangeHub::changed, context,
                     [tables, onChange = std::move(onChange)](const TableChanges& changed) {
                         if (tables.hears(changed))
                             onChange();
                     });
}

// The transaction keeps the connection it began on until it ends, whatever close() does meanwhile.
void GardenDatabase::beginTransaction() {
    auto conn = connection(); // the same one for every level: close() leaves it alone meanwhile
    conn->begin();            // from here this thread holds the connection's lock
    // Only the outermost level stores the connection: depth goes from 0 to 1 and keeps it, a
    // nested call goes from 1 to 2 and adds just a savepoint.
    if (m_transactionDepth++ == 0)
        m_transactionConnection = conn;
}

void GardenDatabase::commitTransaction() {
    auto conn = m_transactionConnection;
    std::lock_guard hold(conn->mutex()); // keeps the lock over the bookkeeping below
    // If this throws, the depth is still unchanged, so the rollback in transaction() undoes the
    // same level.
    conn->commit();
    endTransaction();
}

void GardenDatabase::rollbackTransaction() {
    auto conn = m_transactionConnection;
    std::lock_guard hold(conn->mutex());
    conn->rollback();
    endTransaction();
}

void GardenDatabase::endTransaction() {
    if (--m_transactionDepth > 0)
        return;
    // Reached at depth 0 only, with the caller still holding the connection's lock. The move
    // empties the member; the caller's own copy keeps the connection alive until its lock is
    // released.
    const auto conn = std::move(m_transactionConnection);
    if (!m_closeWhenTransactionEnds)
        return;
    m_closeWhenTransactionEnds = false;
    std::lock_guard lock(m_linkMutex);
    if (m_connection == conn)
        m_connection.reset();
}

} // namespace vd
