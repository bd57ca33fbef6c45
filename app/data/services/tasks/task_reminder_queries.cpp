#include "data/services/tasks/task_reminder_queries.h"

#include "data/db/garden_database.h"
#include "data/services/tasks/user_task_mutator.h"
#include "data/tables/rule_templates_table.h"

#include <algorithm>
#include <map>

namespace vd {

const QSet<QString>& TaskReminderQueries::listTables() {
    static const QSet<QString> tables{QStringLiteral("reminders")};
    return tables;
}

namespace {
const QString kOpenWhere = QStringLiteral("\"status\" IN ('pending', 'fired', 'snoozed')");
const QString kOpenOrder = QStringLiteral("\"scheduled_for\" ASC, rowid ASC");
const QString kOpenOrderReversed = QStringLiteral("\"scheduled_for\" DESC, rowid DESC");

// The open reminders through the index of open ones: their first rows come in order without
// reading and sorting the whole list (the planner picks the status index unless told).
const QString kOpenFrom = QStringLiteral("FROM \"reminders\" INDEXED BY idx_reminders_open_due WHERE ");

std::vector<Reminder> mapped(const std::vector<ResultRow>& rows) {
    // Mapped into a list made to size at once: a long list grown row by row is moved several times.
    std::vector<Reminder> out;
    out.reserve(rows.size());
    for (const auto& row : rows)
        out.push_back(Reminder::fromResult(row));
    return out;
}
// The rows after `key` in the list's order (earliest due first, or latest first), ties by rowid.
QString afterKey(const ReminderListKey& key, bool latestFirst, SqlValues& binds) {
    binds.insert(binds.end(), {key.due, key.due, key.rowid});
    return latestFirst ? QStringLiteral(" AND scheduled_for <= ? AND (scheduled_for < ? OR rowid < ?)")
                       : QStringLiteral(" AND scheduled_for >= ? AND (scheduled_for > ? OR rowid > ?)");
}

// The rows up to `key` itself in the list's order.
QString upToKey(const ReminderListKey& key, bool latestFirst, SqlValues& binds) {
    binds.insert(binds.end(), {key.due, key.due, key.rowid});
    return latestFirst ? QStringLiteral(" AND scheduled_for >= ? AND (scheduled_for > ? OR rowid >= ?)")
                       : QStringLiteral(" AND scheduled_for <= ? AND (scheduled_for < ? OR rowid <= ?)");
}

OpenReminderWindow windowOf(const std::vector<ResultRow>& rows) {
    OpenReminderWindow window;
    window.reminders.reserve(rows.size());
    window.keys.reserve(rows.size());
    for (const auto& row : rows) {
        window.reminders.push_back(Reminder::fromResult(row));
        window.keys.push_back(
            {row.integer(QStringLiteral("scheduled_for")), row.integer(QStringLiteral("list_rowid"))});
    }
    return window;
}

// The first second of a local day (after a clock change at midnight, the first there is).
std::int64_t dayStart(const QDate& day) {
    return std::int64_t(day.startOfDay().toSecsSinceEpoch());
}

bool spanHolds(const ReminderWindowSpan& span, const ReminderListKey& key, bool latestFirst) {
    const auto before = [latestFirst](const ReminderListKey& a, const ReminderListKey& b) {
        return latestFirst ? b < a : a < b;
    };
    return (!span.after || before(*span.after, key)) && (!span.upTo || !before(*span.upTo, key));
}
} // namespace

OpenReminderWindow TaskReminderQueries::openReminderWindow(const std::optional<ReminderListKey>& after,
                                                           int limit, bool latestFirst) {
    SqlValues binds;
    const QString where = kOpenWhere + (after ? afterKey(*after, latestFirst, binds) : QString());
    const int asked = std::max(0, limit);
    OpenReminderWindow window = windowOf(m_db.select(QStringLiteral("SELECT *, rowid AS list_rowid ") +
                                                         kOpenFrom + where + QStringLiteral(" ORDER BY ") +
                                                         (latestFirst ? kOpenOrderReversed : kOpenOrder) +
                                                         QStringLiteral(" LIMIT ") + QString::number(asked),
                                                     binds));
    window.toEnd = int(window.reminders.size()) < asked;
    return window;
}

OpenReminderWindow TaskReminderQueries::openReminderSpan(const ReminderWindowSpan& span, bool latestFirst) {
    SqlValues binds;
    QString where = kOpenWhere;
    if (span.after)
        where += afterKey(*span.after, latestFirst, binds);
    if (span.upTo)
        where += upToKey(*span.upTo, latestFirst, binds);
    OpenReminderWindow window = windowOf(m_db.select(QStringLiteral("SELECT *, rowid AS list_rowid ") +
                                                         kOpenFrom + where + QStringLiteral(" ORDER BY ") +
                                                         (latestFirst ? kOpenOrderReversed : kOpenOrder),
                                                     binds));
    window.toEnd = !span.upTo;
    return window;
}

OpenReminderWindowsRead TaskReminderQueries::rereadOpenWindows(const std::vector<ReminderWindowSpan>& spans,
                                                               const std::optional<QStringList>& changed,
                                                               const std::vector<int>& held, bool latestFirst,
                                                               const QDateTime& asOf) {
    return m_db.transaction([&] {
        std::vector<bool> touched(spans.size(), !changed.has_value());
        for (const int i : held)
            if (i >= 0 && std::size_t(i) < spans.size())
                touched[std::size_t(i)] = true;
        if (changed && !changed->isEmpty()) {
            // Where the changed reminders stand now: a row may have moved into another window.
            SqlValues binds;
            QString marks;
            for (const QString& id : *changed) {
                marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
                binds.push_back(id);
            }
            for (const auto& row :
                 m_db.select(QStringLiteral("SELECT scheduled_for, rowid FROM reminders WHERE id IN (") +
                                 marks + QStringLiteral(") AND ") + kOpenWhere,
                             binds)) {
                const ReminderListKey key{std::get<std::int64_t>(row.at(0)),
                                          std::get<std::int64_t>(row.at(1))};
                for (std::size_t i = 0; i < spans.size(); ++i)
                    if (spanHolds(spans[i], key, latestFirst)) {
                        touched[i] = true;
                        break;
                    }
            }
        }
        OpenReminderWindowsRead read;
        for (std::size_t i = 0; i < spans.size(); ++i)
            if (touched[i]) {
                read.windows.push_back(int(i));
                read.reads.push_back(openReminderSpan(spans[i], latestFirst));
            }
        read.total = openReminderCount();
        read.overdue = openRemindersDueBefore(asOf);
        read.asOf = asOf;
        return read;
    });
}

std::vector<CalendarDayKinds> TaskReminderQueries::calendarDays(const std::vector<QDate>& days) {
    std::vector<CalendarDayKinds> out;
    if (days.empty())
        return out;
    // Each local day's span in unix seconds, so that a clock change makes a day 23 or 25 hours.
    const std::int64_t origin = dayStart(days.front());
    SqlValues binds;
    QString values;
    for (std::size_t i = 0; i < days.size(); ++i) {
        values += values.isEmpty() ? QStringLiteral("(?, ?, ?)") : QStringLiteral(", (?, ?, ?)");
        binds.insert(binds.end(), {std::int64_t(i), dayStart(days[i]), dayStart(days[i].addDays(1))});
    }
    binds.insert(binds.end(), {QString::fromLatin1(kUserTaskNotes), origin});
    // Per day and kind: how many, and the first in the list's order (seconds from the first day,
    // then rowid, in one number).
    const QString sql =
        QStringLiteral("WITH days(i, start, stop) AS (VALUES ") + values +
        QStringLiteral(") SELECT days.i, r.target_type, CASE WHEN substr(r.notes, 1, 9) = '[compost-' THEN 1 "
                       "WHEN r.notes = ? THEN 2 ELSE 0 END AS notes_kind, COUNT(*), "
                       "MIN((r.scheduled_for - ?) * 4294967296 + r.rowid) AS first_key "
                       "FROM days CROSS JOIN reminders AS r INDEXED BY idx_reminders_open_due "
                       "WHERE r.scheduled_for >= days.start AND r.scheduled_for < days.stop AND r.") +
        kOpenWhere + QStringLiteral(" GROUP BY days.i, r.target_type, notes_kind ORDER BY days.i, first_key");
    for (const auto& row : m_db.select(sql, binds)) {
        const auto i = std::size_t(std::get<std::int64_t>(row.at(0)));
        if (out.empty() || out.back().day != days[i])
            out.push_back({days[i], 0, {}});
        CalendarDayKinds::Kind kind;
        if (const auto* type = std::get_if<QString>(&row.at(1)))
            kind.targetType = enumFromName<EntityType>(*type);
        switch (std::get<std::int64_t>(row.at(2))) {
        case 1:
            kind.notes = QStringLiteral("[compost-");
            break;
        case 2:
            kind.notes = QString::fromLatin1(kUserTaskNotes);
            break;
        default:
            break;
        }
        kind.count = int(std::get<std::int64_t>(row.at(3)));
        out.back().count += kind.count;
        out.back().kinds.push_back(std::move(kind));
    }
    return out;
}

std::vector<Reminder> TaskReminderQueries::openRemindersOn(const QDate& day) {
    return mapped(m_db.select(QStringLiteral("SELECT * ") + kOpenFrom + kOpenWhere +
                                  QStringLiteral(" AND scheduled_for >= ? AND scheduled_for < ? ORDER BY ") +
                                  kOpenOrder,
                              {dayStart(day), dayStart(day.addDays(1))}));
}

std::vector<Reminder> TaskReminderQueries::openReminders(int limit) {
    return mapped(m_db.select(QStringLiteral("SELECT * ") + kOpenFrom + kOpenWhere +
                              QStringLiteral(" ORDER BY ") + kOpenOrder + QStringLiteral(" LIMIT ") +
                              QString::number(limit)));
}

OpenReminderPage TaskReminderQueries::openReminderPage(int limit, bool latestFirst, const QDateTime& asOf) {
    // One transaction: the rows and both counts are of one moment.
    return m_db.transaction([&] {
        OpenReminderPage page;
        page.reminders = mapped(m_db.select(QStringLiteral("SELECT * ") + kOpenFrom + kOpenWhere +
                                            QStringLiteral(" ORDER BY ") +
                                            (latestFirst ? kOpenOrderReversed : kOpenOrder) +
                                            QStringLiteral(" LIMIT ") + QString::number(std::max(0, limit))));
        page.total = openReminderCount();
        page.overdue = openRemindersDueBefore(asOf);
        page.asOf = asOf;
        return page;
    });
}

std::vector<Reminder> TaskReminderQueries::overdueReminders(const QDateTime& time) {
    return mapped(m_db.reminders().selectRows(kOpenWhere + QStringLiteral(" AND \"scheduled_for\" < ?"),
                                              {DateTime::toSql(time)}, kOpenOrder));
}

int TaskReminderQueries::openReminderPosition(const QString& reminderId, bool latestFirst) {
    const auto rows = m_db.select(
        QStringLiteral("SELECT scheduled_for, rowid FROM reminders WHERE id = ? AND ") + kOpenWhere,
        {reminderId});
    if (rows.empty())
        return -1;
    const SqlValue due = rows.front().at(0), rowid = rows.front().at(1);
    // The rows before it in the list's order: due earlier, or due at the same time and made earlier.
    const QString before =
        latestFirst ? QStringLiteral(" AND (scheduled_for > ? OR (scheduled_for = ? AND rowid > ?))")
                    : QStringLiteral(" AND (scheduled_for < ? OR (scheduled_for = ? AND rowid < ?))");
    return int(m_db.reminders().count(kOpenWhere + before, {due, due, rowid}));
}

int TaskReminderQueries::openReminderCount() {
    // Through the index of open ones, the smallest that holds them all.
    const auto rows = m_db.select(QStringLiteral("SELECT COUNT(*) AS c ") + kOpenFrom + kOpenWhere);
    return rows.empty() ? 0 : int(rows.front().integer(QStringLiteral("c")));
}

int TaskReminderQueries::openRemindersDueBefore(const QDateTime& time) {
    const auto rows = m_db.select(QStringLiteral("SELECT COUNT(*) AS c ") + kOpenFrom + kOpenWhere +
                                      QStringLiteral(" AND \"scheduled_for\" < ?"),
                                  {DateTime::toSql(time)});
    return rows.empty() ? 0 : int(rows.front().integer(QStringLiteral("c")));
}

std::vector<Reminder> TaskReminderQueries::finishedReminders(int limit) {
    // Through the index of finished ones, newest first: no sort of every finished reminder.
    return mapped(
        m_db.select(QStringLiteral("SELECT * FROM \"reminders\" INDEXED BY idx_reminders_finished WHERE "
                                   "\"status\" IN ('completed', 'dismissed') ORDER BY \"completed_at\" "
                                   "DESC, rowid DESC LIMIT ") +
                    QString::number(limit)));
}

std::optional<Reminder> TaskReminderQueries::reminderById(const QString& reminderId) {
    return m_db.reminders().findById(reminderId);
}

std::optional<RuleKind> TaskReminderQueries::ruleKindOf(const Reminder& reminder) {
    if (!reminder.ruleTemplateId)
        return std::nullopt;
    if (const auto rule = m_db.ruleTemplates().findById(*reminder.ruleTemplateId))
        return rule->kind;
    return std::nullopt;
}

} // namespace vd
