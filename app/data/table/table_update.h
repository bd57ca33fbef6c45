#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

enum class UpdateKind { insert, update, delete_, any };

// A reported change: which table, how, and, when the writer knows them, the change keys of every
// row it touched (the values of the table's change-key column, see TableDeclaration). Without
// keys the change may concern any row of the table.
struct TableUpdate {
    QString table;
    UpdateKind kind = UpdateKind::any;
    std::optional<QSet<QString>> keys{};
    bool operator==(const TableUpdate&) const = default;
};

inline size_t qHash(const TableUpdate& u, size_t seed = 0) {
    return ::qHash(u.table, seed) ^ (static_cast<size_t>(u.kind) * 0x9e3779b9u);
}

using TableUpdates = std::vector<TableUpdate>;

} // namespace vd
