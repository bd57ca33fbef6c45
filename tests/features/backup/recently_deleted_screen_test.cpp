#include "data/repositories/tombstone_repository.h"
#include "data/tables/deleted_rows_table.h"
#include "features/backup/recently_deleted_screen.h"
#include "shared/error_box.h"
#include "support/modal_driver.h"
#include "support/screen_window_test.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace vd {
namespace {

class RecentlyDeletedTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO flocks (id, name) VALUES ('f1', 'Layers')"));
        db().execute(QStringLiteral("INSERT INTO birds (id, flock_id, name, acquired_date) "
                                    "VALUES ('b1', 'f1', 'Henny', 1700000000)"));
    }
    RecentlyDeletedScreen* open() {
        auto* screen = showRoot(new RecentlyDeletedScreen(m_container.get()));
        EXPECT_TRUE(waitFor([&] {
            return screen->findChild<QWidget*>(QStringLiteral("recentlyDeletedEmpty")) ||
                   screen->findChild<QWidget*>(QStringLiteral("trashItem"));
        }));
        return screen;
    }
    void tombstone(const QString& id, const QString& table, const std::optional<QString>& payload) {
        db().deletedRows().insert(
            DeletedRowsCompanion{.id = id,
                                 .entityTable = table,
                                 .rowId = id + QStringLiteral("-row"),
                                 .deletedAt = QDateTime::currentDateTime().addSecs(-3600),
                                 .deviceId = QStringLiteral("here"),
                                 .payloadJson = payload});
    }
    static QStringList titles(QWidget* screen) {
        QStringList lines;
        for (auto* item : screen->findChildren<QWidget*>(QStringLiteral("trashItem")))
            lines << item->findChild<QLabel*>(QStringLiteral("tileTitle"))->text();
        return lines;
    }
    static bool banner(QWidget* screen) {
        return screen->findChild<QLabel*>(QStringLiteral("recentlyDeletedBanner")) != nullptr;
    }
    static void tapTitled(QWidget* screen, const QString& title) {
        for (auto* item : screen->findChildren<QWidget*>(QStringLiteral("trashItem")))
            if (item->findChild<QLabel*>(QStringLiteral("tileTitle"))->text() == title)
                item->findChild<QPushButton*>(QStringLiteral("trashTile"))->click();
    }
    int tombstones() { return static_cast<int>(db().tableNamed(QStringLiteral("deleted_rows"))->count()); }
    int rows(const char* table, const char* id) {
        return static_cast<int>(db().select(QStringLiteral("SELECT id FROM ") + QLatin1String(table) +
                                                QStringLiteral(" WHERE id = ?"),
                                            {QString::fromLatin1(id)})
                                    .size());
    }
};

// Tombstones without a payload and those of other tables never show: with only those, the
// empty state shows, without the banner.
TEST_F(RecentlyDeletedTest, OnlyPlantAndAnimalRowsWithAPayloadAreListed) {
    tombstone(QStringLiteral("t1"), QStringLiteral("birds"), std::nullopt);
    tombstone(QStringLiteral("t2"), QStringLiteral("reminders"), QStringLiteral("{\"id\":\"r\"}"));
    tombstone(QStringLiteral("t3"), QStringLiteral("soil_tests"), QStringLiteral("{\"id\":\"s\"}"));
    auto* screen = open();
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("recentlyDeletedEmpty")));
    EXPECT_FALSE(banner(screen));

    // A payload that is no object still lists, under the type label alone.
    tombstone(QStringLiteral("t4"), QStringLiteral("hives"), QStringLiteral("[1, 2]"));
    ASSERT_TRUE(TombstoneRepository(db()).deleteAndRecord(QStringLiteral("birds"), QStringLiteral("b1")));
    ASSERT_TRUE(waitFor([&] { return titles(screen).size() == 2; }));
    EXPECT_TRUE(banner(screen));
    EXPECT_EQ(titles(screen).value(1), QStringLiteral("Hive"));
    EXPECT_TRUE(titles(screen).value(0).startsWith(QStringLiteral("Bird")))
        << titles(screen).value(0).toStdString();
    EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("recentlyDeletedEmpty")));
}

// Restoring with a tap: back in its table; a row back already is not inserted twice; a payload
// that is no object cannot be; a parent row gone fails and changes nothing.
TEST_F(RecentlyDeletedTest, RestoringTellsWhatHappened) {
    TombstoneRepository graves(db());
    ASSERT_TRUE(graves.deleteAndRecord(QStringLiteral("birds"), QStringLiteral("b1")));
    auto* screen = open();
    const QString bird = titles(screen).value(0);
    tapTitled(screen, bird);
    ASSERT_TRUE(waitFor([&] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), QStringLiteral("Restored."));
    EXPECT_EQ(rows("birds", "b1"), 1);
    EXPECT_EQ(tombstones(), 0);
    ASSERT_TRUE(waitFor([&] { return screen->findChild<QWidget*>(QStringLiteral("recentlyDeletedEmpty")); }));

    // Back already (brought back by a sync): only the tombstone goes.
    const auto payload =
        db().selectFirst(QStringLiteral("SELECT * FROM birds WHERE id = 'b1'"))->toStoredMap().dump();
    db().deletedRows().insert(DeletedRowsCompanion{.id = QStringLiteral("t-back"),
                                                   .entityTable = QStringLiteral("birds"),
                                                   .rowId = QStringLiteral("b1"),
                                                   .deletedAt = QDateTime::currentDateTime(),
                                                   .deviceId = QStringLiteral("peer"),
                                                   .payloadJson = QString::fromStdString(payload)});
    ASSERT_TRUE(waitFor([&] { return titles(screen).size() == 1; }));
    m_messenger->removeCurrent();
    tapTitled(screen, titles(screen).value(0));
    ASSERT_TRUE(waitFor([&] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), QStringLiteral("Already restored."));
    EXPECT_EQ(rows("birds", "b1"), 1);
    EXPECT_EQ(tombstones(), 0);

    // Not an object.
    tombstone(QStringLiteral("t-list"), QStringLiteral("hives"), QStringLiteral("[1, 2]"));
    ASSERT_TRUE(waitFor([&] { return titles(screen) == QStringList{QStringLiteral("Hive")}; }));
    m_messenger->removeCurrent();
    tapTitled(screen, QStringLiteral("Hive"));
    ASSERT_TRUE(waitFor([&] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), QStringLiteral("Could not restore this item."));
    db().execute(QStringLiteral("DELETE FROM deleted_rows"));

    // The bird's flock went after it.
    ASSERT_TRUE(graves.deleteAndRecord(QStringLiteral("birds"), QStringLiteral("b1")));
    ASSERT_TRUE(graves.deleteAndRecord(QStringLiteral("flocks"), QStringLiteral("f1")));
    ASSERT_TRUE(waitFor([&] { return titles(screen).size() == 2; }));
    const auto before = db().select(QStringLiteral("SELECT id, row_id FROM deleted_rows ORDER BY id")).size();
    m_messenger->removeCurrent();
    tapTitled(screen, bird);
    ASSERT_TRUE(waitFor([&] { return !snackText().isEmpty(); }));
    EXPECT_TRUE(snackText().startsWith(QStringLiteral("Could not restore: "))) << snackText().toStdString();
    EXPECT_EQ(rows("birds", "b1"), 0);
    EXPECT_EQ(db().select(QStringLiteral("SELECT id, row_id FROM deleted_rows ORDER BY id")).size(), before);
    EXPECT_EQ(titles(screen).size(), 2);
}

// A list that cannot be read says so with "Retry", which follows the tombstones again.
TEST_F(RecentlyDeletedTest, AFailedReadOffersRetry) {
    ASSERT_TRUE(TombstoneRepository(db()).deleteAndRecord(QStringLiteral("birds"), QStringLiteral("b1")));
    db().execute(QStringLiteral("ALTER TABLE deleted_rows RENAME TO deleted_rows_away"));
    auto* screen = showRoot(new RecentlyDeletedScreen(m_container.get()));
    auto* error = screen->findChild<ErrorBox*>(QStringLiteral("recentlyDeletedError"));
    ASSERT_TRUE(error);
    ASSERT_TRUE(waitFor([&] { return !error->text().isEmpty(); }));
    EXPECT_EQ(error->text(), QStringLiteral("Couldn't load recently deleted items. Please try again."));
    db().execute(QStringLiteral("ALTER TABLE deleted_rows_away RENAME TO deleted_rows"));
    screen->findChild<QPushButton*>(QStringLiteral("recentlyDeletedRetry"))->click();
    EXPECT_TRUE(waitFor([&] { return titles(screen).size() == 1; }));
    EXPECT_TRUE(error->isHidden() || !error->isVisibleTo(screen));
}

// "Delete forever" asks first: "Cancel" keeps the item, the confirmation drops its tombstone alone.
TEST_F(RecentlyDeletedTest, DeleteForeverAsksFirst) {
    ASSERT_TRUE(TombstoneRepository(db()).deleteAndRecord(QStringLiteral("birds"), QStringLiteral("b1")));
    auto* screen = open();
    const QString bird = titles(screen).value(0);
    auto* menu = screen->findChild<QToolButton*>(QStringLiteral("trashMenu"))->menu();
    QAction* purge = menu->findChild<QAction*>(QStringLiteral("purge"));
    ASSERT_TRUE(purge);
    EXPECT_EQ(purge->text(), QStringLiteral("Delete forever"));
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("restore"))->text(), QStringLiteral("Restore"));
    for (const char* answer : {"confirmCancel", "confirmAccept"}) {
        SCOPED_TRACE(answer);
        QString text;
        test::ModalDriver driver([&](QWidget* dialog) {
            text = dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text();
            dialog->findChild<QPushButton*>(QString::fromLatin1(answer))->click();
        });
        purge->trigger();
        ASSERT_TRUE(waitFor([&] { return driver.fired(); }));
        EXPECT_EQ(text, u'"' + bird +
                            QStringLiteral("\" will be permanently removed and can no longer be restored."));
        QTest::qWait(100);
        test::drainData();
        QTest::qWait(50);
        EXPECT_EQ(tombstones(), QLatin1String(answer) == QLatin1String("confirmCancel") ? 1 : 0);
    }
    ASSERT_TRUE(waitFor([&] { return screen->findChild<QWidget*>(QStringLiteral("recentlyDeletedEmpty")); }));
    EXPECT_EQ(rows("birds", "b1"), 0);
    EXPECT_EQ(snackText(), QString());
}

} // namespace
} // namespace vd
