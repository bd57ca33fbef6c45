#include "shared/history/event_history_screen.h"

#include "shared/history/event_history_model.h"
#include "shared/row_actions/confirm_delete_dialog.h"
#include "shared/row_actions/row_action_menu.h"
#include "shared/snack_bar.h"
#include "support/modal_driver.h"

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QPromise>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vd;

namespace {

struct LoggedEvent {
    QString id;
    QString what;
    QString detail;
    bool editable = true;
};

// The records as a state the test sets, and a future the test answers.
const StateProvider<std::vector<LoggedEvent>>& eventsState() {
    static const StateProvider<std::vector<LoggedEvent>> p(QStringLiteral("testEvents"),
                                                           [](Ref&) { return std::vector<LoggedEvent>{}; });
    return p;
}
QPromise<std::vector<LoggedEvent>>* pending = nullptr;
const FutureProvider<std::vector<LoggedEvent>>& eventsFuture() {
    static const FutureProvider<std::vector<LoggedEvent>> p(QStringLiteral("testEventsFuture"), [](Ref&) {
        pending->start();
        return pending->future();
    });
    return p;
}

class EventHistoryTest : public ::testing::Test {
protected:
    template <class P> std::unique_ptr<EventHistoryScreen> open(const P& provider) {
        auto screen = std::make_unique<EventHistoryScreen>(
            QStringLiteral("Hive events"), provider,
            std::function([this](QWidget*, ConsumerRef&, const LoggedEvent& e) {
                EventHistoryEntry entry{QStringLiteral("hive"), e.what, e.detail,
                                        QStringLiteral("This event will be removed."), [this, id = e.id] {
                                            deleted << id;
                                            return deleteWith ? deleteWith() : QtFuture::makeReadyFuture();
                                        }};
                if (e.editable)
                    entry.onEdit = [this, id = e.id] { edited << id; };
                return entry;
            }),
            QStringLiteral("No events logged yet"), nullptr, &container);
        screen->resize(700, 600);
        screen->show();
        container.flush();
        return screen;
    }
    QWidget* shown(EventHistoryScreen& s) const { return s.findChild<QStackedWidget*>()->currentWidget(); }
    RowActionMenu* menuOf(EventHistoryScreen& s, int row) const {
        QWidget* holder = s.list()->indexWidget(s.model()->index(row));
        return holder ? holder->findChild<RowActionMenu*>() : nullptr;
    }

    ProviderContainer container;
    QStringList deleted;
    QStringList edited;
    std::function<QFuture<void>()> deleteWith; // none: every delete succeeds
};

TEST_F(EventHistoryTest, LoadingErrorAndEmptyStates) {
    QPromise<std::vector<LoggedEvent>> promise;
    pending = &promise;
    auto screen = open(eventsFuture());
    EXPECT_EQ(shown(*screen)->objectName(), "eventHistoryLoading");
    EXPECT_EQ(screen->title(), "Hive events");
    promise.setException(std::make_exception_ptr(std::runtime_error("disk I/O error")));
    promise.finish();
    container.flush();
    QCoreApplication::processEvents();
    container.flush();
    EXPECT_EQ(shown(*screen)->objectName(), "eventHistoryError");
    EXPECT_FALSE(static_cast<QLabel*>(shown(*screen))->text().isEmpty());

    auto empty = open(eventsState());
    EXPECT_EQ(shown(*empty)->objectName(), "eventHistoryEmpty");
    EXPECT_EQ(static_cast<QLabel*>(shown(*empty))->text(), "No events logged yet");
    pending = nullptr;
}

TEST_F(EventHistoryTest, RowsFollowTheRecordsAndKnowTheirLayout) {
    container.notifier(eventsState())
        .setState({{"a", "Inspection", "Calm colony"}, {"b", "Feeding", "2:1 syrup\n1 gal", false}});
    auto screen = open(eventsState());
    ASSERT_EQ(screen->model()->rowCount(), 2);
    EXPECT_FALSE(screen->model()->index(0).data(EventHistoryModel::ThreeLineRole).toBool());
    EXPECT_TRUE(screen->model()->index(1).data(EventHistoryModel::ThreeLineRole).toBool());
    EXPECT_GT(screen->list()->sizeHintForIndex(screen->model()->index(1)).height(), 0);

    // An entry without an edit action offers Delete alone.
    ASSERT_TRUE(menuOf(*screen, 0) && menuOf(*screen, 1));
    EXPECT_TRUE(menuOf(*screen, 0)->editAction());
    EXPECT_FALSE(menuOf(*screen, 1)->editAction());
    menuOf(*screen, 0)->editAction()->trigger();
    EXPECT_EQ(edited, QStringList{"a"});

    container.notifier(eventsState()).setState({{"b", "Feeding", "2:1 syrup\n1 gal", false}});
    container.flush();
    EXPECT_EQ(screen->model()->rowCount(), 1);
    EXPECT_EQ(screen->model()->index(0).data().toString(), "Feeding");
}

TEST_F(EventHistoryTest, DeleteRunsOnlyAfterConfirmation) {
    container.notifier(eventsState()).setState({{"a", "Inspection", "Calm colony"}});
    auto screen = open(eventsState());
    QString message;
    {
        test::ModalDriver cancel([&](QWidget* modal) {
            message = modal->findChild<QLabel*>("dialogMessage")
                          ? modal->findChild<QLabel*>("dialogMessage")->text()
                          : QString();
            static_cast<ConfirmDeleteDialog*>(modal)->cancelButton()->click();
        });
        screen->requestDelete(0);
        EXPECT_TRUE(cancel.fired());
    }
    EXPECT_TRUE(deleted.isEmpty());
    EXPECT_EQ(message, "This event will be removed.");
    test::ModalDriver confirm(
        [](QWidget* modal) { static_cast<ConfirmDeleteDialog*>(modal)->deleteButton()->click(); });
    screen->requestDelete(0);
    EXPECT_TRUE(confirm.fired());
    EXPECT_EQ(deleted, QStringList{"a"});
    EXPECT_EQ(screen->model()->rowCount(), 1) << "the screen removes nothing itself";
}

TEST_F(EventHistoryTest, AFailedDeleteKeepsTheRowAndSaysSo) {
    QWidget host;
    host.resize(700, 600);
    SnackBarMessenger messenger(&host);
    SnackBarMessenger::setRoot(&messenger);
    container.notifier(eventsState()).setState({{"a", "Inspection", "Calm colony"}});
    auto screen = open(eventsState());
    const auto snack = [&] { return messenger.current() ? messenger.current()->text() : QString(); };
    const auto confirmedDelete = [&] {
        test::ModalDriver confirm(
            [](QWidget* modal) { static_cast<ConfirmDeleteDialog*>(modal)->deleteButton()->click(); });
        screen->requestDelete(0);
        EXPECT_TRUE(confirm.fired());
    };

    // The write fails later, or at once by throwing: either way the user hears of it.
    const std::vector<std::function<QFuture<void>()>> failures{
        [] {
            return QtFuture::makeExceptionalFuture(
                std::make_exception_ptr(std::runtime_error("disk I/O error")));
        },
        []() -> QFuture<void> { throw std::runtime_error("database is locked"); },
    };
    for (const auto& failure : failures) {
        messenger.removeCurrent();
        deleteWith = failure;
        confirmedDelete();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }, 2000));
        EXPECT_EQ(snack(), "Couldn't delete this entry. Please try again.");
        EXPECT_EQ(screen->model()->rowCount(), 1);
    }

    // A delete that works says nothing.
    messenger.removeCurrent();
    deleteWith = nullptr;
    confirmedDelete();
    QCoreApplication::processEvents();
    EXPECT_TRUE(snack().isEmpty());
    SnackBarMessenger::setRoot(nullptr);
}

} // namespace
