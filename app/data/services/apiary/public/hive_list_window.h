#pragma once

#include "data/enums.h"
#include "data/services/apiary/public/hive_attention.h"
#include "data/services/apiary/public/hive_inspections_row.h"
#include "data/services/apiary/public/queens_row.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <tuple>
#include <vector>

namespace vd {

// What a hive's card on the list shows: its reigning queen, its newest inspection and the verdict
// of that inspection alone against the profile's thresholds.
struct HiveCardSummary {
    std::optional<Queen> queen{};
    std::optional<HiveInspection> newestInspection{};
    HiveAttention attention{};
    friend bool operator==(const HiveCardSummary&, const HiveCardSummary&) = default;
};

// The hives the list shows: the active ones of a place and those of no place (of no place only,
// without one); of them only a reminder's, when any of those is still among them.
struct HiveListScope {
    std::optional<QString> propertyId{};
    QStringList onlyHiveIds{};
    friend bool operator==(const HiveListScope&, const HiveListScope&) = default;
    bool operator<(const HiveListScope& o) const {
        return std::tie(propertyId, onlyHiveIds) < std::tie(o.propertyId, o.onlyHiveIds);
    }
};

// A place in the list's order: the yard key (hives of no yard after every yard), the name, the id.
// (Its operator< only orders keys of containers.)
struct HiveListCursor {
    QString yardKey{};
    QString name{};
    QString id{};
    friend bool operator==(const HiveListCursor&, const HiveListCursor&) = default;
    bool operator<(const HiveListCursor& o) const {
        return std::tie(yardKey, name, id) < std::tie(o.yardKey, o.name, o.id);
    }
};

// One yard's section: its key (the yard's trimmed name, else the hive's own trimmed yard text;
// empty for the hives of neither) and how many listed hives it holds.
struct HiveListSection {
    QString yardKey{};
    int count = 0;
    friend bool operator==(const HiveListSection&, const HiveListSection&) = default;
};

// The list as a whole, from one aggregate read: its sections in order and their counts.
struct HiveListOutline {
    std::vector<HiveListSection> sections{};
    int total = 0;
    // Whether the reminder's hives alone are listed.
    bool filtered = false;
    // Whether any hive has a yard: only then are there section headers.
    bool hasYards() const;
    friend bool operator==(const HiveListOutline&, const HiveListOutline&) = default;
};

// A hive as its card names it.
struct HiveListItem {
    QString id{};
    QString name{};
    HiveType hiveType = HiveType::langstroth;
    QString yardKey{};
    HiveListCursor cursor() const { return {yardKey, name, id}; }
    friend bool operator==(const HiveListItem&, const HiveListItem&) = default;
};

// A run of the list's hives in order, and where the next run starts (none: the list ends here).
struct HiveListWindow {
    // The hives a window first reads.
    static constexpr int kFirstReadHives = 50;

    std::vector<HiveListItem> hives{};
    std::optional<HiveListCursor> end{};
    friend bool operator==(const HiveListWindow&, const HiveListWindow&) = default;
};

} // namespace vd
