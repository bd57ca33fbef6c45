#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace vd {

// Where a delta sent over several exchanges stands: which rows it holds (those changed or arrived
// since `since`), the mark the receiver keeps once the last page is in (`until`, taken before the
// first page was read), and the row after which the next page starts, by the tables' key order.
struct SyncPagePosition {
    QDateTime since;
    QDateTime until;
    // The table the next page starts in; empty for the first.
    QString table;
    // The key values of the last row sent of `table`; null to start at its first row.
    nlohmann::ordered_json after;

    nlohmann::ordered_json toJson() const;
    // Nothing for a value that is not a position of a synced table: an unknown table, keys of
    // another count or kind, times out of order.
    static std::optional<SyncPagePosition> fromJson(const nlohmann::ordered_json& json);

    bool operator==(const SyncPagePosition& other) const = default;
};

} // namespace vd
