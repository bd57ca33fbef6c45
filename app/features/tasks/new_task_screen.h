#pragma once

#include "data/services/tasks/public/tasks_api.h"
#include "shared/navigator.h"
#include "shared/page.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vd {

class ProgressRing;
class ProviderContainer;

// A task of the user's own: a title, optional notes and a due time; new, or an edit of one they
// wrote before. Saved as a reminder with the notes "[user]", it shows in the Tasks lists and the
// calendar and is announced like any other reminder.
class NewTaskScreen : public Page {
    Q_OBJECT
public:
    explicit NewTaskScreen(std::optional<Reminder> reminder = std::nullopt,
                           ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // One hour from now rounded up to the next quarter hour.
    static QDateTime defaultDeadline(const QDateTime& now);

    bool isEdit() const { return m_reminder.has_value(); }
    QDateTime scheduledFor() const { return m_scheduledFor; }
    void setScheduledFor(const QDateTime& when);
    // Validates, then writes and brings the notification up to date in the background and closes
    // once that is done; false when it stopped at once (no title, or a save still running). A
    // failed write leaves the form filled and Save enabled again.
    bool save();
    // The date, then the time of day (09:00 when the time is skipped).
    QCoro::Task<> pickDateTime();

Q_SIGNALS:
    void saved(const QString& reminderId);

private:
    void showDeadline();

    std::optional<Reminder> m_reminder;
    ProviderContainer* m_container;
    QDateTime m_scheduledFor;
    bool m_saving = false;
    QLineEdit* m_title;
    QLabel* m_titleCounter;
    QPlainTextEdit* m_notes;
    QPushButton* m_due;
    QLabel* m_pastWarning;
    QPushButton* m_save;
    ProgressRing* m_progress;
};

} // namespace vd
