#pragma once

// The Tasks screen on a real database file in a real window, with desktop notifications recorded
// by a fake plug-in, and helpers that drive tiles the way a person does (the menu button, the menu
// entry, the dialog's buttons).
#include "data/services/notifications/notification_service.h"
#include "features/tasks/reminder_list_model.h"
#include "features/tasks/reminder_tile_delegate.h"
#include "features/tasks/reminders_list_page.h"
#include "features/tasks/reminders_screen.h"
#include "features/tasks/task_list_view.h"
#include "platform/clock.h"
#include "shared/in_window_dialog.h"
#include "support/fake_plugins.h"
#include "support/fresh_notification_service.h"
#include "support/plant_screen_fixture.h"
#include "support/reminder_rows.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace vd::test {

class TasksScreenTest : public PlantScreenTest {
protected:
    // Tomorrow is 21 May 2026; the tests run in Europe/Berlin.
    static inline const QDateTime kNow = QDateTime(QDate(2026, 5, 20), QTime(10, 0));

    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
    }

    RemindersScreen* openTasks(std::optional<QString> payload = std::nullopt, bool autoOpen = false) {
        auto* page = new Page(QStringLiteral("Tasks"));
        screen = new RemindersScreen(std::move(payload), autoOpen, container.get());
        page->setBody(screen);
        navigator->push(page);
        pump();
        return screen;
    }

    void add(const ReminderSpec& spec) { addReminder(db(), spec); }
    ReminderStatus statusOf(const QString& id) { return reminder(db(), id)->status; }

    static QStringList idsIn(const std::vector<Reminder>& reminders) {
        QStringList ids;
        for (const auto& r : reminders)
            ids << r.id;
        return ids;
    }
    static QStringList idsIn(const ReminderListModel* model) { return idsIn(model->reminders()); }

    // Clicks the tile's menu button and returns the menu that opened.
    QMenu* openTileMenu(TaskListView* view, const QString& reminderId) {
        auto* model = view->tileModel();
        const QModelIndex index = model->index(model->rowOf(reminderId));
        EXPECT_TRUE(index.isValid()) << reminderId.toStdString();
        if (!index.isValid())
            return nullptr;
        view->scrollTo(index);
        const auto tile = view->tileDelegate()->layoutFor(view->visualRect(index), index);
        EXPECT_FALSE(tile.menu.isEmpty()) << "no menu button on " << reminderId.toStdString();
        clickAt(view->viewport(), tile.menu.center());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(w);
                menu && menu->objectName() == QLatin1String("tileMenu") && menu->isVisible())
                return menu;
        return nullptr;
    }
    QStringList menuEntries(TaskListView* view, const QString& reminderId) {
        QStringList names;
        if (QMenu* menu = openTileMenu(view, reminderId)) {
            for (QAction* a : menu->actions())
                names << a->objectName();
            menu->close();
        }
        return names;
    }
    void choose(TaskListView* view, const QString& reminderId, const char* entry) {
        QMenu* menu = openTileMenu(view, reminderId);
        ASSERT_TRUE(menu);
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(entry));
        ASSERT_TRUE(action) << entry;
        menu->close();
        action->trigger();
        pump();
    }
    void choose(const QString& reminderId, const char* entry) {
        choose(screen->activePage()->view(), reminderId, entry);
    }

    // Waits for a modal dialog of that name and clicks its button.
    static bool clickInDialog(const char* dialogName, const char* buttonName) {
        for (int i = 0; i < 200; ++i) {
            QWidget* modal = activeModal();
            if (modal && modal->objectName() == QLatin1String(dialogName)) {
                auto* button = modal->findChild<QPushButton*>(QString::fromLatin1(buttonName));
                if (!button)
                    return false;
                button->click();
                return true;
            }
            QTest::qWait(5);
        }
        return false;
    }

    QPushButton* snackAction(const QString& label) const {
        if (!messenger->current())
            return nullptr;
        for (auto* b : messenger->current()->findChildren<QPushButton*>())
            if (b->text() == label)
                return b;
        return nullptr;
    }

    // Lets awaited pages and dialogs open and coroutines resume.
    void settleAll() {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(1);
            pump();
        }
    }

    FakePlatform platform;
    FreshNotificationService notifications;
    ScopedClock clock{kNow};
    RemindersScreen* screen = nullptr;
};

} // namespace vd::test
