#include "data/services/tasks/task_reminder_queries.h"

#include "data/db/garden_database.h"
#include "data/tables/rule_templates_table.h"

namespace vd {

const QSet<QString>& TaskReminderQueries::listTables() {
    static const QSet<QString> tables{QStringLiteral("reminders")};
    return tables;
}

namespace {
const QString kOpenWhere = QStringLiteral("\"status\" IN ('pending', 'fired', 'snoozed')");
const QString kOpenOrder = QStringLiteral("\"scheduled_for\" ASC, rowid ASC");
} // namespace

std::vector<Reminder> TaskReminderQueries::openReminders(int limit) {
    // Mapped into a list made to size at once: a long list grown row by row is moved several times.
    const auto rows = m_db.reminders().selectRows(kOpenWhere, {}, kOpenOrder, limit);
    std::vector<Reminder> out;
    out.reserve(rows.size());
    for (const auto& row : rows)
        out.push_back(Reminder::fromResult(row));
    return out;
}

int TaskReminderQueries::openReminderCount() {
    return int(m_db.reminders().count(kOpenWhere));
}

int TaskReminderQueries::openRemindersDueBefore(const QDateTime& time) {
    return int(m_db.reminders().count(kOpenWhere + QStringLiteral(" AND \"scheduled_for\" < ?"),
                                      {DateTime::toSql(time)}));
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
