#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace vd {

// What the bed-sowed sheet writes: the reserved plantings to sow on one date, with the counts and
// rows typed for them, optionally after clearing the plot of what still grows there.
struct BedSowing {
    QStringList plantingIds;
    std::map<QString, std::int64_t> quantities;
    // In the order the rows are added to the plot's saved rows.
    std::vector<std::pair<QString, QString>> rowLabels;
    QDateTime date;
    bool resetFirst = false;
};

} // namespace vd
