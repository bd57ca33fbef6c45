/*
 * Turns typed rows and value sets into SQL statements on one table and turns result rows back into
 * typed rows. A typed call lists its present fields as bound columns, checks them against the
 * table's declaration, and only then hands them to the untyped half, which builds the text and
 * runs it through the database with a note of what changed. Reads go the other way: stored rows
 * come back untyped and are mapped field by field. The macros at the end generate the declaration
 * and the per-field code from one column list, so positions agree between declaration, row and
 * result.
 */
#pragma once

#include "data/table/column.h"
#include "data/table/result_row.h"
#include "data/table/table_row.h"
#include "data/table/table_update.h"

#include <QStringList>
#include <span>
#include <vector>

namespace vd {

class GardenDatabase;

// A column bound to a table's aliased name, for building SQL.
struct Column {
    // The name SQL refers to the table by: the alias when one was given, else the table's real
    // name.
    QString tableName;
    // Points into the declaration's column list and is not owned. It must be set before name() or
    // sql() is called, since both read through it.
    const ColumnInfo* info = nullptr;
    QString name() const { return QString::fromLatin1(info->sqlName); }
    // "\"table\".\"column\""
    QString sql() const { return u'"' + tableName + QStringLiteral("\".\"") + name() + u'"'; }
};

// Failures of the integrity check, in the order recorded: (field name, failure text).
struct IntegrityReport {
    // Filled in declaration order, not in the order the columns were bound, with at most one
    // failure per column.
    std::vector<std::pair<QString, QString>> failures;
    bool isValid() const { return failures.empty(); }
};

// Recorded when an insert leaves out a column that isRequired(); an update may leave it out.
inline const char* const kRequiredFailure = "This value was required, but isn't present";
// Recorded for a plain NULL bound to a NOT NULL column, in inserts and updates alike. An SQL
// expression is let through, because its value is not known until the statement runs.
inline const char* const kNotNullableFailure =
    "This column is not nullable and doesn't have a default value. Null fields thus can't be inserted.";

// Looks at the first bound value of each declared column and collects the failures instead of
// stopping at one. Columns of kind enumByName and converter are skipped, so a NULL or a missing
// value there is left to the database. Example: with NOT NULL columns a and b, both required,
// binding only a = NULL gives two failures when inserting (a not nullable, b required) but just
// the one for a when updating.
IntegrityReport checkIntegrity(const TableDeclaration& decl, const std::vector<BoundColumn>& columns,
                               bool isInserting);
// One heading line naming the value set, then one bulleted line per failure, each ended by a
// newline.
QString invalidDataMessage(const QString& valueSetText, const IntegrityReport& report);

// The change keys a change of this stored row names (none when its key is NULL); unknown when the
// table has no change key or the row does not hold it.
std::optional<QSet<QString>> rowChangeKeys(const TableDeclaration& decl, const ResultRow& row);

// The mode picks the INSERT verb and is part of the key under which the statement text is kept.
// insertOrReplace is reported as a change of any kind and without a change key, because it may
// delete a row holding another key.
enum class InsertMode { insert, insertOrReplace, insertOrIgnore, insertOrAbort };

// Untyped half of every table object: names, SQL shape and the statements built from bound columns.
class TableBase {
public:
    // The database is borrowed and must outlive the table object. An empty alias means the table
    // goes by its real name.
    TableBase(GardenDatabase* db, QString alias)
        : m_db(db)
        , m_alias(std::move(alias)) {}
    virtual ~TableBase() = default;

    // Must return the same object on each call: kept statement texts and operator== tell tables
    // apart by its address.
    virtual const TableDeclaration& declaration() const = 0;

    QString actualTableName() const { return declaration().name; }
    QString aliasedName() const { return m_alias.isEmpty() ? actualTableName() : m_alias; }
    // A view into the declaration's own list, not a copy; valid for as long as the declaration
    // lives.
    std::span<const ColumnInfo> columnInfos() const { return declaration().columns; }
    std::vector<Column> columns() const;
    // The index is not checked: it must lie between 0 and the number of declared columns less one.
    Column column(int index) const { return Column{aliasedName(), &declaration().columns[index]}; }
    QStringList primaryKey() const { return declaration().primaryKeyNames(); }
    QString createTableSql() const { return declaration().createTableSql(); }
    GardenDatabase& database() const { return *m_db; }

    // Compares the name in use, not the alias as stored, so a table aliased to its own name equals
    // the unaliased one. Tables of two databases differ even when their declarations are the same.
    bool operator==(const TableBase& o) const {
        return &declaration() == &o.declaration() && aliasedName() == o.aliasedName() && m_db == o.m_db;
    }

    // Statements over bound columns; each reports its change. The statement text of a column set is
    // made once and kept.
    std::int64_t insertBound(const std::vector<BoundColumn>& cols, InsertMode mode);
    // Takes the values over, so the caller's columns are spent afterwards. The kept text has one
    // `?` per plain value and holds expressions in place, so binds must follow the column order: a
    // = 5 with b as expression X gives `VALUES (?, X)` and the single bind 5. Time stamps that the
    // statement adds are expressions too and shift no bind. The change key is read from the
    // columns before their values are moved out.
    std::int64_t insertBound(std::vector<BoundColumn>&& cols, InsertMode mode);
    // INSERT ... ON CONFLICT (primary key) DO UPDATE SET every present non-key column.
    std::int64_t upsertBound(const std::vector<BoundColumn>& cols);
    // Key columns are left out of the SET list: with primary key id, giving id and name yields `DO
    // UPDATE SET "name" = excluded."name"`. When only key columns are given there is nothing to
    // set and the clause becomes DO NOTHING. The change is reported as both insert and update,
    // without keys, since the statement does not tell beforehand which it will be.
    std::int64_t upsertBound(std::vector<BoundColumn>&& cols);
    // Returns 0 without running anything when there are no columns. An empty `where` updates the
    // whole table. The SET values are bound before those of `where`, matching the order of the
    // placeholders. For a table with a change key, the keys of the matched rows are read first
    // under the connection's lock and joined with the key written, so moving a row from key A to
    // key B reports both.
    int updateBound(const std::vector<BoundColumn>& cols, const QString& where, const SqlValues& binds);
    // Called without arguments it deletes all rows. With a change key and a `where`, the keys are
    // read before the delete, as afterwards the rows are gone.
    int deleteWhere(const QString& where = {}, const SqlValues& binds = {});
    // A negative limit means no limit, while 0 is written out as LIMIT 0 and gives no rows. With
    // an alias the statement selects from the table AS that alias, so `where` and `orderBy` may
    // use it.
    std::vector<ResultRow> selectRows(const QString& where = {}, const SqlValues& binds = {},
                                      const QString& orderBy = {}, int limit = -1) const;
    // Selects from the real table name without an alias, so `where` must not be qualified with
    // one.
    std::int64_t count(const QString& where = {}, const SqlValues& binds = {}) const;

private:
    GardenDatabase* m_db;
    QString m_alias;
};

// Typed half: the generated table class derives from this with its row and value-set classes.
template <class Derived, class RowT, class CompanionT> class Table : public TableBase {
public:
    using Row = RowT;
    using Companion = CompanionT;
    using TableBase::TableBase;

    // Shared by all objects of this table class, aliases included, so they also share the kept
    // statement texts.
    const TableDeclaration& declaration() const override { return RowT::declaration(); }

    Derived createAlias(const QString& alias) const { return Derived(&database(), alias); }

    // Reports the failures and leaves the decision to the caller; the writing methods run the same
    // check but throw.
    IntegrityReport validateIntegrity(const CompanionT& values, bool isInserting = false) const {
        return checkIntegrity(declaration(), values.toColumns(), isInserting);
    }

    // With a prefix, columns are looked up as "prefix.column", which lets one joined result row be
    // mapped to several tables.
    RowT map(const ResultRow& row, const QString& tablePrefix = {}) const {
        return RowT::fromResult(row, tablePrefix);
    }

    std::int64_t insert(const CompanionT& values, InsertMode mode = InsertMode::insert) {
        auto cols = values.toColumns();
        // Must come before the columns are moved into insertBound, which empties their values.
        ensureValid(values, cols, true);
        return insertBound(std::move(cols), mode);
    }
    std::int64_t insertOnConflictUpdate(const CompanionT& values) {
        auto cols = values.toColumns();
        // Checked as an insert even if the row exists: the statement is an INSERT first, so
        // required columns have to be present.
        ensureValid(values, cols, true);
        return upsertBound(std::move(cols));
    }
    int update(const CompanionT& values, const QString& where, const SqlValues& binds = {}) {
        const auto cols = values.toColumns();
        // Checked as an update: absent columns keep their stored values, but NULL for a NOT NULL
        // column is still refused.
        ensureValid(values, cols, false);
        return updateBound(cols, where, binds);
    }
    // Writes every column of the row, matched by its primary key.
    bool replace(const RowT& row) {
        // Goes through the value set so that the check and the statement are the same as for other
        // writes. This is an UPDATE: if no row has the key, nothing is inserted and the result is
        // false.
        const auto values = row.toCompanion();
        const auto cols = values.toColumns();
        ensureValid(values, cols, true);
        QString where;
        SqlValues binds;
        // Builds one condition per key column, joined by AND: a key of a and b gives `"a" = ? AND
        // "b" = ?`. The key values are pushed in that same order, as placeholders are matched by
        // position.
        for (const char* key : declaration().primaryKey) {
            for (const auto& c : cols)
                if (qstrcmp(c.info->sqlName, key) == 0) {
                    if (!where.isEmpty())
                        where += QStringLiteral(" AND ");
                    where += u'"' + QString::fromLatin1(key) + QStringLiteral("\" = ?");
                    binds.push_back(c.value);
                }
        }
        return updateBound(cols, where, binds) > 0;
    }

    std::vector<RowT> select(const QString& where = {}, const SqlValues& binds = {},
                             const QString& orderBy = {}, int limit = -1) const {
        std::vector<RowT> out;
        for (const auto& r : selectRows(where, binds, orderBy, limit))
            out.push_back(RowT::fromResult(r));
        return out;
    }
    std::optional<RowT> selectOne(const QString& where, const SqlValues& binds = {}) const {
        // The limit of 1 spares reading further matches. No order is given, so when several rows
        // match, which one comes back is up to the database.
        const auto rows = selectRows(where, binds, {}, 1);
        if (rows.empty())
            return std::nullopt;
        return RowT::fromResult(rows.front());
    }
    // For tables with a column named "id"; the declared primary key is not consulted.
    std::optional<RowT> findById(const QString& id) const {
        return selectOne(QStringLiteral("\"id\" = ?"), {id});
    }
    std::vector<RowT> all() const { return select(); }

private:
    // Throws InvalidDataException before any SQL runs, naming all the failures found, so a refused
    // write leaves the table untouched.
    void ensureValid(const CompanionT& values, const std::vector<BoundColumn>& cols, bool isInserting) const {
        const auto report = checkIntegrity(declaration(), cols, isInserting);
        if (!report.isValid())
            throw InvalidDataException(invalidDataMessage(values.toString(), report));
    }
};

// ---- Field helpers used by the generated code ----

// The field of the column `info`, the table's column at `position`.
template <class K, bool N>
FieldT<K, N> readField(const ResultRow& row, const QString& prefix, const ColumnInfo& info, int position) {
    // Without a prefix the column is tried at its declared position first, which fits the order of
    // `SELECT *` and builds no key. A prefixed lookup has to build its name: prefix p and column
    // name give "p.name".
    const SqlValue* v = prefix.isEmpty() ? row.find(position, info.sqlName)
                                         : row.find(prefix + u'.' + QString::fromLatin1(info.sqlName));
    // A column missing from the row is treated like a stored NULL: empty for a nullable field, an
    // error for a NOT NULL one.
    if (!v || isNull(*v)) {
        if constexpr (N)
            return std::nullopt;
        else
            throwUnreadable(info.sqlName, QStringLiteral("NULL in a NOT NULL column"));
    } else {
        return K::fromSql(*v, info.sqlName);
    }
}

// Tells an optional from a plain value by has_value(). An empty optional becomes a default
// SqlValue, which is what bindField also binds for NULL.
template <class K, class T> SqlValue storeField(const T& v) {
    if constexpr (requires { v.has_value(); })
        return v ? K::toSql(*v) : SqlValue{};
    else
        return K::toSql(v);
}

// An absent field adds no column, so the statement does not mention it; that differs from a NULL,
// which is bound and written. The address of `info` is kept in the bound column, so it must be the
// declaration's own entry and not a temporary copy.
template <class K, class T>
void bindField(std::vector<BoundColumn>& out, const ColumnInfo& info, const Value<T>& v) {
    switch (v.state()) {
    case Value<T>::State::absent:
        return;
    case Value<T>::State::null:
        out.push_back(BoundColumn{&info, SqlValue{}, {}});
        return;
    case Value<T>::State::expression:
        out.push_back(BoundColumn{&info, SqlValue{}, v.expressionSql()});
        return;
    case Value<T>::State::value:
        out.push_back(BoundColumn{&info, storeField<K>(v.value()), {}});
        return;
    }
}

// Text for messages: it keeps absent, NULL and expression apart, which a bare value could not
// show.
template <class T> QString valueText(const Value<T>& v) {
    switch (v.state()) {
    case Value<T>::State::absent:
        return QStringLiteral("Value.absent()");
    case Value<T>::State::null:
        return QStringLiteral("Value(null)");
    case Value<T>::State::expression:
        return QStringLiteral("Value(") + v.expressionSql() + u')';
    case Value<T>::State::value:
        return QStringLiteral("Value(") + fieldText(v.value()) + u')';
    }
    return {};
}

// Order matters, because the seed is shifted before the next hash is mixed in: the same two values
// in swapped fields generally hash differently. A zero hash still changes the seed, since a
// constant is added.
std::size_t hashCombine(std::size_t seed, std::size_t h);
std::size_t fieldHash(const QString& v);
std::size_t fieldHash(std::int64_t v);
std::size_t fieldHash(double v);
std::size_t fieldHash(bool v);
// Hashes the instant in milliseconds, so equal instants given in different time zones hash alike.
std::size_t fieldHash(const QDateTime& v);
template <class E>
requires std::is_enum_v<E> std::size_t fieldHash(E v) {
    // The added 1 keeps an enumerator of value 0 apart from an empty optional: it hashes to 1, the
    // empty one to 0.
    return static_cast<std::size_t>(v) + 1;
}
template <class T> std::size_t fieldHash(const std::optional<T>& v) {
    return v ? fieldHash(*v) : 0;
}

} // namespace vd

// ---- Table declaration macros ----
//
// The columns, the row and its value set are declared in the row header (data/table/table_row.h);
// VD_DECLARE_TABLE (table header, after VD_DECLARE_ROW) and VD_DEFINE_TABLE (source) generate the
// table class and the row's code.

#define VD__COLUMN_ACCESSOR(name, sql, K, N, def, cons, ver)                                                 \
    ::vd::Column name() const {                                                                              \
        return column(Columns::k_##name);                                                                    \
    }
// `#name` makes the C++ field name the text used in messages and JSON, while `sql` is the name in
// the database. The two may differ.
#define VD__COLUMN_INFO(name, sql, K, N, def, cons, ver)                                                     \
    ::vd::ColumnInfo{#name, sql, K::kind, K::sqlType, N, def, cons, ver, ::vd::enumNamesOf<K>()},

// Decl##Columns and Decl##Companion must be declared beforehand. Each column becomes a method
// returning it bound to this object's alias, so an aliased table gives aliased SQL.
#define VD_DECLARE_TABLE(Decl, RowName, COLS)                                                                \
    class Decl##Table : public ::vd::Table<Decl##Table, RowName, Decl##Companion> {                          \
    public:                                                                                                  \
        using Columns = Decl##Columns;                                                                       \
        using Table::Table;                                                                                  \
        COLS(VD__COLUMN_ACCESSOR)                                                                            \
    };

// Takes the names as macro arguments because a bare braced list would be split at its commas:
// `VD_KEY("a", "b")` becomes `{ "a", "b" }`.
#define VD_KEY(...)                                                                                          \
    { __VA_ARGS__ }
// An empty list, so createTableSql() writes no UNIQUE clause.
#define VD_NO_UNIQUE                                                                                         \
    {}
// Holds one braced list per constraint: `VD_UNIQUE(VD_KEY("a", "b"))` is a single UNIQUE over both
// columns together.
#define VD_UNIQUE(...)                                                                                       \
    { __VA_ARGS__ }

// `i` serves as index into the declaration and as position hint, and steps once per field. This
// holds because the declaration and the reads expand the same COLS list in the same order.
#define VD__READ_FIELD(name, sql, K, N, def, cons, ver)                                                      \
    r.name = ::vd::readField<K, N>(row, prefix, cols[i], i);                                                 \
    ++i;
#define VD__TO_COMPANION(name, sql, K, N, def, cons, ver) c.name = name;

// A last argument VD_CHANGE_KEY("column") names the table's change key (TableDeclaration).
#define VD_CHANGE_KEY(column) column

// The declaration is a function-local static, built once on first use, which gives it the one
// lasting address that bound columns and kept statements rely on. The trailing argument is
// optional; __VA_OPT__ drops its comma when it is absent. A value set's rowid appears in its
// toString() but is not among toColumns(), so it is not written by statements. hash() mixes the
// fields in declaration order, starting from 0.
#define VD_DEFINE_TABLE(Decl, RowName, COLS, SqlName, PrimaryKey, UniqueKeys, ...)                           \
    const ::vd::TableDeclaration& RowName::declaration() {                                                   \
        static const ::vd::ColumnInfo cols[] = {COLS(VD__COLUMN_INFO)};                                      \
        static const ::vd::TableDeclaration decl{SqlName,                                                    \
                                                 #Decl,                                                      \
                                                 #RowName,                                                   \
                                                 cols,                                                       \
                                                 PrimaryKey,                                                 \
                                                 UniqueKeys,                                                 \
                                                 QStringLiteral(SqlName) __VA_OPT__(, __VA_ARGS__)};         \
        return decl;                                                                                         \
    }                                                                                                        \
    const ::vd::TableDeclaration& Decl##Companion::declaration() {                                           \
        return RowName::declaration();                                                                       \
    }                                                                                                        \
    std::vector<::vd::BoundColumn> Decl##Companion::toColumns() const {                                      \
        std::vector<::vd::BoundColumn> out;                                                                  \
        out.reserve(declaration().columns.size());                                                           \
        forEachField([&]<class Tag>(Tag, const ::vd::ColumnInfo& info, const auto& v) {                      \
            ::vd::bindField<typename Tag::Kind>(out, info, v);                                               \
        });                                                                                                  \
        return out;                                                                                          \
    }                                                                                                        \
    QString Decl##Companion::toString() const {                                                              \
        QStringList parts;                                                                                   \
        forEachField([&](auto, const ::vd::ColumnInfo& info, const auto& v) {                                \
            parts << QString::fromLatin1(info.fieldName) + QStringLiteral(": ") + ::vd::valueText(v);        \
        });                                                                                                  \
        parts << QStringLiteral("rowid: ") + ::vd::valueText(rowid);                                         \
        return QStringLiteral(#Decl "Companion(") + parts.join(QStringLiteral(", ")) + u')';                 \
    }                                                                                                        \
    QString RowName::toString() const {                                                                      \
        QStringList parts;                                                                                   \
        forEachField([&](auto, const ::vd::ColumnInfo& info, const auto& v) {                                \
            parts << QString::fromLatin1(info.fieldName) + QStringLiteral(": ") + ::vd::fieldText(v);        \
        });                                                                                                  \
        return QStringLiteral(#RowName "(") + parts.join(QStringLiteral(", ")) + u')';                       \
    }                                                                                                        \
    nlohmann::ordered_json RowName::toJson() const {                                                         \
        nlohmann::ordered_json j = nlohmann::ordered_json::object();                                         \
        forEachField([&](auto, const ::vd::ColumnInfo& info, const auto& v) {                                \
            j[info.fieldName] = ::vd::fieldJson(v);                                                          \
        });                                                                                                  \
        return j;                                                                                            \
    }                                                                                                        \
    std::size_t RowName::hash() const {                                                                      \
        std::size_t h = 0;                                                                                   \
        forEachField([&](auto, const ::vd::ColumnInfo&, const auto& v) {                                     \
            h = ::vd::hashCombine(h, ::vd::fieldHash(v));                                                    \
        });                                                                                                  \
        return h;                                                                                            \
    }                                                                                                        \
    Decl##Companion RowName::toCompanion() const {                                                           \
        Decl##Companion c;                                                                                   \
        COLS(VD__TO_COMPANION)                                                                               \
        return c;                                                                                            \
    }                                                                                                        \
    RowName RowName::fromResult(const ::vd::ResultRow& row, const QString& prefix) {                         \
        const auto& cols = declaration().columns;                                                            \
        RowName r;                                                                                           \
        int i = 0;                                                                                           \
        COLS(VD__READ_FIELD)                                                                                 \
        (void)i;                                                                                             \
        return r;                                                                                            \
    }
