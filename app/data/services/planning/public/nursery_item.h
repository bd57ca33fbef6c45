#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

// A planting that grows but is not yet placed in a plot.
struct NurseryItem {
    QString plantingId{};
    QString label{};
    StartedMethod startedMethod = StartedMethod::transplant;
    QDateTime startedDate{};
    // How many were started.
    std::optional<std::int64_t> sownQuantity{};
    // How many have been placed so far.
    std::optional<std::int64_t> quantity{};
    bool operator==(const NurseryItem&) const = default;
};

enum class NurserySort { oldestFirst, alphabetical, newestFirst };

// How the nursery screen lists and words its items.
class NurseryRules {
public:
    // The items whose label holds the trimmed query (case ignored), in the sort's order.
    static std::vector<NurseryItem> visibleItems(const std::vector<NurseryItem>& items, const QString& query,
                                                 NurserySort sort);
    // "Remaining: 7 of 12"; empty without a sown quantity.
    static QString remainingText(const NurseryItem& item);
    // "today", "1 day ago", "5 days ago": whole days from the started day to `now`.
    static QString ageText(const QDateTime& started, const QDateTime& now);
    static QString methodLabel(StartedMethod method);
};

} // namespace vd
