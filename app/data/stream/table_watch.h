#pragma once

#include "data/stream/table_changes.h"

#include <QSet>
#include <QString>
#include <initializer_list>

namespace vd {

// What a query stream or a change listener follows: tables of which every change counts, and
// tables of which it reads only the rows of some change keys (one hive's records, say), so that
// only changes that may concern that key count. A change that names no keys counts for all.
class TableWatch {
public:
    TableWatch() = default;
    TableWatch(QSet<QString> tables)
        : m_tables(std::move(tables)) {}
    TableWatch(std::initializer_list<QString> tables)
        : m_tables(tables) {}
    // `tables` whole, and of `keyedTables` only the rows whose change key is `key`.
    TableWatch(QSet<QString> tables, QString key, QSet<QString> keyedTables)
        : m_tables(std::move(tables))
        , m_key(std::move(key))
        , m_keyedTables(std::move(keyedTables)) {
        m_keys.insert(m_key);
    }
    // `tables` whole, and of `keyedTables` the rows of any of `keys` (one window of a list, say).
    TableWatch(QSet<QString> tables, QSet<QString> keys, QSet<QString> keyedTables)
        : m_tables(std::move(tables))
        , m_keys(std::move(keys))
        , m_keyedTables(std::move(keyedTables)) {}

    bool hears(const TableChanges& changes) const;
    // Every table followed, whole or for the key.
    QSet<QString> tables() const { return m_tables + m_keyedTables; }
    const QString& key() const { return m_key; }
    const QSet<QString>& keyedTables() const { return m_keyedTables; }

private:
    QSet<QString> m_tables;
    QString m_key;
    QSet<QString> m_keys;
    QSet<QString> m_keyedTables;
};

} // namespace vd
