#include "features/tasks/task_tile_actions.h"

#include "data/db/garden_database.h"
#include "data/services/tasks/reminder_status_writes.h"
#include "features/root/app_providers.h"
#include "features/tasks/new_task_screen.h"
#include "features/tasks/reminder_actions.h"
#include "features/tasks/task_texts.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/awaiting.h"
#include "shared/dialog_layout.h"
#include "shared/snack_bar.h"
#include "shared/ui_texts.h"

#include <QDesktopServices>
#include <QDialog>
#include <QVBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

namespace vd {

namespace {

bool isOpen(const Reminder& r) {
    return r.status == ReminderStatus::pending || r.status == ReminderStatus::fired || r.status == ReminderStatus::snoozed;
}

std::shared_ptr<GardenDatabase> databaseOf(ProviderContainer* container) {
    ProviderContainer* c = container ? container : ProviderContainer::current();
    return c->read(databaseProvider);
}

QCoro::Task<bool> confirm(QWidget* parent, const QString& title, const QString& text, const QString& confirmText,
                          const char* name, const char* role = "filled") {
    const auto& texts = AppLocalizations::ofOrTemplate();
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QString::fromLatin1(name));
    auto* layout = messageDialogLayout(dialog, title);
    layout->addWidget(dialogText(text, dialog));
    auto* cancel = dialogButton(texts.tasksCancel(), "text", "confirmCancel", dialog);
    auto* ok = dialogButton(confirmText, role, "confirmAccept", dialog);
    layout->addLayout(dialogButtonRow({cancel, ok}));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    co_return co_await execAsync(dialog) == QDialog::Accepted;
}

void showMuteOutcome(const MuteOutcome& outcome, std::shared_ptr<GardenDatabase> db) {
    const auto& texts = AppLocalizations::ofOrTemplate();
    SnackBar bar;
    bar.durationMs = 3000;
    if (outcome.muted()) {
        bar.text = texts.tasksMuted();
        bar.actionLabel = texts.tasksUndo();
        bar.durationMs = 0; // stays until the user acts on it or closes it
        const QString key = *outcome.suppressionKey;
        bar.onAction = [db, key] { unmuteReminderKey(*db, key); };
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
    static constexpr const char* kNames[] = {"tileDone", "tileSnooze", "tileEdit", "tileDismiss", "tileMute"};
    for (TileAction action : tileActionsFor(reminder)) {
        QAction* entry = menu->addAction(tileActionLabel(action));
        entry->setObjectName(QString::fromLatin1(kNames[static_cast<int>(action)]));
        QPointer<QWidget> guard(context);
        QObject::connect(entry, &QAction::triggered, context, [guard, container, reminder, action] {
            runTileAction(guard, container, reminder, action);
        });
    }
    return menu;
}

QCoro::Task<> runTileAction(QPointer<QWidget> context, ProviderContainer* container, Reminder reminder,
                            TileAction action) {
    auto db = databaseOf(container);
    switch (action) {
    case TileAction::done:
        if (co_await runReminderAction(context, container, reminder))
            completeReminders(*db, {reminder.id}, Clock::now());
        co_return;
    case TileAction::snooze:
        snoozeReminder(*db, reminder, Clock::now());
        co_return;
    case TileAction::dismiss:
        dismissReminders(*db, {reminder.id}, Clock::now());
        co_return;
    case TileAction::mute: {
        const MuteOutcome outcome = muteReminder(*db, reminder, Clock::now());
        if (context)
            showMuteOutcome(outcome, db);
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
    const bool yes = co_await confirm(context, texts.tasksDismissAllTitle(), texts.tasksDismissAllBody(count),
                                      texts.tasksDismissAll(), "dismissAllDialog", "danger");
    if (!yes || !context)
        co_return;
    QStringList ids;
    for (const auto& r : overdue)
        ids << r.id;
    dismissReminders(*databaseOf(container), ids, Clock::now());
    if (context)
        showSnackBarNow(SnackBarMessenger::root(), texts.tasksDismissedCount(count));
}

QCoro::Task<> openReminderLink(QPointer<QWidget> context, QString link) {
    if (!context)
        co_return;
    const auto& texts = AppLocalizations::ofOrTemplate();
    if (!isOpenableLink(link)) {
        showSnackBarNow(SnackBarMessenger::root(), texts.tasksLinkNotOpenable());
        co_return;
    }
    const QUrl url(link, QUrl::StrictMode);
    // The whole address is shown, host first, so a look-alike text cannot hide where it leads.
    const bool yes = co_await confirm(context, texts.tasksOpenLinkTitle(),
                                      texts.tasksOpenLinkBody(url.host(), url.toDisplayString()), texts.tasksOpenLink(),
                                      "openLinkDialog");
    if (yes && context)
        QDesktopServices::openUrl(url);
}

} // namespace vd
