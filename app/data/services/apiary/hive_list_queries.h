#pragma once

#include "data/enums.h"
#include "data/services/apiary/hive_attention_check.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/queens_table.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <tuple>
#include <vector>

namespace vd {

class GardenDatabase;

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
    std::vector<HiveListItem> hives{};
    std::optional<HiveListCursor> end{};
    friend bool operator==(const HiveListWindow&, const HiveListWindow&) = default;
};

// The reads of the hive list, none of which reads every hive: the sections and their counts in one
// grouped statement, the hives a window at a time by keyset on the list's order (yard, name, id),
// and the cards of a window in one statement.
class HiveListQueries {
public:
    // The hives a window first reads.
    static constexpr int kWindowHives = 50;

    explicit HiveListQueries(GardenDatabase& db)
        : m_db(db) {}

    HiveListOutline outline(const HiveListScope& scope);
    // The hives after `after` (from the start without one): the next `limit` (every one when
    // negative) and where the window ends, or with `until` every hive up to and including it (and
    // `until` as the end).
    HiveListWindow window(const HiveListScope& scope, const std::optional<HiveListCursor>& after,
                          const std::optional<HiveListCursor>& until, int limit = kWindowHives);
    // Every listed hive's id, by name.
    QStringList hiveIds(const HiveListScope& scope);
    // The cards of these hives in their order: each hive's latest reigning queen, its newest
    // inspection and that inspection's verdict.
    std::vector<HiveCardSummary> cards(const QStringList& hiveIds, const HiveAttentionThresholds& limits,
                                       const QDateTime& now);

private:
    GardenDatabase& m_db;
};

} // namespace vd
