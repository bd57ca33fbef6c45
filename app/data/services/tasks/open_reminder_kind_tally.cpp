#include "data/services/tasks/open_reminder_kind_tally.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/db/row_tally.h"
#include "data/services/tasks/public/user_task_draft.h"

#include <string>
#include <vector>

namespace vd {

namespace {

const char* const kOpenStatuses = "('pending', 'fired', 'snoozed')";

// The kind the notes of a reminder called %1 tell (a row of the table itself when %1 is empty).
QString notesKindOf(const QString& row) {
    const QString notes = row.isEmpty() ? QStringLiteral("notes") : row + QStringLiteral(".notes");
    const QString user = QString::fromLatin1(kUserTaskNotes).replace(u'\'', QStringLiteral("''"));
    return QStringLiteral(
               "(CASE WHEN substr(%1, 1, 9) = '[compost-' THEN 1 WHEN %1 = '%2' THEN 2 ELSE 0 END)")
        .arg(notes, user);
}

// The open reminders in due order from an index that holds their kinds, counted due time by due
// time as they come (SQLite would sort them all to group them).
void fillOpenReminderKindTally(GardenDatabase& db) {
    struct Count {
        std::int64_t due;
        bool hasType;
        std::string type;
        std::int64_t kind;
        std::int64_t n;
        std::int64_t first;
    };
    std::vector<Count> counts;
    std::size_t dueBegin = 0;
    // The notes' kind told here rather than by the statement: its CASE costs more than the walk.
    const std::string_view user(kUserTaskNotes);
    forEachRawRow(
        db,
        QStringLiteral("SELECT scheduled_for, rowid, target_type, notes FROM main.reminders INDEXED BY "
                       "idx_reminders_open_due_place_kind WHERE status IN ") +
            QString::fromLatin1(kOpenStatuses),
        {}, [&](const RawRow& row) {
            const std::int64_t due = row.integer(0);
            const std::int64_t rowid = row.integer(1);
            const bool hasType = !row.isNull(2);
            const std::string_view type = hasType ? row.text(2) : std::string_view();
            const std::string_view notes = row.text(3);
            const std::int64_t kind = notes.starts_with("[compost-") ? 1 : notes == user ? 2 : 0;
            if (counts.empty() || counts.back().due != due)
                dueBegin = counts.size();
            for (std::size_t i = dueBegin; i < counts.size(); ++i)
                if (counts[i].hasType == hasType && counts[i].type == type && counts[i].kind == kind) {
                    ++counts[i].n;
                    counts[i].first = std::min(counts[i].first, rowid);
                    return;
                }
            counts.push_back({due, hasType, std::string(type), kind, 1, rowid});
        });
    constexpr std::size_t kRowsAtOnce = 200;
    for (std::size_t first = 0; first < counts.size(); first += kRowsAtOnce) {
        QString values;
        SqlValues binds;
        for (std::size_t i = first; i < std::min(counts.size(), first + kRowsAtOnce); ++i) {
            values +=
                values.isEmpty() ? QStringLiteral("(?, ?, ?, ?, ?)") : QStringLiteral(", (?, ?, ?, ?, ?)");
            binds.insert(binds.end(),
                         {counts[i].due,
                          counts[i].hasType ? SqlValue(QString::fromStdString(counts[i].type)) : SqlValue(),
                          counts[i].kind, counts[i].n, counts[i].first});
        }
        db.execute(QStringLiteral("INSERT INTO ") + QString::fromLatin1(OpenReminderKindTally::kTable) +
                       QStringLiteral(" (scheduled_for, target_type, notes_kind, n, first) VALUES ") + values,
                   binds);
    }
}

} // namespace

void OpenReminderKindTally::ensure(GardenDatabase& db) {
    static const RowTallyShape shape{
        .name = QStringLiteral("open_reminder_kinds"),
        .table = QStringLiteral("reminders"),
        .keys = {QStringLiteral("scheduled_for"), QStringLiteral("target_type"),
                 QStringLiteral("notes_kind")},
        .keyValues = {QStringLiteral("%1.scheduled_for"), QStringLiteral("%1.target_type"),
                      notesKindOf(QStringLiteral("%1"))},
        .counted = QStringLiteral("%1.status IN ") + QString::fromLatin1(kOpenStatuses),
        .followed = {QStringLiteral("status"), QStringLiteral("scheduled_for"), QStringLiteral("target_type"),
                     QStringLiteral("notes")},
        // The first of a key again through the index of open reminders by due time.
        .firstAgain =
            QStringLiteral("SELECT MIN(rowid) FROM reminders WHERE scheduled_for = %1.scheduled_for AND "
                           "status IN ") +
            QString::fromLatin1(kOpenStatuses) + QStringLiteral(" AND target_type IS %1.target_type AND ") +
            notesKindOf({}) + QStringLiteral(" = ") + notesKindOf(QStringLiteral("%1")),
        .fill = fillOpenReminderKindTally,
        .summed = {},
    };
    ensureRowTally(db, shape);
}

} // namespace vd
