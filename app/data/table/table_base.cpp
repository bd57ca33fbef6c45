#include "data/table/table_base.h"

#include "data/db/garden_database.h"

#include <algorithm>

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
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS \"") + QString::fromLatin1(sqlName) + QStringLiteral("\" (") +
                  defs.join(QStringLiteral(", "));
    if (!primaryKey.empty())
        sql += QStringLiteral(", PRIMARY KEY (") + quotedList(primaryKey) + u')';
    for (const auto& unique : uniqueKeys)
        sql += QStringLiteral(", UNIQUE (") + quotedList(unique) + u')';
    sql += QStringLiteral(");");
    return sql;
}

IntegrityReport checkIntegrity(const TableDeclaration& decl, const std::vector<BoundColumn>& bound, bool isInserting) {
    IntegrityReport report;
    for (const auto& info : decl.columns) {
        if (info.kind == ColumnKind::enumByName || info.kind == ColumnKind::converter)
            continue;
        const BoundColumn* given = nullptr;
        for (const auto& b : bound)
            if (b.info == &info || qstrcmp(b.info->sqlName, info.sqlName) == 0) {
                given = &b;
                break;
            }
        if (given) {
            if (!given->isExpression() && !info.nullable && isNull(given->value))
                report.failures.emplace_back(QString::fromLatin1(info.fieldName), QString::fromLatin1(kNotNullableFailure));
        } else if (isInserting && info.isRequired()) {
            report.failures.emplace_back(QString::fromLatin1(info.fieldName), QString::fromLatin1(kRequiredFailure));
        }
    }
    return report;
}

QString invalidDataMessage(const QString& valueSetText, const IntegrityReport& report) {
    QString text = QStringLiteral("Sorry, ") + valueSetText + QStringLiteral(" cannot be used for that because: \n");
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

QString insertSql(const QString& table, const std::vector<BoundColumn>& cols, InsertMode mode, SqlValues& binds) {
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
        const bool given = std::any_of(cols.begin(), cols.end(), [&](const BoundColumn& c) { return qstrcmp(c.info->sqlName, info.sqlName) == 0; });
        if (!given)
            cols.push_back(BoundColumn{&info, {}, QStringLiteral(VD_NOW)});
    }
    return cols;
}
} // namespace

std::int64_t TableBase::insertBound(const std::vector<BoundColumn>& cols, InsertMode mode) {
    SqlValues binds;
    const QString sql = insertSql(actualTableName(), withTimeStamps(declaration(), cols), mode, binds);
    const UpdateKind kind = mode == InsertMode::insertOrReplace ? UpdateKind::any : UpdateKind::insert;
    m_db->execute(sql, binds, {TableUpdate{actualTableName(), kind}});
    return m_db->lastInsertRowId();
}

std::int64_t TableBase::upsertBound(const std::vector<BoundColumn>& cols) {
    SqlValues binds;
    // The stamps go into the insert only: an update of an existing row keeps its times.
    QString sql = insertSql(actualTableName(), withTimeStamps(declaration(), cols), InsertMode::insert, binds);
    const auto& key = declaration().primaryKey;
    QStringList sets;
    for (const auto& c : cols) {
        bool isKey = false;
        for (const char* k : key)
            isKey = isKey || qstrcmp(k, c.info->sqlName) == 0;
        if (!isKey) {
            const QString name = u'"' + QString::fromLatin1(c.info->sqlName) + u'"';
            sets << name + QStringLiteral(" = excluded.") + name;
        }
    }
    QStringList keyNames;
    for (const char* k : key)
        keyNames << u'"' + QString::fromLatin1(k) + u'"';
    sql += QStringLiteral(" ON CONFLICT (") + keyNames.join(QStringLiteral(", ")) + u')';
    sql += sets.isEmpty() ? QStringLiteral(" DO NOTHING") : QStringLiteral(" DO UPDATE SET ") + sets.join(QStringLiteral(", "));
    m_db->execute(sql, binds, {TableUpdate{actualTableName(), UpdateKind::insert}, TableUpdate{actualTableName(), UpdateKind::update}});
    return m_db->lastInsertRowId();
}

int TableBase::updateBound(const std::vector<BoundColumn>& cols, const QString& where, const SqlValues& whereBinds) {
    if (cols.empty())
        return 0;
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
    return m_db->execute(sql, binds, {TableUpdate{actualTableName(), UpdateKind::update}});
}

int TableBase::deleteWhere(const QString& where, const SqlValues& binds) {
    QString sql = QStringLiteral("DELETE FROM \"") + actualTableName() + u'"';
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return m_db->execute(sql, binds, {TableUpdate{actualTableName(), UpdateKind::delete_}});
}

std::vector<ResultRow> TableBase::selectRows(const QString& where, const SqlValues& binds, const QString& orderBy,
                                             int limit) const {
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

std::size_t hashCombine(std::size_t seed, std::size_t h) { return seed ^ (h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2)); }
std::size_t fieldHash(const QString& v) { return qHash(v); }
std::size_t fieldHash(std::int64_t v) { return std::hash<std::int64_t>{}(v); }
std::size_t fieldHash(double v) { return std::hash<double>{}(v); }
std::size_t fieldHash(bool v) { return v ? 1231 : 1237; }
std::size_t fieldHash(const QDateTime& v) { return std::hash<qint64>{}(v.toMSecsSinceEpoch()); }

} // namespace vd
