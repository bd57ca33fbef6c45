#include "data/services/tasks/task_reminder_queries.h"

#include "data/db/garden_database.h"
#include "data/tables/rule_templates_table.h"

#include <algorithm>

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
} // namespace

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
    return int(m_db.reminders().count(kOpenWhere));
}

int TaskReminderQueries::openRemindersDueBefore(const QDateTime& time) {
    const auto rows = m_db.select(QStringLiteral("SELECT COUNT(*) AS c ") + kOpenFrom + kOpenWhere +
                                      QStringLiteral(" AND \"scheduled_for\" < ?"),
                                  {DateTime::toSql(time)});
    return rows.empty() ? 0 : int(rows.front().integer(QStringLiteral("c")));
}

std::vector<Reminder> TaskReminderQueries::finishedReminders(int limit) {
    return m_db.reminders().select(QStringLiteral("\"status\" IN ('completed', 'dismissed')"), {},
                                   QStringLiteral("\"completed_at\" DESC, rowid DESC"), limit);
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
