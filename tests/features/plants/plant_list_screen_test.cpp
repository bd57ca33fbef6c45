#include "features/plants/plant_list_screen.h"

#include "data/services/plants/planting_queries.h"
#include "data/tables/inat_observations_table.h"
#include "features/plants/add_plant_screen.h"
#include "features/plants/candidate_plantings_screen.h"
#include "features/plants/plant_detail_screen.h"
#include "features/plants/plant_list_model.h"
#include "platform/clock.h"
#include "support/modal_driver.h"
#include "support/plant_screen_fixture.h"
#include "support/wait_until.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

class PlantListScreenTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantVariety(db(), QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
        addPlantCrop(db(), {.id = QStringLiteral("bas"), .name = QStringLiteral("Basil")});
    }
    PlantListScreen* open() {
        auto* screen = new PlantListScreen(container.get());
        navigator->setRootPage(screen);
        pump();
        return screen;
    }
    // The tiles once read to the end, a text per tile; each counts the plantings it holds.
    std::vector<std::string> shownToTheEnd(PlantListScreen* screen) {
        auto* list = find<QListView>("plantList");
        std::vector<std::string> out;
        // As the view does at the end of the list: the next window once the last one is read.
        EXPECT_TRUE(pumpUntil(
            [&] {
                list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
                if (screen->model()->canFetchMore({}))
                    screen->model()->fetchMore({});
                return screen->isReadToTheEnd();
            },
            10'000));
        for (int row = 0; row < screen->model()->rowCount(); ++row) {
            QStringList ids;
            for (const auto& item : screen->model()->group(row))
                ids << item.planting.id;
            EXPECT_EQ(screen->model()->tileCount(row), ids.size()) << row;
            out.push_back(ids.join(u' ').toStdString());
        }
        return out;
    }
    ScopedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0))};
};

TEST_F(PlantListScreenTest, EmptyAndFilteredStates) {
    auto* screen = open();
    EXPECT_TRUE(find<QWidget>("plantsEmptyState")->isVisible());
    addPlantRow(db(), {.id = QStringLiteral("gone"),
                       .varietyId = QStringLiteral("roma"),
                       .status = PlantingStatus::archived});
    pump();
    EXPECT_EQ(labelText("listMessage"), QStringLiteral("No plants match this filter."));
    addPlantRow(db(), {.id = QStringLiteral("a1"), .varietyId = QStringLiteral("roma")});
    addPlantRow(db(), {.id = QStringLiteral("a2"), .varietyId = QStringLiteral("roma")});
    addPlantRow(db(), {.id = QStringLiteral("b1"), .varietyId = QStringLiteral("bas-unspec")});
    pumpUntil([&] { return screen->model()->rowCount() == 2 && screen->model()->group(1).size() == 2u; });
    EXPECT_EQ(screen->model()->rowCount(), 2);
    EXPECT_EQ(screen->model()->group(1).size(), 2u);

    typeInto(find<QLineEdit>("plantSearch"), QStringLiteral(" BAS"));
    EXPECT_TRUE(pumpUntil([&] { return screen->model()->rowCount() == 1; }));
    find<QLineEdit>("plantSearch")->clear();

    PlantListFilters f;
    f.lifecycle = LifecycleFilter::archived;
    screen->setFilters(f);
    EXPECT_TRUE(pumpUntil([&] {
        return screen->model()->rowCount() == 1 && screen->model()->group(0).front().planting.id == "gone";
    }));
    EXPECT_EQ(labelText("filterCountBadge"), QStringLiteral("1"));
    find<QToolButton>("removeLifecycle")->click();
    EXPECT_TRUE(pumpUntil([&] { return screen->model()->rowCount() == 2; }));
    EXPECT_FALSE(find<QWidget>("activeFilterChips")->isVisible());
}

TEST_F(PlantListScreenTest, TheFilterSheetTogglesNativeOnlyAndDoneClosesIt) {
    auto* screen = open();
    {
        ModalDriver driver([](QWidget* sheet) {
            EXPECT_EQ(sheet->objectName(), QStringLiteral("filterBottomSheet"));
            sheet->findChild<QPushButton*>(QStringLiteral("nativeOnly"))->click();
            sheet->findChild<QPushButton*>(QStringLiteral("filtersDone"))->click();
        });
        screen->openFilterSheet();
        EXPECT_TRUE(driver.fired());
    }
    pump();
    EXPECT_TRUE(screen->filters().nativeOnly);
    EXPECT_EQ(labelText("filterCountBadge"), QStringLiteral("1"));
}

TEST_F(PlantListScreenTest, ATileOpensItsPlantAndAddPlantIsOneClick) {
    addPlantRow(db(), {.id = QStringLiteral("a1"), .varietyId = QStringLiteral("roma")});
    open();
    auto* list = find<QListView>("plantList");
    const QRect tile = list->visualRect(list->model()->index(0, 0));
    clickAt(list->viewport(), tile.center());
    auto* detail = qobject_cast<PlantDetailScreen*>(navigator->top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->plantingId(), QStringLiteral("a1"));
    navigator->pop();
    find<QPushButton>("addPlantButton")->click();
    EXPECT_TRUE(qobject_cast<AddPlantScreen*>(navigator->top()));
}

// Narrowed from a wide window, the list's tiles follow the width: no sideways scroll bar.
TEST_F(PlantListScreenTest, ANarrowedWindowHasNoSidewaysScrollBar) {
    for (int i = 0; i < 12; ++i)
        addPlantRow(db(), {.id = QStringLiteral("p%1").arg(i), .varietyId = QStringLiteral("roma")});
    open();
    auto* list = find<QListView>("plantList");
    ASSERT_TRUE(pumpUntil([&] { return list->model()->rowCount() > 0; }));
    for (int width : {1280, 700, 1000, 700}) {
        window.resize(width, 800);
        pump();
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << width;
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << width;
        const QRect tile = list->visualRect(list->model()->index(0, 0));
        EXPECT_LE(tile.right(), list->viewport()->width()) << width;
    }
}

TEST_F(PlantListScreenTest, TheCandidatesBannerCountsImportableObservations) {
    open();
    EXPECT_FALSE(find<QWidget>("candidatesBanner")->isVisible());
    db().inatObservations().insert(
        InatObservationsCompanion{.id = QStringLiteral("o1"),
                                  .propertyId = QStringLiteral("home"),
                                  .inatId = 1,
                                  .taxonId = 2,
                                  .scientificName = QStringLiteral("Ocimum basilicum"),
                                  .observedOn = day(2025, 5, 1),
                                  .captive = true});
    pump();
    pump();
    EXPECT_TRUE(find<QWidget>("candidatesBanner")->isVisible());
    EXPECT_EQ(labelText("bannerTitle"), QStringLiteral("1 plant ready to import from Seek"));
}

// The tiles as the list made them when it held every planting at once, a text per tile.
std::vector<std::string> everyRowAtOnce(GardenDatabase& db, const PlantListFilters& filters) {
    std::vector<PlantingListItem> passing;
    for (auto& item : PlantingQueries(db).allPlantings(QStringLiteral("home")))
        if (filters.matches(item))
            passing.push_back(std::move(item));
    std::vector<std::string> out;
    for (const auto& group : groupPlantingsForList(passing)) {
        QStringList ids;
        for (const auto& item : group)
            ids << item.planting.id;
        out.push_back(ids.join(u' ').toStdString());
    }
    return out;
}

TEST_F(PlantListScreenTest, ScrolledToTheEndTheListShowsEveryTileOfEachFilterAndWritesShowAtOnce) {
    // Forty crops of three varieties, two of them of one name: many windows long.
    for (int c = 0; c < 40; ++c) {
        const QString crop = QStringLiteral("c%1").arg(c, 2, 10, QChar(u'0'));
        addPlantCrop(db(), {.id = crop,
                            .name = QStringLiteral("Crop %1").arg(c % 30),
                            .use = c % 3 ? PlantUse::vegetable : PlantUse::herb,
                            .perennial = c % 4 == 0});
        for (int v = 0; v < 2; ++v)
            addPlantVariety(db(), crop + QStringLiteral("-v%1").arg(v), crop, QStringLiteral("Sort"));
    }
    db().transaction([&] {
        for (int i = 0; i < 1'500; ++i) {
            const QString crop = QStringLiteral("c%1").arg(i % 40, 2, 10, QChar(u'0'));
            static const PlantingStatus statuses[] = {PlantingStatus::active, PlantingStatus::planned,
                                                      PlantingStatus::archived, PlantingStatus::active};
            addPlantRow(db(),
                        {.id = QStringLiteral("p%1").arg(i),
                         .varietyId = i % 5 == 0 ? crop + QStringLiteral("-unspec")
                                                 : crop + QStringLiteral("-v%1").arg(i % 2),
                         .propertyId = i % 13 == 0 ? std::nullopt : std::optional(QStringLiteral("home")),
                         .status = statuses[i % 4],
                         .started = day(2021 + i % 3, 1 + i % 12, 5),
                         .locationText = QStringLiteral("Row %1").arg(i % 17)});
        }
    });
    auto* screen = open();
    const auto shownToTheEnd = [&] { return this->shownToTheEnd(screen); };
    auto with = [](auto change) {
        PlantListFilters f;
        change(f);
        return f;
    };
    const std::pair<const char*, PlantListFilters> cases[] = {
        {"default", {}},
        {"perennial", with([](auto& f) { f.lifecycle = LifecycleFilter::perennial; })},
        {"annual", with([](auto& f) { f.lifecycle = LifecycleFilter::annual; })},
        {"planned", with([](auto& f) { f.lifecycle = LifecycleFilter::planned; })},
        {"archived", with([](auto& f) { f.lifecycle = LifecycleFilter::archived; })},
        {"herbs", with([](auto& f) { f.use = PlantUse::herb; })},
        {"year", with([](auto& f) { f.startedYear = 2022; })},
        {"not rated", with([](auto& f) { f.performance = PerformanceFilter::notRated; })},
        {"search", with([](auto& f) { f.setSearch(QStringLiteral("crop 1")); })},
    };
    std::size_t windowsAtFirst = 0;
    for (const auto& [name, filters] : cases) {
        SCOPED_TRACE(name);
        screen->setFilters(filters);
        if (!filters.search.isEmpty())
            typeInto(find<QLineEdit>("plantSearch"), filters.search);
        const auto expected = everyRowAtOnce(db(), screen->filters());
        pumpUntil([&] { return screen->model()->rowCount() > 0; });
        if (windowsAtFirst == 0)
            windowsAtFirst = std::size_t(screen->model()->rowCount());
        EXPECT_EQ(shownToTheEnd(), expected);
    }
    find<QLineEdit>("plantSearch")->clear();
    screen->setFilters({});
    // The first window holds far fewer tiles than the list.
    EXPECT_LT(windowsAtFirst, everyRowAtOnce(db(), {}).size());

    // A planting added to a tile near the end shows at once, where it belongs.
    shownToTheEnd();
    addPlantRow(db(), {.id = QStringLiteral("late"),
                       .varietyId = QStringLiteral("c39-v1"),
                       .propertyId = QStringLiteral("home")});
    EXPECT_TRUE(pumpUntil([&] { return shownToTheEnd() == everyRowAtOnce(db(), {}); }));
    db().plantings().update(PlantingsCompanion{.status = PlantingStatus::archived},
                            QStringLiteral("id = 'late'"));
    EXPECT_TRUE(pumpUntil([&] { return shownToTheEnd() == everyRowAtOnce(db(), {}); }));
}

// A tile of more plantings than a window holds (three windows' worth) shows its first plantings
// with the first window, counted whole; read to the end it holds them all, in the order they were
// added, and a write into it shows at once.
TEST_F(PlantListScreenTest, ATileLongerThanAWindowShowsItsFirstPlantingsCountedWholeThenTheRest) {
    db().transaction([&] {
        for (int i = 0; i < 1'300; ++i)
            addPlantRow(db(), {.id = QStringLiteral("b%1").arg(i, 4, 10, QChar(u'0')),
                               .varietyId = QStringLiteral("bas-unspec"),
                               .propertyId = QStringLiteral("home"),
                               .started = day(2022 + i % 2, 1 + i % 12, 5),
                               .locationText = QStringLiteral("Row %1").arg(i % 7)});
        for (int i = 0; i < 30; ++i)
            addPlantRow(db(), {.id = QStringLiteral("t%1").arg(i),
                               .varietyId = i % 3 ? QStringLiteral("roma") : QStringLiteral("tom-unspec"),
                               .propertyId = QStringLiteral("home"),
                               .status = i % 4 ? PlantingStatus::active : PlantingStatus::planned,
                               .started = day(2022 + i % 2, 3, 1)});
    });
    auto with = [](auto change) {
        PlantListFilters f;
        change(f);
        return f;
    };
    const std::pair<const char*, PlantListFilters> cases[] = {
        {"default", {}},
        {"year", with([](auto& f) { f.startedYear = 2022; })},
        {"search", with([](auto& f) { f.setSearch(QStringLiteral("row 3")); })},
    };
    auto* screen = open();
    for (const auto& [name, filters] : cases) {
        SCOPED_TRACE(name);
        // From a list that shows nothing, the tiles as they first show: the first window alone.
        screen->setFilters(with([](auto& f) { f.startedYear = 1990; }));
        if (filters.search.isEmpty())
            find<QLineEdit>("plantSearch")->clear();
        else
            typeInto(find<QLineEdit>("plantSearch"), filters.search);
        ASSERT_TRUE(pumpUntil([&] { return screen->model()->rowCount() == 0; }));
        std::optional<std::pair<qsizetype, int>> first;
        const auto shown = QObject::connect(screen->model(), &QAbstractItemModel::rowsInserted, screen, [&] {
            if (!first)
                first = {screen->model()->group(0).size(), screen->model()->tileCount(0)};
        });
        screen->setFilters(filters);
        const auto expected = everyRowAtOnce(db(), screen->filters());
        ASSERT_TRUE(pumpUntil([&] { return first.has_value(); }));
        QObject::disconnect(shown);
        const auto whole = QString::fromStdString(expected.front()).split(u' ').size();
        EXPECT_GT(whole, filters == PlantListFilters{} ? 2 * PlantListOutline::kWindowMaxPlantings
                                                       : PlantListOutline::kFirstWindowPlantings);
        EXPECT_EQ(first->first, PlantListOutline::kFirstWindowPlantings);
        EXPECT_EQ(first->second, whole);
        EXPECT_EQ(shownToTheEnd(screen), expected);
    }
    // Written in the middle of the long tile and at its end, as the list reads it whole.
    find<QLineEdit>("plantSearch")->clear();
    screen->setFilters({});
    shownToTheEnd(screen);
    db().plantings().update(PlantingsCompanion{.status = PlantingStatus::archived},
                            QStringLiteral("id = 'b0700'"));
    addPlantRow(db(), {.id = QStringLiteral("late"),
                       .varietyId = QStringLiteral("bas-unspec"),
                       .propertyId = QStringLiteral("home")});
    EXPECT_TRUE(pumpUntil([&] { return shownToTheEnd(screen) == everyRowAtOnce(db(), {}); }));
    EXPECT_EQ(QString::fromStdString(shownToTheEnd(screen).front()).split(u' ').back(),
              QStringLiteral("late"));
}

// The first window of a tile longer than the screen is what shows; the rest is read once the list
// is scrolled within a screen of where the plantings read end, and then shows in order.
TEST_F(PlantListScreenTest, ALongTileReadsOnOnlyAsTheListScrollsNearWhereItsReadPlantingsEnd) {
    db().transaction([&] {
        for (int i = 0; i < 200; ++i)
            addPlantRow(db(), {.id = QStringLiteral("b%1").arg(i, 3, 10, QChar(u'0')),
                               .varietyId = QStringLiteral("bas-unspec"),
                               .propertyId = QStringLiteral("home"),
                               .started = day(2022, 1 + i % 12, 5)});
    });
    auto* screen = open();
    auto* list = find<QListView>("plantList");
    ASSERT_TRUE(pumpUntil([&] { return screen->model()->rowCount() == 1; }));
    pump();
    EXPECT_EQ(screen->model()->group(0).size(), std::size_t(PlantListOutline::kFirstWindowPlantings));
    EXPECT_EQ(screen->model()->tileCount(0), 200);
    EXPECT_FALSE(screen->model()->canFetchMore({}));
    // A little way down the end is still more than a screen away; further on it is not.
    list->verticalScrollBar()->setValue(list->viewport()->height() / 4);
    pump();
    EXPECT_EQ(screen->model()->group(0).size(), std::size_t(PlantListOutline::kFirstWindowPlantings));
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() -
                                        list->viewport()->height() / 2);
    ASSERT_TRUE(pumpUntil([&] { return screen->model()->group(0).size() == 200u; }));
    EXPECT_EQ(shownToTheEnd(screen), everyRowAtOnce(db(), {}));
}

} // namespace
} // namespace vd
