/*
 * Shows the form for a new or existing task, lets the user choose its deadline and writes it
 * through TasksApi. The deadline lives in m_scheduledFor, not in a widget; setScheduledFor changes
 * it and showDeadline redraws the button and the warning from it. Picking runs two dialogs in turn
 * as a coroutine, so the form may be gone when an answer comes. Saving is asynchronous too:
 * m_saving holds off a second write until the first has failed, and a success closes the page.
 */
#include "features/tasks/new_task_screen.h"

#include "data/helpers/crash_log.h"
#include "data/helpers/exception_text.h"
#include "data/services/tasks/public/tasks_api.h"
#include "features/tasks/task_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/awaiting.h"
#include "shared/buttons.h"
#include "shared/dialog_layout.h"
#include "shared/icons.h"
#include "shared/in_window_dialog.h"
#include "shared/progress_ring.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/style_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vd {

namespace {
// Shared by the field's limit and the counter, so the two agree.
constexpr int kTitleMax = 100;
// One day: the calendar reaches back to yesterday.
constexpr qint64 kPickBackSeconds = 86'400;
constexpr qint64 kPickAheadSeconds = 157'680'000; // 1825 days

// Gives the chosen day, or none when the dialog ended in any way but accepted.
QCoro::Task<std::optional<QDate>> pickDueDate(QWidget* parent, QDate initial, QDate first, QDate last) {
    const auto& texts = AppLocalizations::ofOrTemplate();
    auto* dialog = new InWindowDialog(parent);
    dialog->setObjectName(QStringLiteral("newTaskDatePicker"));
    auto* layout = messageDialogLayout(dialog, texts.newTaskPickDate());
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(QStringLiteral("newTaskCalendar"));
    calendar->setDateRange(first, last);
    // The deadline of an old task can lie before the allowed range. With a task due three days ago
    // and a range that starts yesterday, the calendar opens on yesterday.
    calendar->setSelectedDate(std::clamp(initial, first, last));
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    layout->addWidget(calendar);
    auto* cancel = dialogButton(texts.tasksCancel(), "text", "newTaskDateCancel", dialog);
    auto* ok = dialogButton(texts.newTaskOk(), "filled", "newTaskDateOk", dialog);
    layout->addLayout(dialogButtonRow({cancel, ok}));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    // Double-clicking a day or pressing Enter on it accepts at once, without the OK button.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    QDate chosen;
    // The day is read at the moment of acceptance, so nothing after the wait touches the calendar.
    // Capturing chosen by reference works because it sits in the coroutine's frame, which stays in
    // place while suspended.
    QObject::connect(dialog, &QDialog::accepted, dialog,
                     [&chosen, calendar] { chosen = calendar->selectedDate(); });
    if (co_await execAsync(dialog) != QDialog::Accepted)
        co_return std::nullopt;
    co_return chosen;
}

// Works like pickDueDate, but the caller treats none differently: a skipped time does not drop the
// chosen day.
QCoro::Task<std::optional<QTime>> pickTime(QWidget* parent, QTime initial) {
    const auto& texts = AppLocalizations::ofOrTemplate();
    auto* dialog = new InWindowDialog(parent);
    dialog->setObjectName(QStringLiteral("newTaskTimePicker"));
    auto* layout = messageDialogLayout(dialog, texts.newTaskPickTime());
    auto* edit = new QTimeEdit(initial, dialog);
    edit->setObjectName(QStringLiteral("newTaskTime"));
    // The deadline button's own format (DateFormats' time of day, "3:00 AM"): the widget's locale
    // is often C, which would show "03:00:00" beside it.
    edit->setDisplayFormat(QStringLiteral("h:mm AP"));
    edit->setMinimumHeight(40);
    edit->setFont(typeFont(TypeRole::titleLarge));
    layout->addWidget(edit);
    auto* cancel = dialogButton(texts.tasksCancel(), "text", "newTaskTimeCancel", dialog);
    auto* ok = dialogButton(texts.newTaskOk(), "filled", "newTaskTimeOk", dialog);
    layout->addLayout(dialogButtonRow({cancel, ok}));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QTime chosen;
    QObject::connect(dialog, &QDialog::accepted, dialog, [&chosen, edit] { chosen = edit->time(); });
    if (co_await execAsync(dialog) != QDialog::Accepted)
        co_return std::nullopt;
    co_return chosen;
}
} // namespace

QDateTime NewTaskScreen::defaultDeadline(const QDateTime& now) {
    const QDateTime t = now.toLocalTime().addSecs(3600);
    // Rounds up to a multiple of 15 and leaves exact quarters alone: 7 gives 21 / 15 = 1, so 15;
    // 30 gives 44 / 15 = 2, so 30; 50 gives 64 / 15 = 4, so 60.
    const int minute = (t.time().minute() + 14) / 15 * 15;
    // A minute of 60 carries into the hour. At 22:50 the hour added gives 23:50, the minutes round
    // to 60 and the hour becomes 24, which QTime does not accept; the return below makes that
    // 00:00 of the next day.
    const int hour = t.time().hour() + (minute == 60 ? 1 : 0);
    // 24:00 is midnight at the start of the next day.
    return hour == 24 ? QDateTime(t.date().addDays(1), QTime(0, 0))
                      : QDateTime(t.date(), QTime(hour, minute % 60));
}

// Builds the widgets first, then fills them from the reminder or the defaults, then connects them.
// The filling has to come before showDeadline, which reads m_scheduledFor. Without a container
// given, the current one is kept for save.
NewTaskScreen::NewTaskScreen(std::optional<Reminder> reminder, ProviderContainer* container, QWidget* parent)
    : Page({}, parent)
    , m_reminder(std::move(reminder))
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("newTaskScreen"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    setTitle(isEdit() ? texts.newTaskEditTitle() : texts.newTaskTitle());
    m_save = kitButton(ButtonRole::text, texts.quickLogSave(), this, {}, QStringLiteral("newTaskSave"));
    addAction(m_save);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget(scroll);
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(holder);
    content->setMaximumWidth(640);
    centre->addWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(spacing::xl, spacing::l, spacing::xl, spacing::xl);
    column->setSpacing(spacing::s);

    auto* titleLabel = new QLabel(texts.newTaskTitleLabel(), content);
    titleLabel->setFont(typeFont(TypeRole::labelLarge));
    m_title = new QLineEdit(content);
    m_title->setObjectName(QStringLiteral("newTaskTitleField"));
    m_title->setPlaceholderText(texts.newTaskTitleHint());
    m_title->setMaxLength(kTitleMax);
    m_title->setMinimumHeight(40);
    titleLabel->setBuddy(m_title);
    m_titleCounter = new QLabel(content);
    m_titleCounter->setObjectName(QStringLiteral("newTaskTitleCounter"));
    m_titleCounter->setFont(typeFont(TypeRole::bodySmall));
    m_titleCounter->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    setLabelColor(m_titleCounter, s.onSurfaceVariant);

    auto* notesLabel = new QLabel(texts.newTaskNotesLabel(), content);
    notesLabel->setFont(typeFont(TypeRole::labelLarge));
    m_notes = new QPlainTextEdit(content);
    m_notes->setObjectName(QStringLiteral("newTaskNotesField"));
    m_notes->setPlaceholderText(texts.newTaskNotesHint());
    // Tab moves on to the next control instead of typing a tab into the notes.
    m_notes->setTabChangesFocus(true);
    // Height follows the font, from two to four lines plus 16 pixels: a line spacing of 17 gives
    // 50 to 84. Longer notes scroll inside the field.
    const int line = QFontMetrics(m_notes->font()).lineSpacing();
    m_notes->setMinimumHeight(2 * line + 16);
    m_notes->setMaximumHeight(4 * line + 16);
    notesLabel->setBuddy(m_notes);

    m_due = new QPushButton(content);
    m_due->setObjectName(QStringLiteral("newTaskDue"));
    setStyleRole(m_due, StyleRole::outlined);
    m_due->setIcon(Icons::icon(QStringLiteral("calendar_today"), 18, s.primary));
    m_due->setCursor(Qt::PointingHandCursor);
    m_pastWarning = new QLabel(texts.newTaskPastWarning(), content);
    m_pastWarning->setObjectName(QStringLiteral("newTaskPastWarning"));
    m_pastWarning->setWordWrap(true);
    QFont warning = typeFont(TypeRole::bodySmall);
    warning.setItalic(true);
    m_pastWarning->setFont(warning);
    setLabelColor(m_pastWarning, s.error);
    m_progress = new ProgressRing(content, 28, 3);
    m_progress->hide();

    column->addWidget(titleLabel);
    column->addWidget(m_title);
    column->addWidget(m_titleCounter);
    column->addSpacing(spacing::s);
    column->addWidget(notesLabel);
    column->addWidget(m_notes);
    column->addSpacing(spacing::m);
    auto* dueRow = new QHBoxLayout;
    dueRow->addWidget(m_due);
    dueRow->addStretch(1);
    column->addLayout(dueRow);
    column->addWidget(m_pastWarning);
    column->addWidget(m_progress, 0, Qt::AlignHCenter);
    column->addStretch(1);
    scroll->setWidget(holder);
    setBody(scroll);

    m_title->setText(m_reminder ? m_reminder->title : QString());
    m_notes->setPlainText(m_reminder ? m_reminder->body.value_or(QString()) : QString());
    // The deadline is held in local time for both cases, as the button and the pickers show it
    // that way.
    m_scheduledFor = m_reminder ? m_reminder->scheduledFor.toLocalTime() : defaultDeadline(Clock::now());
    // Numbers in texts do not change with the language.
    auto counter = [this] {
        m_titleCounter->setText(QString::number(m_title->text().size()) + u'/' + QString::number(kTitleMax));
    };
    // Called once by hand, because the title was set before the signal was connected.
    counter();
    connect(m_title, &QLineEdit::textChanged, this, counter);
    // Enter in the title goes on to the notes; it does not save.
    connect(m_title, &QLineEdit::returnPressed, m_notes, qOverload<>(&QWidget::setFocus));
    connect(m_due, &QPushButton::clicked, this, [this] { pickDateTime(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    showDeadline();
    m_title->setFocus();
}

void NewTaskScreen::setScheduledFor(const QDateTime& when) {
    m_scheduledFor = when;
    showDeadline();
}

// Must run after each change of m_scheduledFor. The warning compares with the clock at this moment
// and is not refreshed as time passes; it informs the user, and save does not refuse a past
// deadline.
void NewTaskScreen::showDeadline() {
    const auto& texts = AppLocalizations::ofOrTemplate();
    m_due->setText(texts.newTaskDue(
        DateFormats::formatWithTime(m_scheduledFor.toLocalTime(), DateFormats::Skeleton::yMMMEd)));
    m_pastWarning->setVisible(m_scheduledFor < Clock::now());
}

// Changes the deadline only at the end: cancelling the calendar leaves the old one untouched, and
// the second dialog opens only once a day was chosen.
QCoro::Task<> NewTaskScreen::pickDateTime() {
    // The page can be closed while either dialog is open, so members may be used after a wait only
    // once this pointer has been checked.
    QPointer<NewTaskScreen> self(this);
    const QDateTime now = Clock::now().toLocalTime();
    const auto day =
        co_await pickDueDate(this, m_scheduledFor.toLocalTime().date(), now.addSecs(-kPickBackSeconds).date(),
                             now.addSecs(kPickAheadSeconds).date());
    if (!day || !self)
        co_return;
    const auto time = co_await pickTime(this, m_scheduledFor.toLocalTime().time());
    if (!self)
        co_return;
    // Rebuilding the time from hour and minute drops any seconds, which the picker does not show:
    // 15:20:42 becomes 15:20.
    setScheduledFor(QDateTime(*day, time ? QTime(time->hour(), time->minute()) : QTime(9, 0)));
}

// The answer says whether a write was started, not whether it succeeded; the outcome arrives later
// in one of the two handlers below.
bool NewTaskScreen::save() {
    if (m_saving)
        return false; // the write asked for is still running
    const auto& texts = AppLocalizations::ofOrTemplate();
    const QString title = m_title->text().trimmed();
    if (title.isEmpty()) {
        showSnackBarNow(SnackBarMessenger::root(), texts.newTaskNeedsTitle());
        m_title->setFocus();
        return false;
    }
    // Set before the request goes out, so that a second call, by button or from code, is turned
    // away while this one runs.
    m_saving = true;
    m_save->setEnabled(false);
    m_progress->show();
    const QString notes = m_notes->toPlainText().trimmed();
    // No reminder id means a new task; an id means the existing one is edited. Blank notes are
    // passed as no body at all, not as an empty string.
    const UserTaskDraft draft{.reminderId = m_reminder ? std::optional(m_reminder->id) : std::nullopt,
                              .title = title,
                              .body = notes.isEmpty() ? std::nullopt : std::optional(notes),
                              .scheduledFor = m_scheduledFor};
    whenAnswered(
        this, m_container->read(faceProvider<TasksApi>())->saveTask(draft),
        [this](const UserTaskSaved& outcome) {
            // The task itself is saved here, so a failed notification gets a message of its own
            // and the page still closes.
            if (outcome.notificationFailed) {
                SnackBar bar;
                bar.text = AppLocalizations::ofOrTemplate().newTaskNotificationFailed();
                bar.durationMs = 6000;
                showSnackBarNow(SnackBarMessenger::root(), bar);
            }
            // Listeners hear the id before the page starts to close. m_saving stays set and Save
            // disabled on this path, so no second write can slip in.
            Q_EMIT saved(outcome.reminderId);
            closePage(this);
        },
        [this](const Failure& failure) {
            const QString reason = failure.errorText;
            CrashLog::instance().log(QStringLiteral("NewTaskScreen DB save failed"), reason);
            // Undoes the busy state set above, so the user can try again with the fields as they
            // were.
            m_saving = false;
            m_save->setEnabled(true);
            m_progress->hide();
            showSnackBarNow(SnackBarMessenger::root(),
                            AppLocalizations::ofOrTemplate().newTaskCouldNotSave(reason));
        });
    return true;
}

} // namespace vd
