#pragma once

#include "data/stream/table_changes.h"
#include "data/table/table_base.h"
#include "data/table/table_update.h"

#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

namespace vd {

// "A delete on parent reports a change of `kind` on child", from one reference column.
struct PropagationRule {
    QString parent;
    QString child;
    QString column;
    UpdateKind kind; // delete_ for CASCADE, update for SET NULL
};

// The rules the references of all tables give, and the closure of a set of reported changes.
class WritePropagation {
public:
    explicit WritePropagation(const std::vector<const TableDeclaration*>& tables);

    const std::vector<PropagationRule>& rules() const { return m_rules; }
    // Every change that follows from `changes`, the changes themselves included.
    QSet<TableUpdate> closure(const TableUpdates& changes) const;
    // The tables of the closure; for one change of a declared table, worked out once beforehand.
    QSet<QString> affectedTables(const TableUpdates& changes) const;
    // The closure as the query streams hear it: a change keeps the keys it names unless the rules
    // lead back to its own table; every change the rules add may concern any row.
    TableChanges changesOf(const TableUpdates& changes) const;
    // changesOf(), added to `into` (what an open transaction holds) in place.
    void addChangesTo(TableChanges& into, const TableUpdates& changes) const;
    // The change of one row of `table` whose change key is `key` (none: a row no keyed watcher
    // reads), added to `into`: a write of one row builds no set of its own.
    void addRowChangeTo(TableChanges& into, const QString& table, UpdateKind kind,
                        const std::optional<QString>& key) const;

private:
    QSet<QString> tablesOfClosure(const TableUpdates& changes) const;
    // The tables the rules reach from one change, without the change itself.
    QSet<QString> propagatedTables(const TableUpdate& change) const;

    std::vector<PropagationRule> m_rules;
    QHash<TableUpdate, QSet<QString>> m_single;
    QHash<TableUpdate, QSet<QString>> m_propagated;
};

} // namespace vd
