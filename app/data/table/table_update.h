#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace vd {

enum class UpdateKind { insert, update, delete_, any };

// A reported change: which table, and how.
struct TableUpdate {
    QString table;
    UpdateKind kind = UpdateKind::any;
    bool operator==(const TableUpdate&) const = default;
};

inline size_t qHash(const TableUpdate& u, size_t seed = 0) {
    return ::qHash(u.table, seed) ^ (static_cast<size_t>(u.kind) * 0x9e3779b9u);
}

using TableUpdates = std::vector<TableUpdate>;

} // namespace vd
