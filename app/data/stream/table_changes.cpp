#include "data/stream/table_changes.h"

namespace vd {

void TableChanges::addTable(const QString& table) {
    m_keyed.remove(table);
    m_anyRow.insert(table);
}

void TableChanges::addKeys(const QString& table, const QSet<QString>& keys) {
    if (m_anyRow.contains(table))
        return;
    m_keyed[table].unite(keys);
}

void TableChanges::addKey(const QString& table, const QString& key) {
    if (m_anyRow.contains(table))
        return;
    m_keyed[table].insert(key);
}

void TableChanges::unite(const TableChanges& other) {
    if (isEmpty()) {
        *this = other;
        return;
    }
    for (const QString& table : other.m_anyRow)
        addTable(table);
    for (auto it = other.m_keyed.cbegin(); it != other.m_keyed.cend(); ++it)
        addKeys(it.key(), it.value());
}

QSet<QString> TableChanges::tables() const {
    QSet<QString> out = m_anyRow;
    for (auto it = m_keyed.cbegin(); it != m_keyed.cend(); ++it)
        out.insert(it.key());
    return out;
}

bool TableChanges::touchesAny(const QSet<QString>& tables) const {
    if (m_anyRow.intersects(tables))
        return true;
    if (m_keyed.isEmpty())
        return false;
    for (const QString& table : tables)
        if (m_keyed.contains(table))
            return true;
    return false;
}

bool TableChanges::touches(const QString& table, const QString& key) const {
    if (m_anyRow.contains(table))
        return true;
    const auto it = m_keyed.constFind(table);
    return it != m_keyed.cend() && it->contains(key);
}

const QSet<QString>* TableChanges::keysOf(const QString& table) const {
    const auto it = m_keyed.constFind(table);
    return it == m_keyed.cend() ? nullptr : &*it;
}

} // namespace vd
