#pragma once

#include "data/services/apiary/public/hive_events_row.h"
#include "data/services/apiary/public/queens_row.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// A swarm not caught yet: its event and the queen who left with it.
struct PendingSwarm {
    HiveEvent event{};
    Queen queen{};
    friend bool operator==(const PendingSwarm&, const PendingSwarm&) = default;
};

// Whether a hive is queenless after a swarm, and the queen who left (none when none is on record).
struct PostSwarmContext {
    bool queenlessAfterSwarm = false;
    std::optional<Queen> swarmedQueen{};
    friend bool operator==(const PostSwarmContext&, const PostSwarmContext&) = default;
};

// A new hive made for a caught swarm.
struct SwarmHive {
    QString name{};
    HiveType hiveType = HiveType::langstroth;
    QDateTime establishedDate{};
    std::optional<QString> yard{};
};

} // namespace vd
