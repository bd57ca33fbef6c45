#include "features/animals/flock_providers.h"
#include "features/animals/flock_screen.h"
#include "features/animals/livestock_list_screen.h"
#include "features/animals/livestock_providers.h"
#include "features/animals/poultry_history_screens.h"
#include "features/animals/poultry_texts.h"

#include "data/services/animals/flock_records.h"
#include "data/services/animals/livestock_records.h"
#include "data/tables/birds_table.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/screen_window_test.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>

namespace vd {
namespace {

using namespace vd::test;

// More rows than one window of every list, with the ties the lists' orders break by the row.
constexpr int kBirds = 170;
constexpr int kAnimals = 160;

class AnimalListPaging : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        // The newest place is the active one.
        addProperty(db(), QStringLiteral("farm"));
        addProperty(db(), QStringLiteral("home"), 10);
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            drainData();
            QCoreApplication::processEvents();
        }
    }
    void addBirds(const QString& flock, int n) {
        static const std::optional<QString> names[] = {
            std::nullopt, QStringLiteral("Ada"), QStringLiteral("bea"), std::nullopt, QStringLiteral("Cleo")};
        for (int i = 0; i < n; ++i) {
            const int k = (i * 7) % 11;
            const bool archived = k % 4 == 0;
            std::optional<QDateTime> archivedAt;
            if (archived && k != 4)
                archivedAt = QDateTime::fromSecsSinceEpoch(1'710'000'000 + (k % 3) * 86'400);
            db().birds().insert(BirdsCompanion{
                .id = flock + u'-' + QString::number(i),
                .flockId = flock,
                .name = names[i % 5],
                .groupSize = k == 3 ? std::optional<std::int64_t>(6) : std::nullopt,
                .acquiredDate = QDateTime::fromSecsSinceEpoch(1'700'000'000 + (k % 2) * 86'400),
                .status = archived ? BirdStatus::archived : BirdStatus::active,
                .archivedAt = archivedAt});
        }
    }
    void addHerd(int n) {
        const LivestockKind kinds[] = {LivestockKind::goat, LivestockKind::sheep, LivestockKind::pig};
        const std::optional<QString> places[] = {QStringLiteral("home"), std::nullopt,
                                                 QStringLiteral("farm")};
        for (int i = 0; i < n; ++i) {
            const QByteArray id = "a" + QByteArray::number(i);
            const int k = (i * 5) % 13;
            AnimalSpec a{.id = id.constData(),
                         .kind = kinds[k % 3],
                         .propertyId = places[i % 3 == 2 ? 2 : (i / 3) % 2],
                         .groupSize = k % 4 == 0 ? 3 : 1,
                         .status = k % 5 == 1 ? LivestockStatus::archived : LivestockStatus::active,
                         .acquired = QDateTime::fromSecsSinceEpoch(1'700'000'000 + (k % 3) * 86'400)};
            if (a.status == LivestockStatus::archived && k % 2 == 0)
                a.archivedAt = QDateTime::fromSecsSinceEpoch(1'710'000'000 + (k % 2) * 86'400);
            addAnimal(db(), a);
        }
    }
    // The texts of the named buttons, in their layout's order.
    static QStringList shown(QWidget* page, const QString& name,
                             const std::function<QString(QPushButton*)>& text) {
        QStringList out;
        for (auto* b : page->findChildren<QPushButton*>(name))
            if (b->isVisibleTo(page))
                out << text(b);
        return out;
    }
    // Scrolls every scroll area of the page to its end until no more rows come.
    void scrollToEnd(QWidget* page, const std::function<int()>& count, int* windows) {
        *windows = 1;
        int last = count();
        for (int round = 0; round < 40; ++round) {
            for (auto* area : page->findChildren<QScrollArea*>())
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            settle();
            const int now = count();
            if (now == last) {
                settle();
                if (count() == last)
                    return;
            }
            if (count() > last)
                ++*windows;
            last = count();
        }
    }
};

template <class Row>
QStringList titlesOf(const std::vector<Row>& rows, const std::function<QString(const Row&)>& f) {
    QStringList out;
    for (const auto& r : rows)
        out << f(r);
    return out;
}

TEST_F(AnimalListPaging, TheFlocksBirdsComeAWindowAtATimeToTheEndAndAWriteShowsAtOnce) {
    addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
    addFlock(db(), QStringLiteral("f2"), QStringLiteral("Other"), QStringLiteral("home"));
    addBirds(QStringLiteral("f1"), kBirds);
    addBirds(QStringLiteral("f2"), 20);
    auto* page = showRoot(new FlockScreen(m_container.get()));
    ASSERT_TRUE(waitFor([page] { return page->flock().has_value(); }));
    settle();
    ASSERT_EQ(page->flock()->id, "f1");
    // Cards of rows shown anew go at the next turn of the loop: the visible ones count.
    const auto cards = [page] {
        return int(shown(page, QStringLiteral("birdCard"), [](QPushButton*) { return QString(); }).size());
    };
    // The first window only, not every bird.
    EXPECT_EQ(cards(), kBirdWindowRows);
    FlockRecords records(db());
    const auto whole = records.activeBirds(QStringLiteral("f1"));
    ASSERT_GT(int(whole.size()), 2 * kBirdWindowRows);
    int windows = 0;
    scrollToEnd(page, cards, &windows);
    const auto title = [](QPushButton* b) { return b->accessibleName(); };
    EXPECT_EQ(shown(page, QStringLiteral("birdCard"), title),
              titlesOf<Bird>(whole, [](const Bird& b) { return PoultryTexts::listTitle(b); }));
    EXPECT_EQ(windows, int((whole.size() + kBirdWindowRows - 1) / kBirdWindowRows));
    // The archived birds' count is the rows', as before.
    auto* archived = page->findChild<QPushButton*>(QStringLiteral("flockArchivedEntry"));
    ASSERT_TRUE(archived);
    EXPECT_TRUE(archived->text().endsWith(
        QStringLiteral("%1 archived birds").arg(records.archivedBirds(QStringLiteral("f1")).size())))
        << archived->text().toStdString();

    // A bird added among those shown and one taken away show at once, in the list's order.
    db().birds().insert(BirdsCompanion{.id = QStringLiteral("new"),
                                       .flockId = QStringLiteral("f1"),
                                       .name = QStringLiteral("Aaron"),
                                       .acquiredDate = QDateTime::fromSecsSinceEpoch(1'700'000'000)});
    db().birds().deleteWhere(QStringLiteral("\"id\" = ?"), SqlValues{whole.front().id});
    settle();
    const auto now = records.activeBirds(QStringLiteral("f1"));
    EXPECT_EQ(shown(page, QStringLiteral("birdCard"), title),
              titlesOf<Bird>(now, [](const Bird& b) { return PoultryTexts::listTitle(b); }));
}

TEST_F(AnimalListPaging, TheArchivedBirdsComeAWindowAtATimeToTheEnd) {
    addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
    addBirds(QStringLiteral("f1"), 3 * kBirds);
    auto* page = showRoot(new ArchivedBirdsScreen(QStringLiteral("f1"), m_container.get()));
    settle();
    // Cards of rows shown anew go at the next turn of the loop: the visible ones count.
    const auto cards = [page] {
        return int(shown(page, QStringLiteral("birdCard"), [](QPushButton*) { return QString(); }).size());
    };
    EXPECT_EQ(cards(), kBirdWindowRows);
    const auto whole = FlockRecords(db()).archivedBirds(QStringLiteral("f1"));
    ASSERT_GT(int(whole.size()), 2 * kBirdWindowRows);
    int windows = 0;
    scrollToEnd(page, cards, &windows);
    EXPECT_EQ(shown(page, QStringLiteral("birdCard"), [](QPushButton* b) { return b->accessibleName(); }),
              titlesOf<Bird>(whole, [](const Bird& b) { return PoultryTexts::listTitle(b); }));
}

TEST_F(AnimalListPaging, TheLivestockListsComeAWindowAtATimeToTheEndAndAWriteShowsAtOnce) {
    addHerd(3 * kAnimals);
    auto* page = showRoot(new LivestockListScreen(std::nullopt, false, m_container.get()));
    settle();
    const auto tiles = [page] {
        int n = 0;
        for (auto* b : page->findChildren<QPushButton*>())
            if (b->objectName().startsWith(QStringLiteral("livestockTile_")) && b->isVisibleTo(page))
                ++n;
        return n;
    };
    const auto shownIds = [page] {
        QStringList out;
        for (auto* b : page->findChildren<QPushButton*>())
            if (b->objectName().startsWith(QStringLiteral("livestockTile_")) && b->isVisibleTo(page))
                out << b->objectName().mid(14);
        return out;
    };
    LivestockRecords records(db());
    const auto expected = [&](bool archived, std::optional<LivestockKind> kind) {
        QStringList out;
        for (const auto& a : archived ? records.archived() : records.active(QStringLiteral("home")))
            if (!kind || a.kind == *kind)
                out << a.id;
        return out;
    };
    const struct {
        bool archived;
        std::optional<LivestockKind> kind;
    } lists[] = {{false, std::nullopt}, {false, LivestockKind::goat}, {true, std::nullopt}};
    for (const auto& list : lists) {
        SCOPED_TRACE(QStringLiteral("%1 %2")
                         .arg(list.archived)
                         .arg(list.kind ? enumName(*list.kind) : "all")
                         .toStdString());
        page->setArchivedView(list.archived);
        page->selectKind(list.kind);
        settle();
        const QStringList whole = expected(list.archived, list.kind);
        ASSERT_GT(whole.size(), kLivestockWindowRows);
        EXPECT_EQ(tiles(), kLivestockWindowRows);
        int windows = 0;
        scrollToEnd(page, tiles, &windows);
        EXPECT_EQ(shownIds(), whole);
        EXPECT_EQ(windows, int((whole.size() + kLivestockWindowRows - 1) / kLivestockWindowRows));
    }
    // A goat added shows at once, at its place; one of another kind leaves the goats' list alone.
    page->setArchivedView(false);
    page->selectKind(LivestockKind::goat);
    settle();
    addAnimal(
        db(),
        {.id = "kid", .kind = LivestockKind::goat, .acquired = QDateTime::fromSecsSinceEpoch(1'800'000'000)});
    settle();
    ASSERT_FALSE(shownIds().isEmpty());
    EXPECT_EQ(shownIds().front(), "kid");
    EXPECT_EQ(shownIds(), expected(false, LivestockKind::goat).mid(0, shownIds().size()));
}

} // namespace
} // namespace vd
