#pragma once

#include "data/services/apiary/public/hives_row.h"

#include <QString>
#include <optional>
#include <tuple>
#include <vector>

namespace vd {

// A place in the archived hives' order: newest archive first (an archived hive's updated_at is its
// archive time), then by name, then by id. (Its operator< only orders keys of containers.)
struct ArchivedHiveCursor {
    qint64 archivedAt = 0;
    QString name{};
    QString id{};
    friend bool operator==(const ArchivedHiveCursor&, const ArchivedHiveCursor&) = default;
    bool operator<(const ArchivedHiveCursor& o) const {
        return std::tie(archivedAt, name, id) < std::tie(o.archivedAt, o.name, o.id);
    }
    static ArchivedHiveCursor of(const Hive& hive) {
        return {hive.updatedAt.toSecsSinceEpoch(), hive.name, hive.id};
    }
};

// A run of the archived hives in order, and where the next run starts (none: the list ends here).
struct ArchivedHivesWindow {
    // The hives a window first reads.
    static constexpr int kFirstReadHives = 50;

    std::vector<Hive> hives{};
    std::optional<ArchivedHiveCursor> end{};
    friend bool operator==(const ArchivedHivesWindow&, const ArchivedHivesWindow&) = default;
};

} // namespace vd
