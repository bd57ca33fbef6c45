#pragma once

#include "data/services/apiary/public/hive_list_window.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The reads of the hive list, none of which reads every hive: the sections and their counts in one
// grouped statement, the hives a window at a time by keyset on the list's order (yard, name, id),
// and the cards of a window in one statement.
class HiveListQueries {
public:
    static constexpr int kWindowHives = HiveListWindow::kFirstReadHives;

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
