/*
 * Counts open reminders from a temporary tally of slots and places, plus a direct count in the
 * slot where a limit falls. The shape tells ensureRowTally how a reminder maps to a slot and
 * supplies a fill of its own for the first build. A count readies the tally, then takes the
 * reminders due before the end and subtracts those due before the start.
 */
#include "data/repositories/open_reminder_tally.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/db/row_tally.h"

namespace vd {

namespace {

// The open reminders as the Tasks lists and the dashboard read them.
const char* const kOpenStatuses = "('pending', 'fired', 'snoozed')";

// "(property_id = ? OR property_id IS NULL)" and the like, for the tally's rows and the reminders'.
QString openReminderPlaceCondition(const OpenReminderPlaces& places, SqlValues& binds) {
    // A condition that is true for any row, so callers can join it with AND like the others.
    if (places.every)
        return QStringLiteral("1");
    if (!places.place)
        return QStringLiteral("property_id IS NULL");
    // Binds go by position, so a caller adds those of its earlier placeholders before calling
    // this.
    binds.push_back(*places.place);
    return QStringLiteral("(property_id = ? OR property_id IS NULL)");
}

std::int64_t firstInteger(const std::optional<ResultRow>& row) {
    if (!row)
        return 0;
    const auto* n = std::get_if<std::int64_t>(&row->at(0));
    return n ? *n : 0;
}

// The open reminders in due order from an index that holds their places, counted slot by slot as
// they come (SQLite would sort them all to group them).
void fillOpenReminderTally(GardenDatabase& db) {
    // The place is kept with a flag, so that a null place and an empty text stay apart.
    struct Count {
        std::int64_t slot;
        bool hasPlace;
        std::string place;
        std::int64_t n;
    };
    std::vector<Count> counts;
    std::size_t slotBegin = 0;
    // The counting needs equal slots to come one after another, which the index order gives.
    // INDEXED BY makes SQLite fail rather than choose another plan that could bring them in
    // another order.
    forEachRawRow(db,
                  QStringLiteral("SELECT scheduled_for, property_id FROM main.reminders INDEXED BY "
                                 "idx_reminders_open_due_place_kind WHERE status IN ") +
                      QString::fromLatin1(kOpenStatuses),
                  {}, [&](const RawRow& row) {
                      // A slot is 2^18 = 262144 seconds, so a reminder due at 1000000 falls in
                      // slot 3, which begins at 786432.
                      const std::int64_t slot = row.integer(0) >> OpenReminderTally::kSlotShift;
                      const bool hasPlace = !row.isNull(1);
                      const std::string_view place = hasPlace ? row.text(1) : std::string_view();
                      // A new slot begins, so the search below looks only through the places of
                      // this slot and not through all the counts so far.
                      if (counts.empty() || counts.back().slot != slot)
                          slotBegin = counts.size();
                      for (std::size_t i = slotBegin; i < counts.size(); ++i)
                          if (counts[i].hasPlace == hasPlace && counts[i].place == place) {
                              ++counts[i].n;
                              return;
                          }
                      // The text is copied out of the row only here, for the first reminder of a
                      // place in a slot.
                      counts.push_back({slot, hasPlace, std::string(place), 1});
                  });
    // Three binds a row make at most 600 a statement, which keeps within SQLite's limit on bound
    // parameters.
    constexpr std::size_t kRowsAtOnce = 200;
    for (std::size_t first = 0; first < counts.size(); first += kRowsAtOnce) {
        QString values;
        SqlValues binds;
        for (std::size_t i = first; i < std::min(counts.size(), first + kRowsAtOnce); ++i) {
            values += values.isEmpty() ? QStringLiteral("(?, ?, ?)") : QStringLiteral(", (?, ?, ?)");
            binds.insert(binds.end(),
                         {counts[i].slot,
                          counts[i].hasPlace ? SqlValue(QString::fromStdString(counts[i].place)) : SqlValue(),
                          counts[i].n});
        }
        db.execute(QStringLiteral("INSERT INTO temp.open_reminder_tally (slot, property_id, n) VALUES ") +
                       values,
                   binds);
    }
}

// The slot expression and the status list must match those of the fill: the fill writes the first
// numbers, and changes are counted onto them by this shape.
const RowTallyShape& openReminderTallyShape() {
    static const RowTallyShape shape{
        .name = QStringLiteral("open_reminder_tally"),
        .table = QStringLiteral("reminders"),
        .keys = {QStringLiteral("slot"), QStringLiteral("property_id")},
        .keyValues = {QStringLiteral("%1.scheduled_for >> ") + QString::number(OpenReminderTally::kSlotShift),
                      QStringLiteral("%1.property_id")},
        .counted = QStringLiteral("%1.status IN ") + QString::fromLatin1(kOpenStatuses),
        .followed = {QStringLiteral("status"), QStringLiteral("scheduled_for"),
                     QStringLiteral("property_id")},
        .firstAgain = {},
        .fill = fillOpenReminderTally,
        .summed = {},
    };
    return shape;
}

} // namespace

std::int64_t OpenReminderTally::slots(const OpenReminderPlaces& places,
                                      std::optional<std::int64_t> belowSlot) {
    SqlValues binds;
    QString sql = QStringLiteral("SELECT COALESCE(SUM(n), 0) FROM temp.open_reminder_tally WHERE ") +
                  openReminderPlaceCondition(places, binds);
    // Without a limit all slots are summed, including reminders still to come.
    if (belowSlot) {
        sql += QStringLiteral(" AND slot < ?");
        binds.push_back(*belowSlot);
    }
    return firstInteger(m_db.selectFirst(sql, binds));
}

std::int64_t OpenReminderTally::dueBefore(const OpenReminderPlaces& places, std::int64_t before) {
    // For `before` at 1000000 the slot is 3: the tally gives slots up to 2, and the reminders from
    // 786432 up to, but not including, 1000000 are counted one by one.
    const std::int64_t slot = before >> kSlotShift;
    // The whole slots before, then the reminders of the slot `before` falls in, up to it.
    SqlValues binds{slot << kSlotShift, before};
    const auto edge = m_db.selectFirst(
        QStringLiteral("SELECT COUNT(*) FROM reminders INDEXED BY idx_reminders_open_due_place_kind WHERE "
                       "scheduled_for >= ? AND scheduled_for < ? AND status IN ") +
            QString::fromLatin1(kOpenStatuses) + QStringLiteral(" AND ") +
            openReminderPlaceCondition(places, binds),
        binds);
    return slots(places, slot) + firstInteger(edge);
}

std::int64_t OpenReminderTally::count(const OpenReminderPlaces& places, std::optional<std::int64_t> from,
                                      std::optional<std::int64_t> before) {
    // One transaction holds the readying and all the reads, so the tally and the reminders counted
    // directly show the same state.
    return m_db.transaction([&] {
        ensureRowTally(m_db, openReminderTallyShape());
        // An empty or reversed stretch holds nothing; the subtraction below could otherwise go
        // negative.
        if (from && before && *from >= *before)
            return std::int64_t{0};
        const std::int64_t upTo = before ? dueBefore(places, *before) : slots(places, std::nullopt);
        // Both counts leave out their own limit, so a reminder due exactly at `from` stays in and
        // one due exactly at `before` stays out.
        return from ? upTo - dueBefore(places, *from) : upTo;
    });
}

} // namespace vd
