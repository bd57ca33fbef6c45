#pragma once

// The database is the core's own: screens and the UI kit reach it only through the façades. The
// app library is compiled with VD_UI_LAYER, so a stray include fails the build; the composition
// root, which builds the façades over the database, compiles without it.
#ifdef VD_UI_LAYER
#error                                                                                                       \
    "data/db/garden_database.h is private to the core; reach the data through a face, faceProvider<Face>() (shared/providers/face_provider.h)"
#endif

#include "data/db/data_thread.h"
#include "data/db/table_list.h"
#include "data/sql_value.h"
#include "data/stream/query_stream.h"
#include "data/stream/table_watch.h"
#include "data/table/result_row.h"
#include "data/table/table_update.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace vd {

class Connection;
class TableBase;
struct TableDeclaration;
class WritePropagation;

#define VD__FORWARD_TABLE(Decl, acc, sql, Row) class Decl##Table;
VD_ALL_TABLES(VD__FORWARD_TABLE)
#undef VD__FORWARD_TABLE

// The database: the table objects, statements, transactions and query streams, nothing of any one
// domain (its queries live in its repository under data/repositories, upgrade work under
// data/schema). Instances are light handles: every instance on the same file shares one SQLite
// connection, so each sees the others' writes at once. Constructing opens nothing; the first
// statement opens (and if need be creates or upgrades) the file.
class GardenDatabase {
public:
    static constexpr int kSchemaVersion = 145;
    static constexpr int kTableCount = 83;

    // "garden.sqlite" in the documents folder.
    GardenDatabase();
    explicit GardenDatabase(QString filePath);
    ~GardenDatabase();
    GardenDatabase(const GardenDatabase&) = delete;
    GardenDatabase& operator=(const GardenDatabase&) = delete;

    static QString defaultPath();
    int schemaVersion() const { return kSchemaVersion; }
    const QString& path() const { return m_path; }
    bool isOpen() const;
    // Ends this instance's link; other instances on the file keep theirs. A transaction of this
    // instance keeps its connection to the end: close() waits for one that another thread runs,
    // and inside one of the calling thread it takes effect when that transaction ends.
    void close();

#define VD__ACCESSOR(Decl, acc, sql, Row) Decl##Table& acc();
    VD_ALL_TABLES(VD__ACCESSOR)
#undef VD__ACCESSOR

    // The 83 table objects in declaration order. Every accessor may be called from any thread.
    const std::vector<TableBase*>& allTables();
    // A table looked up by its SQL name (the allow-list for names from files and peers).
    TableBase* tableNamed(const QString& sqlName);
    static const std::vector<const TableDeclaration*>& allDeclarations();
    static const TableDeclaration* declarationNamed(const QString& sqlName);
    static const WritePropagation& propagation();

    // Statements. Values are always bound. `updates` names what a write changed (with the change
    // keys of its rows where the writer knows them all). Text with bound values must hold one
    // statement; a query always one.
    int execute(const QString& sql, const SqlValues& binds = {}, const TableUpdates& updates = {});
    // execute(), giving the rowid of the row this statement inserted.
    std::int64_t executeInsert(const QString& sql, const SqlValues& binds, const TableUpdates& updates);
    // executeInsert() of one row of `table` whose change key is `key` (none: a row no keyed
    // watcher reads), the change added in place to what the open transaction holds.
    std::int64_t executeRowInsert(const QString& sql, const SqlValues& binds, const QString& table,
                                  UpdateKind kind, const std::optional<QString>& key);
    std::vector<ResultRow> select(const QString& sql, const SqlValues& binds = {});
    std::optional<ResultRow> selectFirst(const QString& sql, const SqlValues& binds = {});
    // The connection's last inserted rowid: only this thread's own while inside a transaction.
    std::int64_t lastInsertRowId();
    // A statement given as SQL text: reports an "any" change on every table it names.
    int customStatement(const QString& sql, const SqlValues& binds = {});

    // Reports changes: runs the propagation rules and tells the query streams.
    void notifyUpdates(const TableUpdates& updates);

    // Runs fn inside a transaction; nested calls become savepoints. An exception rolls back and
    // is rethrown. A façade's worker runs the whole transaction on the data thread.
    template <class F> auto transaction(F&& fn) -> decltype(fn()) {
        if (DataThread::awaitedFromHere())
            return DataThread::call([&]() -> decltype(fn()) { return transaction(fn); });
        beginTransaction();
        try {
            if constexpr (std::is_void_v<decltype(fn())>) {
                fn();
                commitTransaction();
            } else {
                auto result = fn();
                commitTransaction();
                return result;
            }
        } catch (...) {
            rollbackTransaction();
            throw;
        }
    }

    // A query that re-runs once per event-loop turn in which a change it follows was reported
    // (see TableWatch: whole tables, or one key's rows of some). The query is handed a database of
    // the stream's own on the same file, so the stream may outlive this instance.
    template <class T>
    std::shared_ptr<QueryStream<T>> watch(const TableWatch& tables, std::function<T(GardenDatabase&)> query) {
        auto conn = connection();
        std::shared_ptr<GardenDatabase> own(new GardenDatabase(conn));
        return std::make_shared<QueryStream<T>>(conn, tables,
                                                [own, query = std::move(query)] { return query(*own); });
    }
    // The same with a query that keeps alive whatever it reads through (a shared database handle,
    // never a raw pointer or reference to one that may go first).
    template <class T>
    std::shared_ptr<QueryStream<T>> watch(const TableWatch& tables, std::function<T()> query) {
        return std::make_shared<QueryStream<T>>(connection(), tables, std::move(query));
    }

    // Calls `onChange` on `context`'s thread once per event-loop turn in which a change `tables`
    // follows was reported, while `context` lives: for code that loads by itself and needs no query.
    void whenTablesChange(const TableWatch& tables, QObject* context, std::function<void()> onChange);

    // The shared connection, opened (and the file created or upgraded) on first use.
    std::shared_ptr<Connection> connection();

private:
    // A handle linked to an open connection (the own database of a query stream).
    explicit GardenDatabase(std::shared_ptr<Connection> connection);
    void buildTables();
    // The tables whose names appear in the SQL text.
    static QSet<QString> tablesNamedIn(const QString& sql);
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    void endTransaction();

    QString m_path;
    mutable std::mutex m_linkMutex;
    std::shared_ptr<Connection> m_connection;
    // Built once in the constructor: every thread reads the same objects.
    std::array<std::unique_ptr<TableBase>, kTableCount> m_tables;
    std::vector<TableBase*> m_allTables;
    // This instance's open transaction levels and its connection, changed only by the thread that
    // holds the connection's lock.
    int m_transactionDepth = 0;
    std::shared_ptr<Connection> m_transactionConnection;
    bool m_closeWhenTransactionEnds = false;
};

} // namespace vd
