#pragma once

#include "data/query_stream.h"
#include "data/sql_value.h"
#include "data/table/result_row.h"
#include "data/table/table_update.h"
#include "data/table_list.h"

#include <QSet>
#include <QString>
#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace vd {

class Connection;
class TableBase;
struct TableDeclaration;
class WritePropagation;

#define VD__FORWARD_TABLE(Decl, acc, sql, Row) class Decl##Table;
VD_ALL_TABLES(VD__FORWARD_TABLE)
#undef VD__FORWARD_TABLE

// The one database class. Instances are light handles: every instance on the same file shares
// one SQLite connection, so each sees the others' writes at once. Constructing opens nothing;
// the first statement opens (and if need be creates or upgrades) the file.
class GardenDatabase {
public:
    static constexpr int kSchemaVersion = 141;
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
    // Ends this instance's link; other instances on the file keep theirs.
    void close();

#define VD__ACCESSOR(Decl, acc, sql, Row) Decl##Table& acc();
    VD_ALL_TABLES(VD__ACCESSOR)
#undef VD__ACCESSOR

    // The 83 table objects in declaration order.
    const std::vector<TableBase*>& allTables();
    // A table looked up by its SQL name (the allow-list for names from files and peers).
    TableBase* tableNamed(const QString& sqlName);
    static const std::vector<const TableDeclaration*>& allDeclarations();
    static const TableDeclaration* declarationNamed(const QString& sqlName);
    static const WritePropagation& propagation();

    // Statements. Values are always bound. `updates` names what a write changed.
    int execute(const QString& sql, const SqlValues& binds = {}, const TableUpdates& updates = {});
    std::vector<ResultRow> select(const QString& sql, const SqlValues& binds = {});
    std::optional<ResultRow> selectFirst(const QString& sql, const SqlValues& binds = {});
    std::int64_t lastInsertRowId();
    // A statement given as SQL text: reports an "any" change on every table it names.
    int customStatement(const QString& sql, const SqlValues& binds = {});
    // The tables whose names appear in the SQL text.
    static QSet<QString> tablesNamedIn(const QString& sql);

    // Reports changes: runs the propagation rules and tells the query streams.
    void notifyUpdates(const TableUpdates& updates);

    // Runs fn inside a transaction; nested calls become savepoints. An exception rolls back and
    // is rethrown.
    template <class F> auto transaction(F&& fn) -> decltype(fn()) {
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

    // A query that re-runs once per event-loop turn in which one of `tables` was reported changed.
    template <class T>
    std::shared_ptr<QueryStream<T>> watch(const QSet<QString>& tables, std::function<T()> query) {
        return std::make_shared<QueryStream<T>>(connection(), tables, std::move(query));
    }

    // Device id cache of this instance (filled by the device identity code).
    QString& deviceIdCache() { return m_deviceIdCache; }

    std::shared_ptr<Connection> connection();

private:
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();

    QString m_path;
    mutable std::mutex m_linkMutex;
    std::shared_ptr<Connection> m_connection;
    std::vector<TableBase*> m_allTables;
    std::array<std::unique_ptr<TableBase>, kTableCount> m_tables;
    QString m_deviceIdCache;
};

} // namespace vd
