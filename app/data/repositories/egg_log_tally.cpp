#include "data/repositories/egg_log_tally.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/db/row_tally.h"

#include <string>
#include <vector>

namespace vd {

namespace {

std::int64_t eggTallyInteger(const std::optional<ResultRow>& row) {
    if (!row)
        return 0;
    const auto* n = std::get_if<std::int64_t>(&row->at(0));
    return n ? *n : 0;
}

// Every log in (flock, day) order from the index that holds the counts, summed slot by slot as they
// come (grouping them in SQL would sort them all first).
void fillEggLogTally(GardenDatabase& db) {
    struct Sum {
        std::string flock;
        std::int64_t slot;
        std::int64_t n;
    };
    std::vector<Sum> sums;
    forEachRawRow(db,
                  QStringLiteral("SELECT flock_id, logged_for_date, count FROM main.egg_logs INDEXED BY "
                                 "idx_egg_logs_flock_day_count"),
                  {}, [&](const RawRow& row) {
                      const std::string_view flock = row.text(0);
                      const std::int64_t slot = row.integer(1) >> EggLogTally::kSlotShift;
                      if (sums.empty() || sums.back().slot != slot || sums.back().flock != flock)
                          sums.push_back({std::string(flock), slot, 0});
                      sums.back().n += row.integer(2);
                  });
    constexpr std::size_t kRowsAtOnce = 200;
    for (std::size_t first = 0; first < sums.size(); first += kRowsAtOnce) {
        QString values;
        SqlValues binds;
        for (std::size_t i = first; i < std::min(sums.size(), first + kRowsAtOnce); ++i) {
            values += values.isEmpty() ? QStringLiteral("(?, ?, ?)") : QStringLiteral(", (?, ?, ?)");
            binds.insert(binds.end(), {QString::fromStdString(sums[i].flock), sums[i].slot, sums[i].n});
        }
        db.execute(QStringLiteral("INSERT INTO temp.egg_log_tally (flock_id, slot, n) VALUES ") + values,
                   binds);
    }
}

const RowTallyShape& eggLogTallyShape() {
    static const RowTallyShape shape{
        .name = QStringLiteral("egg_log_tally"),
        .table = QStringLiteral("egg_logs"),
        .keys = {QStringLiteral("flock_id"), QStringLiteral("slot")},
        .keyValues = {QStringLiteral("%1.flock_id"),
                      QStringLiteral("%1.logged_for_date >> ") + QString::number(EggLogTally::kSlotShift)},
        .counted = {},
        .followed = {QStringLiteral("flock_id"), QStringLiteral("logged_for_date"), QStringLiteral("count")},
        .firstAgain = {},
        .fill = fillEggLogTally,
        .summed = QStringLiteral("%1.count"),
    };
    return shape;
}

} // namespace

std::int64_t EggLogTally::since(const SqlFilter& flocks, std::int64_t from) {
    return m_db.transaction([&] {
        ensureRowTally(m_db, eggLogTallyShape());
        // The whole slots after the one `from` falls in, then that slot's logs from `from` on.
        const std::int64_t slot = from >> kSlotShift;
        SqlValues binds{slot};
        binds.insert(binds.end(), flocks.binds.begin(), flocks.binds.end());
        const auto whole = m_db.selectFirst(
            QStringLiteral("SELECT COALESCE(SUM(n), 0) FROM temp.egg_log_tally WHERE slot > ? AND ") +
                flocks.sql,
            binds);
        SqlValues edgeBinds{from, (slot + 1) << kSlotShift};
        edgeBinds.insert(edgeBinds.end(), flocks.binds.begin(), flocks.binds.end());
        const auto edge = m_db.selectFirst(
            QStringLiteral(
                "SELECT COALESCE(SUM(count), 0) FROM main.egg_logs INDEXED BY "
                "idx_egg_logs_flock_day_count WHERE logged_for_date >= ? AND logged_for_date < ? AND ") +
                flocks.sql,
            edgeBinds);
        return eggTallyInteger(whole) + eggTallyInteger(edge);
    });
}

} // namespace vd
