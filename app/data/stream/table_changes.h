#pragma once

#include <QHash>
#include <QMetaType>
#include <QSet>
#include <QString>

namespace vd {

// What writes changed, as the query streams hear it: tables of which any row may have changed,
// and tables of which only the rows of some change keys did (a hive's records, say). Uniting a
// table's keys with a change of any row leaves any row.
class TableChanges {
public:
    TableChanges() = default;
    // Any row of these tables.
    TableChanges(QSet<QString> tables)
        : m_anyRow(std::move(tables)) {}

    void addTable(const QString& table);
    // Only the rows whose change key is one of `keys` (none: no row a keyed watcher reads).
    void addKeys(const QString& table, const QSet<QString>& keys);
    // Only the row whose change key is `key`.
    void addKey(const QString& table, const QString& key);
    void unite(const TableChanges& other);

    bool isEmpty() const { return m_anyRow.isEmpty() && m_keyed.isEmpty(); }
    QSet<QString> tables() const;
    // Whether any row of one of `tables` may have changed.
    bool touchesAny(const QSet<QString>& tables) const;
    // Whether a row of `table` whose change key is `key` may have changed.
    bool touches(const QString& table, const QString& key) const;
    // The keys a change of `table` named; none when it may concern any row (or left it alone).
    const QSet<QString>* keysOf(const QString& table) const;

    bool operator==(const TableChanges&) const = default;

private:
    QSet<QString> m_anyRow;
    QHash<QString, QSet<QString>> m_keyed; // never a table of m_anyRow
};

} // namespace vd

Q_DECLARE_METATYPE(vd::TableChanges)
