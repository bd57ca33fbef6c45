/*
 * Decides which actions a reminder offers and carries out the chosen one. The menu is built from
 * the offered actions, and each entry starts a coroutine that asks the task façade for a write or
 * opens a form. The coroutines own copies of their reminders and hold the widget in a QPointer,
 * since it can go while they wait. Failed writes end in the shared report, a log entry and a snack
 * bar.
 */
#include "features/tasks/task_tile_actions.h"

#include "data/services/tasks/public/tasks_api.h"
#include "features/tasks/new_task_screen.h"
#include "features/tasks/reminder_actions.h"
#include "features/tasks/task_texts.h"
#include "features/tasks/task_write.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/awaiting.h"
#include "shared/confirm_async.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/ui_texts.h"

#include <QMenu>

namespace vd {

namespace {

bool isOpen(const Reminder& r) {
    return r.status == ReminderStatus::pending || r.status == ReminderStatus::fired ||
           r.status == ReminderStatus::snoozed;
}

// A null container means the current one. The shared pointer lets a caller keep the façade across
// a wait or in a snack bar's action.
std::shared_ptr<TasksApi> tasksOf(ProviderContainer* container) {
    ProviderContainer* c = container ? container : ProviderContainer::current();
    return c->read(faceProvider<TasksApi>());
}

void showMuteOutcome(const MuteOutcome& outcome, std::shared_ptr<TasksApi> tasks) {
    const auto& texts = AppLocalizations::ofOrTemplate();
    SnackBar bar;
    bar.durationMs = 3000;
    if (outcome.muted()) {
        bar.text = texts.tasksMuted();
        bar.actionLabel = texts.tasksUndo();
        bar.durationMs = 0; // stays until the user acts on it or closes it
        // Read only once `muted()` has said yes, and copied, as the undo can be pressed long after
        // this outcome is gone.
        const QString key = *outcome.suppressionKey;
        // The snack bar's slot runs in the event loop: nothing may escape it.
        bar.onAction = [tasks, key] {
            tryTaskWriteInBackground(QStringLiteral("unmute"), tasks->unmute(key), [](const QString& reason) {
                return AppLocalizations::ofOrTemplate().tasksUnmuteFailed(reason);
            });
        };
    } else {
        // Nothing could be muted: say so rather than promise a quiet season.
        bar.text = texts.tasksCannotMute();
    }
    showSnackBarNow(SnackBarMessenger::root(), bar);
}

} // namespace

std::vector<TileAction> tileActionsFor(const Reminder& reminder) {
    if (!isOpen(reminder))
        return {};
    // The order of the pushes is the menu's order. A user's own task gives done, snooze, edit,
    // dismiss; any other gives done, snooze, dismiss, mute, so edit and mute never appear
    // together.
    std::vector<TileAction> actions{TileAction::done, TileAction::snooze};
    if (isUserTask(reminder))
        actions.push_back(TileAction::edit);
    actions.push_back(TileAction::dismiss);
    if (!isUserTask(reminder))
        actions.push_back(TileAction::mute);
    return actions;
}

QString tileActionLabel(TileAction action) {
    const auto& texts = AppLocalizations::ofOrTemplate();
    switch (action) {
    case TileAction::done:
        return texts.tasksMarkDone();
    case TileAction::snooze:
        return texts.tasksSnooze();
    case TileAction::edit:
        return texts.tasksEdit();
    case TileAction::dismiss:
        return texts.tasksDismiss();
    case TileAction::mute:
        return texts.tasksMute();
    }
    return {};
}

// Left to right, the menu's right edge meets the anchor: with the anchor at x 500 and a width of
// 180, it opens at 320.
void popupTileMenu(QMenu* menu, const QPoint& anchor, Qt::LayoutDirection direction) {
    // A menu is a window of its own and would take the application's direction, not the list's.
    menu->setLayoutDirection(direction);
    // A right-to-left menu already runs rightwards from a point away from the pointer.
    menu->popup(direction == Qt::RightToLeft ? anchor : anchor - QPoint(menu->sizeHint().width(), 0));
}

QMenu* buildTileMenu(QWidget* context, ProviderContainer* container, const Reminder& reminder) {
    auto* menu = new QMenu(context);
    menu->setObjectName(QStringLiteral("tileMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Indexed by the enum's value, so the names must stand in the order of TileAction: edit is 2
    // and finds "tileEdit".
    static constexpr const char* kNames[] = {"tileDone", "tileSnooze", "tileEdit", "tileDismiss", "tileMute"};
    for (TileAction action : tileActionsFor(reminder)) {
        QAction* entry = menu->addAction(tileActionLabel(action));
        entry->setObjectName(QString::fromLatin1(kNames[static_cast<int>(action)]));
        QPointer<QWidget> guard(context);
        // With `context` as receiver the connection ends with the widget; the guard covers the
        // waits once the action runs. The reminder is a copy, so the entry acts on it as it was
        // when the menu was built.
        QObject::connect(entry, &QAction::triggered, context, [guard, container, reminder, action] {
            runTileAction(guard, container, reminder, action);
        });
    }
    return menu;
}

QCoro::Task<> runTileAction(QPointer<QWidget> context, ProviderContainer* container, Reminder reminder,
                            TileAction action) {
    auto tasks = tasksOf(container);
    const QDateTime now = Clock::now();
    const QString id = reminder.id;
    switch (action) {
    case TileAction::done: {
        // The action's own form can write too (a watering, a compost turn).
        Result<bool> worked = false;
        try {
            auto acting = runReminderAction(context, container, reminder);
            worked = co_await acting;
        } catch (...) {
            // A form that failed to open.
            reportTaskWriteFailure(QStringLiteral("action"), std::current_exception(), taskActionFailed);
            co_return;
        }
        if (!worked) {
            reportTaskWriteFailure(QStringLiteral("action"), worked.failure(), taskActionFailed);
            co_return;
        }
        // False without a failure: the action was not carried through, so the reminder is not
        // completed and no message is shown.
        if (!worked.value())
            co_return;
        // Read anew, as a form may have been open for a while: opened at 10:00 and finished at
        // 10:07, the task is completed at 10:07.
        const QDateTime doneAt = Clock::now();
        auto writing =
            tryTaskWriteInBackground(QStringLiteral("done"), tasks->complete({id}, doneAt), taskActionFailed);
        co_await writing;
        co_return;
    }
    case TileAction::snooze: {
        auto writing = tryTaskWriteInBackground(QStringLiteral("snooze"), tasks->snooze(reminder, now),
                                                taskActionFailed);
        co_await writing;
        co_return;
    }
    case TileAction::dismiss: {
        auto writing =
            tryTaskWriteInBackground(QStringLiteral("dismiss"), tasks->dismiss({id}, now), taskActionFailed);
        co_await writing;
        co_return;
    }
    case TileAction::mute: {
        // Awaited here rather than through the shared helper, which answers only yes or no: the
        // outcome carries the key the undo needs.
        auto muting = tasks->mute(reminder, now);
        const Result<MuteOutcome> outcome = co_await muting;
        if (!outcome.ok()) {
            reportTaskWriteFailure(QStringLiteral("mute"), outcome.failure(), taskActionFailed);
            co_return;
        }
        // The mute stands even when the widget is gone; only the message with its undo is left
        // out.
        if (context)
            showMuteOutcome(outcome.value(), tasks);
        co_return;
    }
    case TileAction::edit:
        if (context)
            co_await pushAndWait(context, new NewTaskScreen(reminder, container));
        co_return;
    }
}

QCoro::Task<> dismissAllOverdue(QPointer<QWidget> context, ProviderContainer* container,
                                std::vector<Reminder> overdue) {
    if (overdue.empty() || !context)
        co_return;
    const auto& texts = AppLocalizations::ofOrTemplate();
    const int count = int(overdue.size());
    auto asking = askToConfirm(context, texts.tasksDismissAllTitle(), texts.tasksDismissAllBody(count),
                               texts.tasksDismissAll(), texts.tasksCancel(), "dismissAllDialog", "danger");
    const bool yes = co_await asking;
    // Checked again, as the widget may have gone while the dialog was open; then nothing is
    // dismissed, even after a yes.
    if (!yes || !context)
        co_return;
    QStringList ids;
    for (const auto& r : overdue)
        ids << r.id;
    auto tasks = tasksOf(container);
    const QDateTime now = Clock::now();
    auto writing = tryTaskWriteInBackground(
        QStringLiteral("dismiss all overdue"), tasks->dismiss(ids, now),
        [](const QString& reason) { return AppLocalizations::ofOrTemplate().tasksDismissAllFailed(reason); });
    const bool dismissed = co_await writing;
    // A failed write has already been reported by the helper, so only success speaks here. The
    // count is the length of the list handed in.
    if (dismissed && context)
        showSnackBarNow(SnackBarMessenger::root(), texts.tasksDismissedCount(count));
}

} // namespace vd
