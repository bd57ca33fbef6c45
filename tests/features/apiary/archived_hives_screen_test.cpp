#include "features/apiary/archived_hives_screen.h"

#include "data/tables/hives_table.h"
#include "features/apiary/archived_hive_list_model.h"
#include "support/garden_rows.h"
#include "support/screen_window_test.h"

#include <QLabel>
#include <QListView>
#include <QScrollBar>

namespace vd {
namespace {

using namespace vd::test;

class ArchivedHivesScreenTest : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
    }
    void addArchived(const QString& id, const QString& name, qint64 archivedAt,
                     ArchivedReason reason = ArchivedReason::sold) {
        db().hives().insert(HivesCompanion{.id = id,
                                           .name = name,
                                           .establishedDate = QDateTime::fromSecsSinceEpoch(1'700'000'000),
                                           .status = HiveStatus::archived,
                                           .archivedReason = reason,
                                           .updatedAt = QDateTime::fromSecsSinceEpoch(archivedAt)});
    }
    // The archived hives as the whole list reads them: newest archive first, then name, then id.
    QStringList everyArchived() {
        QStringList ids;
        for (const auto& row : db().select(QStringLiteral(
                 "SELECT id FROM hives WHERE status = 'archived' ORDER BY updated_at DESC, name, id")))
            ids << row.text(QStringLiteral("id"));
        return ids;
    }
    static QStringList shown(const ArchivedHiveListModel* model) {
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->index(row).data(ArchivedHiveListModel::HiveIdRole).toString();
        return ids;
    }
};

// More archived hives than two windows, whose archive times tie across the windows' edges: the
// first window alone is read, scrolling to the end shows every one once in the whole list's order,
// and a write (an archive, a rename, a restore) shows at once wherever its row stands.
TEST_F(ArchivedHivesScreenTest, ScrollingToTheEndShowsEveryArchivedHiveInOrderAndWritesShowAtOnce) {
    constexpr int kCount = ArchivedHivesWindow::kFirstReadHives * 2 + 17;
    db().transaction([&] {
        for (int i = 0; i < kCount; ++i)
            // Seven share an archive time; names out of the ids' order, some alike.
            addArchived(QStringLiteral("h%1").arg(i, 3, 10, QChar(u'0')),
                        QStringLiteral("Hive %1").arg((i * 37) % 23), 1'750'000'000 - (i / 7) * 3600);
        for (int i = 0; i < 5; ++i)
            addHive(db(), QStringLiteral("active%1").arg(i), QStringLiteral("Active %1").arg(i),
                    std::nullopt);
    });
    const QStringList want = everyArchived();
    ASSERT_EQ(want.size(), kCount);

    ArchivedHivesScreen screen(m_container.get());
    screen.resize(900, 700);
    screen.show();
    auto* list = screen.findChild<QListView*>(QStringLiteral("archivedHivesList"));
    ASSERT_NE(list, nullptr);
    const auto* model = static_cast<const ArchivedHiveListModel*>(list->model());
    ASSERT_TRUE(waitFor([&] { return model->rowCount() > 0; }));
    drainData();
    EXPECT_EQ(shown(model).join(u' ').toStdString(),
              want.mid(0, ArchivedHivesWindow::kFirstReadHives).join(u' ').toStdString());
    EXPECT_EQ(model->index(0).data(ArchivedHiveListModel::SubtitleRole).toString().isEmpty(), false);

    for (int turn = 0; turn < 40 && model->rowCount() < kCount; ++turn) {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QTest::qWait(20);
    }
    drainData();
    EXPECT_EQ(shown(model).join(u' ').toStdString(), want.join(u' ').toStdString());

    // Archived now: first. Renamed in the last window: in its new place among its time's ties.
    // Restored from the middle: gone.
    // Each write told to the hub as the program's own writes are.
    const auto write = [&](const QString& sql, const SqlValues& binds) {
        db().execute(sql, binds, {TableUpdate{QStringLiteral("hives"), UpdateKind::update}});
    };
    write(
        QStringLiteral("UPDATE hives SET status = 'archived', updated_at = 1760000000 WHERE id = 'active0'"),
        {});
    write(QStringLiteral("UPDATE hives SET name = 'AAA' WHERE id = ?"), {want.back()});
    write(QStringLiteral("UPDATE hives SET status = 'active' WHERE id = ?"), {want[60]});
    const QStringList after = everyArchived();
    ASSERT_EQ(after.size(), kCount);
    ASSERT_EQ(after.front(), QStringLiteral("active0"));
    EXPECT_TRUE(waitFor([&] { return shown(model) == after; })) << shown(model).join(u',').toStdString();
    const int renamed = int(shown(model).indexOf(want.back()));
    ASSERT_GE(renamed, 0);
    EXPECT_EQ(model->index(renamed).data(Qt::DisplayRole).toString(), QStringLiteral("AAA"));
}

// Each row names why its hive was archived in words, also for a reason the hive's archive sheet
// does not offer (one brought by a sync or a restore).
TEST_F(ArchivedHivesScreenTest, EveryReasonIsWorded) {
    const struct {
        ArchivedReason reason;
        const char* words;
    } cases[] = {{ArchivedReason::diedOut, "Died out"},
                 {ArchivedReason::sold, "Sold"},
                 {ArchivedReason::gaveAway, "Gave away"},
                 {ArchivedReason::predated, "Predated"}};
    qint64 at = 1'750'000'000;
    for (const auto& c : cases)
        addArchived(QString::fromLatin1(c.words), QString::fromLatin1(c.words), at--, c.reason);
    ArchivedHivesScreen screen(m_container.get());
    screen.show();
    const auto* model = static_cast<const ArchivedHiveListModel*>(
        screen.findChild<QListView*>(QStringLiteral("archivedHivesList"))->model());
    ASSERT_TRUE(waitFor([&] { return model->rowCount() == int(std::size(cases)); }));
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString subtitle = model->index(row).data(ArchivedHiveListModel::SubtitleRole).toString();
        EXPECT_TRUE(subtitle.startsWith(QString::fromLatin1(cases[row].words) + QStringLiteral("  ·  ")))
            << subtitle.toStdString();
    }
}

// With none archived the page says so and shows no list.
TEST_F(ArchivedHivesScreenTest, NoArchivedHiveSaysSo) {
    addHive(db(), QStringLiteral("a"), QStringLiteral("Alpha"), std::nullopt);
    ArchivedHivesScreen screen(m_container.get());
    screen.show();
    auto* message = screen.findChild<QLabel*>(QStringLiteral("archivedHivesMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(waitFor([&] { return message->isVisible(); }));
    EXPECT_EQ(
        message->text(),
        QStringLiteral("No archived hives. A hive leaves service through Archive hive on its edit page."));
    EXPECT_FALSE(screen.findChild<QListView*>(QStringLiteral("archivedHivesList"))->isVisible());
}

} // namespace
} // namespace vd
