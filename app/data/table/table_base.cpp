#include "data/table/table_base.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"

#include <QVarLengthArray>
#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vd {

const ColumnInfo* TableDeclaration::column(const QString& name) const {
    const int i = columnIndex(name);
    return i < 0 ? nullptr : &columns[i];
}

int TableDeclaration::columnIndex(const QString& name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (name == QLatin1String(columns[i].sqlName))
            return static_cast<int>(i);
    return -1;
}

QStringList TableDeclaration::columnNames() const {
    QStringList out;
    for (const auto& c : columns)
        out << QString::fromLatin1(c.sqlName);
    return out;
}

QStringList TableDeclaration::primaryKeyNames() const {
    QStringList out;
    for (const char* k : primaryKey)
        out << QString::fromLatin1(k);
    return out;
}

namespace {
QString quotedList(const std::vector<const char*>& names) {
    QStringList parts;
    for (const char* n : names)
        parts << u'"' + QString::fromLatin1(n) + u'"';
    return parts.join(QStringLiteral(", "));
}
} // namespace

QString TableDeclaration::createTableSql() const {
    QStringList defs;
    for (const auto& c : columns)
        defs << c.definitionSql();
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS \"") + QString::fromLatin1(sqlName) +
                  QStringLiteral("\" (") + defs.join(QStringLiteral(", "));
    if (!primaryKey.empty())
        sql += QStringLiteral(", PRIMARY KEY (") + quotedList(primaryKey) + u')';
    for (const auto& unique : uniqueKeys)
        sql += QStringLiteral(", UNIQUE (") + quotedList(unique) + u')';
    sql += QStringLiteral(");");
    return sql;
}

namespace {
// Position of a bound column in its declaration, or -1.
int positionIn(const TableDeclaration& decl, const ColumnInfo* info) {
    const ColumnInfo* first = decl.columns.data();
    const std::less<const ColumnInfo*> before;
    if (!before(info, first) && before(info, first + decl.columns.size()))
        return static_cast<int>(info - first);
    return decl.columnIndex(QString::fromLatin1(info->sqlName));
}
} // namespace

IntegrityReport checkIntegrity(const TableDeclaration& decl, const std::vector<BoundColumn>& bound,
                               bool isInserting) {
    IntegrityReport report;
    // The first bound value of each declared column, found in one pass.
    QVarLengthArray<const BoundColumn*, 48> given(static_cast<qsizetype>(decl.columns.size()), nullptr);
    for (const auto& b : bound) {
        const int i = positionIn(decl, b.info);
        if (i >= 0 && !given[i])
            given[i] = &b;
    }
    for (std::size_t i = 0; i < decl.columns.size(); ++i) {
        const ColumnInfo& info = decl.columns[i];
        if (info.kind == ColumnKind::enumByName || info.kind == ColumnKind::converter)
            continue;
        if (const BoundColumn* b = given[static_cast<qsizetype>(i)]) {
            if (!b->isExpression() && !info.nullable && isNull(b->value))
                report.failures.emplace_back(QString::fromLatin1(info.fieldName),
                                             QString::fromLatin1(kNotNullableFailure));
        } else if (isInserting && info.isRequired()) {
            report.failures.emplace_back(QString::fromLatin1(info.fieldName),
                                         QString::fromLatin1(kRequiredFailure));
        }
    }
    return report;
}

QString invalidDataMessage(const QString& valueSetText, const IntegrityReport& report) {
    QString text =
        QStringLiteral("Sorry, ") + valueSetText + QStringLiteral(" cannot be used for that because: \n");
    for (const auto& [field, failure] : report.failures)
        text += QStringLiteral("• ") + field + QStringLiteral(": ") + failure + u'\n';
    return text;
}

std::vector<Column> TableBase::columns() const {
    std::vector<Column> out;
    for (std::size_t i = 0; i < declaration().columns.size(); ++i)
        out.push_back(column(static_cast<int>(i)));
    return out;
}

namespace {
void appendValue(QString& sql, SqlValues& binds, const BoundColumn& c) {
    if (c.isExpression()) {
        sql += c.expression;
    } else {
        sql += u'?';
        binds.push_back(c.value);
    }
}

const char* insertVerb(InsertMode mode) {
    switch (mode) {
    case InsertMode::insert:
        return "INSERT INTO ";
    case InsertMode::insertOrReplace:
        return "INSERT OR REPLACE INTO ";
    case InsertMode::insertOrIgnore:
        return "INSERT OR IGNORE INTO ";
    case InsertMode::insertOrAbort:
        return "INSERT OR ABORT INTO ";
    }
    return "INSERT INTO ";
}

QString insertSql(const QString& table, const std::vector<BoundColumn>& cols, InsertMode mode,
                  SqlValues& binds) {
    QString sql = QString::fromLatin1(insertVerb(mode)) + u'"' + table + u'"';
    if (cols.empty())
        return sql + QStringLiteral(" DEFAULT VALUES");
    QString names, values;
    for (const auto& c : cols) {
        if (!names.isEmpty()) {
            names += QStringLiteral(", ");
            values += QStringLiteral(", ");
        }
        names += u'"' + QString::fromLatin1(c.info->sqlName) + u'"';
        appendValue(values, binds, c);
    }
    return sql + QStringLiteral(" (") + names + QStringLiteral(") VALUES (") + values + u')';
}

// Files upgraded from old versions declare created_at / updated_at with DEFAULT 0, so an insert
// that leaves them out would store 0 there; write the current time explicitly instead.
std::vector<BoundColumn> withTimeStamps(const TableDeclaration& decl, std::vector<BoundColumn> cols) {
    for (const auto& info : decl.columns) {
        if (qstrcmp(info.defaultSql, VD_NOW) != 0)
            continue;
        if (qstrcmp(info.sqlName, "created_at") != 0 && qstrcmp(info.sqlName, "updated_at") != 0)
            continue;
        const bool given = std::any_of(cols.begin(), cols.end(), [&](const BoundColumn& c) {
            return qstrcmp(c.info->sqlName, info.sqlName) == 0;
        });
        if (!given)
            cols.push_back(BoundColumn{&info, {}, QStringLiteral(VD_NOW)});
    }
    return cols;
}

// The key of one statement shape: the declaration, the kind of statement and, in order, which
// columns are given and which of them are SQL expressions (with their text).
std::string shapeKey(const TableDeclaration& decl, char verb, const std::vector<BoundColumn>& cols) {
    std::string key;
    key.reserve(sizeof(void*) + 2 + cols.size());
    const auto address = reinterpret_cast<std::uintptr_t>(&decl);
    key.append(reinterpret_cast<const char*>(&address), sizeof address);
    key.push_back(verb);
    for (const auto& c : cols) {
        const int i = positionIn(decl, c.info);
        if (i >= 0 && i < 250) {
            key.push_back(static_cast<char>(i + 1));
        } else {
            key.push_back(static_cast<char>(255));
            key.append(c.info->sqlName);
            key.push_back('\0');
        }
        if (c.isExpression()) {
            key.push_back(static_cast<char>(254));
            key.append(c.expression.toStdString());
            key.push_back('\0');
        }
    }
    return key;
}

// Statement texts made once per shape and kept for the life of the process (a few per table).
QString keptStatement(const TableDeclaration& decl, char verb, const std::vector<BoundColumn>& cols,
                      const std::function<QString()>& make) {
    static std::mutex mutex;
    static std::unordered_map<std::string, QString> kept;
    std::string key = shapeKey(decl, verb, cols);
    {
        std::lock_guard lock(mutex);
        if (const auto it = kept.find(key); it != kept.end())
            return it->second;
    }
    QString sql = make();
    std::lock_guard lock(mutex);
    return kept.try_emplace(std::move(key), std::move(sql)).first->second;
}

// The change keys a stored or bound value names: its text; none for NULL (no keyed watcher reads
// such a row); unknown for a value of another kind.
std::optional<QSet<QString>> keysOfValue(const SqlValue& value) {
    if (isNull(value))
        return QSet<QString>();
    if (const auto* text = std::get_if<QString>(&value))
        return QSet<QString>{*text};
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return QSet<QString>{QString::number(*number)};
    return std::nullopt;
}

// The change keys a column set writes into its rows: none when it leaves the key alone; unknown
// when it writes an SQL expression, whose value the statement alone knows.
std::optional<QSet<QString>> keysWritten(const TableDeclaration& decl, const std::vector<BoundColumn>& cols) {
    for (const auto& c : cols)
        if (qstrcmp(c.info->sqlName, decl.changeKey) == 0)
            return c.isExpression() ? std::nullopt : keysOfValue(c.value);
    return QSet<QString>();
}

// The change key one inserted row holds: none when the row leaves it NULL; unknown (`known`
// false) when an SQL expression or a value of another kind writes it. As keysWritten, without a
// set made for the one key.
struct RowKey {
    bool known = true;
    std::optional<QString> key{};
};

RowKey keyWritten(const TableDeclaration& decl, const std::vector<BoundColumn>& cols) {
    for (const auto& c : cols) {
        if (qstrcmp(c.info->sqlName, decl.changeKey) != 0)
            continue;
        if (c.isExpression())
            return {false};
        if (isNull(c.value))
            return {};
        if (const auto* text = std::get_if<QString>(&c.value))
            return {true, *text};
        if (const auto* number = std::get_if<std::int64_t>(&c.value))
            return {true, QString::number(*number)};
        return {false};
    }
    return {};
}

// More keys than this and a change tells every watcher of the table instead.
constexpr qsizetype kMaxChangeKeys = 256;

// The change keys of the rows `where` matches now, read under the lock the write then runs in.
std::optional<QSet<QString>> keysOfRows(GardenDatabase& db, const TableDeclaration& decl,
                                        const QString& where, const SqlValues& binds) {
    if (where.isEmpty())
        return std::nullopt;
    QSet<QString> keys;
    const QString sql = QStringLiteral("SELECT DISTINCT \"") + QString::fromLatin1(decl.changeKey) +
                        QStringLiteral("\" FROM \"") + decl.name + QStringLiteral("\" WHERE ") + where;
    for (const auto& row : db.select(sql, binds)) {
        const auto rowKeys = keysOfValue(row.at(0));
        if (!rowKeys)
            return std::nullopt;
        keys.unite(*rowKeys);
        if (keys.size() > kMaxChangeKeys)
            return std::nullopt;
    }
    return keys;
}

// The plain values of a column set, in order; expressions are written into the statement itself.
SqlValues boundValues(std::vector<BoundColumn>&& cols) {
    SqlValues binds;
    binds.reserve(cols.size());
    for (auto& c : cols)
        if (!c.isExpression())
            binds.push_back(std::move(c.value));
    return binds;
}
} // namespace

std::optional<QSet<QString>> rowChangeKeys(const TableDeclaration& decl, const ResultRow& row) {
    if (!decl.changeKey)
        return std::nullopt;
    const SqlValue* value = row.find(QString::fromLatin1(decl.changeKey));
    return value ? keysOfValue(*value) : std::nullopt;
}

std::int64_t TableBase::insertBound(const std::vector<BoundColumn>& cols, InsertMode mode) {
    return insertBound(std::vector<BoundColumn>(cols), mode);
}

std::int64_t TableBase::insertBound(std::vector<BoundColumn>&& cols, InsertMode mode) {
    const TableDeclaration& decl = declaration();
    const QString sql = keptStatement(decl, static_cast<char>('a' + static_cast<int>(mode)), cols, [&] {
        SqlValues ignored;
        return insertSql(decl.name, withTimeStamps(decl, cols), mode, ignored);
    });
    const UpdateKind kind = mode == InsertMode::insertOrReplace ? UpdateKind::any : UpdateKind::insert;
    // A replace may drop a row of another key first: it tells every watcher.
    if (decl.changeKey && mode != InsertMode::insertOrReplace) {
        const RowKey key = keyWritten(decl, cols);
        if (key.known)
            return m_db->executeRowInsert(sql, boundValues(std::move(cols)), decl.name, kind, key.key);
    }
    return m_db->executeInsert(sql, boundValues(std::move(cols)), {TableUpdate{decl.name, kind}});
}

std::int64_t TableBase::upsertBound(const std::vector<BoundColumn>& cols) {
    return upsertBound(std::vector<BoundColumn>(cols));
}

std::int64_t TableBase::upsertBound(std::vector<BoundColumn>&& cols) {
    const TableDeclaration& decl = declaration();
    const QString sql = keptStatement(decl, 'U', cols, [&] {
        SqlValues ignored;
        // The stamps go into the insert only: an update of an existing row keeps its times.
        QString text = insertSql(decl.name, withTimeStamps(decl, cols), InsertMode::insert, ignored);
        QStringList sets;
        for (const auto& c : cols) {
            bool isKey = false;
            for (const char* k : decl.primaryKey)
                isKey = isKey || qstrcmp(k, c.info->sqlName) == 0;
            if (!isKey) {
                const QString name = u'"' + QString::fromLatin1(c.info->sqlName) + u'"';
                sets << name + QStringLiteral(" = excluded.") + name;
            }
        }
        QStringList keyNames;
        for (const char* k : decl.primaryKey)
            keyNames << u'"' + QString::fromLatin1(k) + u'"';
        text += QStringLiteral(" ON CONFLICT (") + keyNames.join(QStringLiteral(", ")) + u')';
        text += sets.isEmpty() ? QStringLiteral(" DO NOTHING")
                               : QStringLiteral(" DO UPDATE SET ") + sets.join(QStringLiteral(", "));
        return text;
    });
    // Expressions are written in place: only plain values are bound, once each, in the order the
    // insert names them.
    return m_db->executeInsert(
        sql, boundValues(std::move(cols)),
        {TableUpdate{decl.name, UpdateKind::insert}, TableUpdate{decl.name, UpdateKind::update}});
}

int TableBase::updateBound(const std::vector<BoundColumn>& cols, const QString& where,
                           const SqlValues& whereBinds) {
    if (cols.empty())
        return 0;
    // A keyed write reads and writes under one lock: on a façade's worker, both on the data thread.
    if (DataThread::awaitedFromHere())
        return DataThread::call([&] { return updateBound(cols, where, whereBinds); });
    SqlValues binds;
    QString sets;
    for (const auto& c : cols) {
        if (!sets.isEmpty())
            sets += QStringLiteral(", ");
        sets += u'"' + QString::fromLatin1(c.info->sqlName) + QStringLiteral("\" = ");
        appendValue(sets, binds, c);
    }
    QString sql = QStringLiteral("UPDATE \"") + actualTableName() + QStringLiteral("\" SET ") + sets;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    binds.insert(binds.end(), whereBinds.begin(), whereBinds.end());
    const TableDeclaration& decl = declaration();
    if (!decl.changeKey)
        return m_db->execute(sql, binds, {TableUpdate{decl.name, UpdateKind::update}});
    // The rows' keys before and after: no other statement comes between the read and the write.
    auto connection = m_db->connection();
    std::lock_guard lock(connection->mutex());
    TableUpdate change{decl.name, UpdateKind::update, keysOfRows(*m_db, decl, where, whereBinds)};
    if (change.keys) {
        if (const auto written = keysWritten(decl, cols))
            change.keys->unite(*written);
        else
            change.keys.reset();
    }
    return m_db->execute(sql, binds, {change});
}

int TableBase::deleteWhere(const QString& where, const SqlValues& binds) {
    if (DataThread::awaitedFromHere())
        return DataThread::call([&] { return deleteWhere(where, binds); });
    QString sql = QStringLiteral("DELETE FROM \"") + actualTableName() + u'"';
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    const TableDeclaration& decl = declaration();
    if (!decl.changeKey)
        return m_db->execute(sql, binds, {TableUpdate{decl.name, UpdateKind::delete_}});
    auto connection = m_db->connection();
    std::lock_guard lock(connection->mutex());
    return m_db->execute(
        sql, binds, {TableUpdate{decl.name, UpdateKind::delete_, keysOfRows(*m_db, decl, where, binds)}});
}

std::vector<ResultRow> TableBase::selectRows(const QString& where, const SqlValues& binds,
                                             const QString& orderBy, int limit) const {
    QString sql = QStringLiteral("SELECT * FROM \"") + actualTableName() + u'"';
    if (aliasedName() != actualTableName())
        sql += QStringLiteral(" AS \"") + aliasedName() + u'"';
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    if (limit >= 0)
        sql += QStringLiteral(" LIMIT ") + QString::number(limit);
    return m_db->select(sql, binds);
}

std::int64_t TableBase::count(const QString& where, const SqlValues& binds) const {
    QString sql = QStringLiteral("SELECT COUNT(*) AS c FROM \"") + actualTableName() + u'"';
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    const auto rows = m_db->select(sql, binds);
    return rows.empty() ? 0 : rows.front().integer(QStringLiteral("c"));
}

std::size_t hashCombine(std::size_t seed, std::size_t h) {
    return seed ^ (h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}
std::size_t fieldHash(const QString& v) {
    return qHash(v);
}
std::size_t fieldHash(std::int64_t v) {
    return std::hash<std::int64_t>{}(v);
}
std::size_t fieldHash(double v) {
    return std::hash<double>{}(v);
}
std::size_t fieldHash(bool v) {
    return v ? 1231 : 1237;
}
std::size_t fieldHash(const QDateTime& v) {
    return std::hash<qint64>{}(v.toMSecsSinceEpoch());
}

} // namespace vd
