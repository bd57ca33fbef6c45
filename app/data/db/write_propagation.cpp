#include "data/db/write_propagation.h"

namespace vd {

WritePropagation::WritePropagation(const std::vector<const TableDeclaration*>& tables) {
    // Ordered by child table, then by column, as the tables are declared.
    for (const auto* table : tables) {
        for (const auto& col : table->columns) {
            const auto action = col.onDelete();
            if (action == DeleteAction::none)
                continue;
            m_rules.push_back(PropagationRule{
                col.referencedTable(), QString::fromLatin1(table->sqlName), QString::fromLatin1(col.sqlName),
                action == DeleteAction::cascade ? UpdateKind::delete_ : UpdateKind::update});
        }
    }
    for (const auto* table : tables)
        for (const UpdateKind kind :
             {UpdateKind::insert, UpdateKind::update, UpdateKind::delete_, UpdateKind::any}) {
            const TableUpdate change{QString::fromLatin1(table->sqlName), kind};
            m_single.insert(change, tablesOfClosure({change}));
            m_propagated.insert(change, propagatedTables(change));
        }
}

QSet<TableUpdate> WritePropagation::closure(const TableUpdates& changes) const {
    QSet<TableUpdate> result;
    std::vector<TableUpdate> work;
    for (const auto& change : changes)
        work.push_back(TableUpdate{change.table, change.kind});
    while (!work.empty()) {
        const TableUpdate change = work.back();
        work.pop_back();
        if (result.contains(change))
            continue;
        result.insert(change);
        if (change.kind != UpdateKind::delete_ && change.kind != UpdateKind::any)
            continue;
        for (const auto& rule : m_rules) {
            if (rule.parent != change.table)
                continue;
            const TableUpdate next{rule.child, rule.kind};
            if (!result.contains(next))
                work.push_back(next);
        }
    }
    return result;
}

QSet<QString> WritePropagation::affectedTables(const TableUpdates& changes) const {
    if (changes.size() == 1)
        if (const auto it = m_single.constFind(changes.front()); it != m_single.constEnd())
            return *it;
    return tablesOfClosure(changes);
}

QSet<QString> WritePropagation::tablesOfClosure(const TableUpdates& changes) const {
    QSet<QString> tables;
    for (const auto& u : closure(changes))
        tables.insert(u.table);
    return tables;
}

QSet<QString> WritePropagation::propagatedTables(const TableUpdate& change) const {
    TableUpdates next;
    if (change.kind == UpdateKind::delete_ || change.kind == UpdateKind::any)
        for (const auto& rule : m_rules)
            if (rule.parent == change.table)
                next.push_back(TableUpdate{rule.child, rule.kind});
    return next.empty() ? QSet<QString>() : tablesOfClosure(next);
}

TableChanges WritePropagation::changesOf(const TableUpdates& changes) const {
    if (changes.size() == 1 && !changes.front().keys)
        return TableChanges(affectedTables(changes));
    TableChanges out;
    for (const auto& change : changes) {
        const TableUpdate plain{change.table, change.kind};
        const auto it = m_propagated.constFind(plain);
        const QSet<QString> reached = it != m_propagated.constEnd() ? *it : propagatedTables(plain);
        for (const QString& table : reached)
            out.addTable(table);
        if (change.keys && !reached.contains(change.table))
            out.addKeys(change.table, *change.keys);
        else
            out.addTable(change.table);
    }
    return out;
}

void WritePropagation::addChangesTo(TableChanges& into, const TableUpdates& changes) const {
    if (changes.empty())
        return;
    if (into.isEmpty()) {
        into = changesOf(changes);
        return;
    }
    if (changes.size() == 1 && !changes.front().keys) {
        for (const QString& table : affectedTables(changes))
            into.addTable(table);
        return;
    }
    into.unite(changesOf(changes));
}

void WritePropagation::addRowChangeTo(TableChanges& into, const QString& table, UpdateKind kind,
                                      const std::optional<QString>& key) const {
    const TableUpdate plain{table, kind};
    const auto it = m_propagated.constFind(plain);
    const QSet<QString> reached = it != m_propagated.constEnd() ? *it : propagatedTables(plain);
    for (const QString& other : reached)
        into.addTable(other);
    if (reached.contains(table))
        into.addTable(table);
    else if (key)
        into.addKey(table, *key);
    else
        into.addKeys(table, {});
}

} // namespace vd
