#include "data/repositories/open_reminder_tally.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"

namespace vd {

namespace {

// The open reminders as the Tasks lists and the dashboard read them.
const char* const kOpenStatuses = "('pending', 'fired', 'snoozed')";

// The slot, whether the reminder has a place, and its place, of a row as NEW or OLD.
QString tallyKeyOf(const char* row) {
    return QStringLiteral("%1.scheduled_for >> %2, %1.property_id IS NOT NULL, COALESCE(%1.property_id, '')")
        .arg(QString::fromLatin1(row))
        .arg(OpenReminderTally::kSlotShift);
}

QString countIn(const char* row) {
    // Trigger bodies name their tables unqualified; a temporary trigger finds the temporary table.
    return QStringLiteral(
               "INSERT INTO open_reminder_tally (slot, has_place, place, n) SELECT %1, 1 "
               "WHERE %2.status IN %3 ON CONFLICT (slot, has_place, place) DO UPDATE SET n = n + 1;")
        .arg(tallyKeyOf(row), QString::fromLatin1(row), QString::fromLatin1(kOpenStatuses));
}

QString countOut(const char* row) {
    const QString r = QString::fromLatin1(row);
    return QStringLiteral("UPDATE open_reminder_tally SET n = n - 1 WHERE %1.status IN %2 AND slot IS "
                          "%1.scheduled_for >> %3 AND has_place = (%1.property_id IS NOT NULL) AND place = "
                          "COALESCE(%1.property_id, '');")
        .arg(r, QString::fromLatin1(kOpenStatuses))
        .arg(OpenReminderTally::kSlotShift);
}

// The tally's table, its state and its triggers, by the names they are looked up by.
const char* const kTallyObjects[] = {"open_reminder_tally", "open_reminder_tally_state",
                                     "open_reminder_tally_insert", "open_reminder_tally_delete",
                                     "open_reminder_tally_update"};

// "(has_place = 0 OR place = ?)" and the like, for the tally's rows.
QString tallyPlaceCondition(const OpenReminderPlaces& places, SqlValues& binds) {
    if (places.every)
        return QStringLiteral("1");
    if (!places.place)
        return QStringLiteral("has_place = 0");
    binds.push_back(*places.place);
    return QStringLiteral("(has_place = 0 OR place = ?)");
}

QString reminderPlaceCondition(const OpenReminderPlaces& places, SqlValues& binds) {
    if (places.every)
        return QStringLiteral("1");
    if (!places.place)
        return QStringLiteral("property_id IS NULL");
    binds.push_back(*places.place);
    return QStringLiteral("(property_id = ? OR property_id IS NULL)");
}

std::int64_t firstInteger(const std::optional<ResultRow>& row) {
    if (!row)
        return 0;
    const auto* n = std::get_if<std::int64_t>(&row->at(0));
    return n ? *n : 0;
}

} // namespace

void OpenReminderTally::ensureFilled() {
    QString names;
    for (const char* name : kTallyObjects)
        names += (names.isEmpty() ? QStringLiteral("'") : QStringLiteral(", '")) + QString::fromLatin1(name) +
                 u'\'';
    const auto present = m_db.selectFirst(
        QStringLiteral("SELECT COUNT(*) FROM temp.sqlite_master WHERE name IN (") + names + u')');
    if (firstInteger(present) == std::int64_t(std::size(kTallyObjects))) {
        // Another program's write since the fill passed the triggers by.
        const auto fresh =
            m_db.selectFirst(QStringLiteral("SELECT (SELECT version FROM temp.open_reminder_tally_state) = "
                                            "(SELECT data_version FROM pragma_data_version())"));
        if (firstInteger(fresh) == 1)
            return;
    }
    for (const char* trigger :
         {"open_reminder_tally_insert", "open_reminder_tally_delete", "open_reminder_tally_update"})
        m_db.execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.") + QString::fromLatin1(trigger));
    m_db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.open_reminder_tally"));
    m_db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.open_reminder_tally_state"));
    // A slot's rows may repeat (a key with a null part): every count sums them.
    m_db.execute(
        QStringLiteral("CREATE TEMP TABLE open_reminder_tally (slot INTEGER, has_place INTEGER, "
                       "place TEXT, n INTEGER NOT NULL DEFAULT 0, UNIQUE (slot, has_place, place))"));
    m_db.execute(QStringLiteral("CREATE TEMP TABLE open_reminder_tally_state (version INTEGER)"));
    fill();
    m_db.execute(QStringLiteral("INSERT INTO temp.open_reminder_tally_state (version) SELECT data_version "
                                "FROM pragma_data_version()"));
    m_db.execute(
        QStringLiteral("CREATE TEMP TRIGGER open_reminder_tally_insert AFTER INSERT ON main.reminders "
                       "BEGIN ") +
        countIn("NEW") + QStringLiteral(" END"));
    m_db.execute(
        QStringLiteral("CREATE TEMP TRIGGER open_reminder_tally_delete AFTER DELETE ON main.reminders "
                       "BEGIN ") +
        countOut("OLD") + QStringLiteral(" END"));
    m_db.execute(QStringLiteral("CREATE TEMP TRIGGER open_reminder_tally_update AFTER UPDATE OF status, "
                                "scheduled_for, property_id ON main.reminders BEGIN ") +
                 countOut("OLD") + countIn("NEW") + QStringLiteral(" END"));
    // A row a REPLACE removes leaves the count too: SQLite runs delete triggers for it only so.
    m_db.execute(QStringLiteral("PRAGMA recursive_triggers = ON"));
}

void OpenReminderTally::fill() {
    // The open reminders in due order from an index that holds their places, counted slot by slot
    // as they come (SQLite would sort them all to group them).
    struct Count {
        std::int64_t slot;
        bool hasPlace;
        std::string place;
        std::int64_t n;
    };
    std::vector<Count> counts;
    std::size_t slotBegin = 0;
    forEachRawRow(m_db,
                  QStringLiteral("SELECT scheduled_for, property_id FROM main.reminders INDEXED BY "
                                 "idx_reminders_open_due_place_kind WHERE status IN ") +
                      QString::fromLatin1(kOpenStatuses),
                  {}, [&](const RawRow& row) {
                      const std::int64_t slot = row.integer(0) >> kSlotShift;
                      const bool hasPlace = !row.isNull(1);
                      const std::string_view place = hasPlace ? row.text(1) : std::string_view();
                      if (counts.empty() || counts.back().slot != slot)
                          slotBegin = counts.size();
                      for (std::size_t i = slotBegin; i < counts.size(); ++i)
                          if (counts[i].hasPlace == hasPlace && counts[i].place == place) {
                              ++counts[i].n;
                              return;
                          }
                      counts.push_back({slot, hasPlace, std::string(place), 1});
                  });
    constexpr std::size_t kRowsAtOnce = 200;
    for (std::size_t first = 0; first < counts.size(); first += kRowsAtOnce) {
        QString values;
        SqlValues binds;
        for (std::size_t i = first; i < std::min(counts.size(), first + kRowsAtOnce); ++i) {
            values += values.isEmpty() ? QStringLiteral("(?, ?, ?, ?)") : QStringLiteral(", (?, ?, ?, ?)");
            binds.insert(binds.end(), {counts[i].slot, std::int64_t{counts[i].hasPlace},
                                       QString::fromStdString(counts[i].place), counts[i].n});
        }
        m_db.execute(
            QStringLiteral("INSERT INTO temp.open_reminder_tally (slot, has_place, place, n) VALUES ") +
                values,
            binds);
    }
}

std::int64_t OpenReminderTally::slots(const OpenReminderPlaces& places,
                                      std::optional<std::int64_t> belowSlot) {
    SqlValues binds;
    QString sql = QStringLiteral("SELECT COALESCE(SUM(n), 0) FROM temp.open_reminder_tally WHERE ") +
                  tallyPlaceCondition(places, binds);
    if (belowSlot) {
        sql += QStringLiteral(" AND slot < ?");
        binds.push_back(*belowSlot);
    }
    return firstInteger(m_db.selectFirst(sql, binds));
}

std::int64_t OpenReminderTally::dueBefore(const OpenReminderPlaces& places, std::int64_t before) {
    const std::int64_t slot = before >> kSlotShift;
    // The whole slots before, then the reminders of the slot `before` falls in, up to it.
    SqlValues binds{slot << kSlotShift, before};
    const auto edge = m_db.selectFirst(
        QStringLiteral("SELECT COUNT(*) FROM reminders INDEXED BY idx_reminders_open_due_place_kind WHERE "
                       "scheduled_for >= ? AND scheduled_for < ? AND status IN ") +
            QString::fromLatin1(kOpenStatuses) + QStringLiteral(" AND ") +
            reminderPlaceCondition(places, binds),
        binds);
    return slots(places, slot) + firstInteger(edge);
}

std::int64_t OpenReminderTally::count(const OpenReminderPlaces& places, std::optional<std::int64_t> from,
                                      std::optional<std::int64_t> before) {
    return m_db.transaction([&] {
        ensureFilled();
        if (from && before && *from >= *before)
            return std::int64_t{0};
        const std::int64_t upTo = before ? dueBefore(places, *before) : slots(places, std::nullopt);
        return from ? upTo - dueBefore(places, *from) : upTo;
    });
}

} // namespace vd
