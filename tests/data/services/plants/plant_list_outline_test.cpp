/*
 * Checks that the plant list read in windows shows the same tiles as the list built from every
 * planting at once. A tile is the plantings of one variety in one status; plantListOutline() gives
 * the tiles with their counts, windows() cuts them into pieces, and plantListWindow() reads the
 * plantings of one piece. The fixture's everyRowAtOnce() and windowByWindow() produce both
 * versions in one form, and the tests compare them across filters, places and writes. Other tests
 * cover an outline read part of the way, the start years, how windows are cut, and which watched
 * windows a write reads again.
 */
#include "data/services/plants/public/plant_list_outline.h"

#include "data/services/plants/planting_queries.h"
#include "data/services/plants/public/plant_list_filters.h"
#include "data/services/plants/public/plants_api.h"
#include "support/plant_rows.h"
#include "support/wait_until.h"

#include <QHash>
#include <gtest/gtest.h>
#include <set>

namespace vd {
namespace {

using namespace vd::test;

// A garden several windows long: crops of one name, varieties of one name in a crop, plantings of
// every status, place, rating and year, natives, places written with letters beyond A to Z, and
// a crop stored under the old name of ornamentals.
class PlantListOutlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlace(db(), QStringLiteral("farm"), QStringLiteral("Farm"));
        const struct {
            const char* id;
            const char* name;
            PlantUse use;
            bool perennial;
            GrowthHabit habit;
            const char* aka;
        } crops[] = {
            {"tom", "Tomato", PlantUse::vegetable, false, GrowthHabit::vine, nullptr},
            {"bean", "Bean", PlantUse::vegetable, false, GrowthHabit::vine, "Runner"},
            {"bean2", "Bean", PlantUse::vegetable, false, GrowthHabit::herbaceous, nullptr},
            {"apple", "Apple", PlantUse::fruit, true, GrowthHabit::tree, "Malus"},
            {"rose", "Rose", PlantUse::ornamental, true, GrowthHabit::shrub, nullptr},
            {"mint", "mint", PlantUse::herb, true, GrowthHabit::herbaceous, nullptr},
            {"odd", "Öl-Kürbis", PlantUse::other, false, GrowthHabit::vine, nullptr},
        };
        for (const auto& c : crops) {
            addPlantCrop(db(),
                         {.id = QString::fromLatin1(c.id),
                          .name = QString::fromUtf8(c.name),
                          .use = c.use,
                          .perennial = c.perennial,
                          .habit = c.habit,
                          .alsoKnownAs = c.aka ? std::optional(QString::fromUtf8(c.aka)) : std::nullopt});
            varieties << QString::fromLatin1(c.id) + QStringLiteral("-unspec");
            // Gives the names Kind 0, Kind 1 and Kind 0, so the first and third share one and must
            // be told apart by id. The third is also the one with a latin name.
            for (int v = 0; v < 3; ++v) {
                const QString id = QStringLiteral("%1-v%2").arg(QString::fromLatin1(c.id)).arg(v);
                // Two varieties of one crop share a name.
                addPlantVariety(db(), id, QString::fromLatin1(c.id), QStringLiteral("Kind %1").arg(v % 2),
                                v == 2 ? std::optional(QStringLiteral("Latinus %1").arg(v)) : std::nullopt);
                varieties << id;
            }
        }
        db().execute(QStringLiteral("UPDATE crops SET plant_use = 'flower' WHERE id = 'rose'"));
        static const char* statuses[] = {"active", "active", "planned", "archived", "active"};
        static const char* ratings[] = {nullptr, "thrived", "good", "poor", nullptr, "struggled", "ok"};
        // One transaction for all the rows, as committing thousands of inserts one by one would be
        // slow.
        db().transaction([&] {
            for (int i = 0; i < kPlantings; ++i) {
                // The first test wins: row 77 divides by both 11 and 7 and gets no property, row
                // 14 goes to farm, row 15 to home. Farm rows all have i % 7 equal to 0, which is
                // also the empty rating, so no planting at farm starts with a rating.
                const QString property = i % 11 == 0  ? QString()
                                         : i % 7 == 0 ? QStringLiteral("farm")
                                                      : QStringLiteral("home");
                const char* rating = ratings[i % 7];
                // Ids count down while rows are inserted, p3000 first and p1 last, so insertion
                // order and id order cannot be mistaken for each other. Places, ratings and the
                // native mark are null for some rows, and the native mark is also stored as 0, so
                // unknown and not native both occur. Dates are half an hour past local midnight on
                // the first of a month; in a zone well ahead of UTC, a January date read as UTC
                // would fall in the year before.
                db().execute(
                    QStringLiteral("INSERT INTO plantings (id, variety_id, property_id, location_text, "
                                   "started_method, started_date, status, performance_rating, is_native) "
                                   "VALUES (?, ?, ?, ?, 'directSow', ?, ?, ?, ?)"),
                    {QStringLiteral("p%1").arg(kPlantings - i), varieties[(i * 7) % varieties.size()],
                     property.isEmpty() ? SqlValue{} : SqlValue(property),
                     i % 9 == 0 ? SqlValue{} : SqlValue(QStringLiteral("Äcker Row %1").arg(i % 13)),
                     std::int64_t{
                         QDateTime(QDate(2019 + i % 6, 1 + i % 12, 1), QTime(0, 30)).toSecsSinceEpoch()},
                     QString::fromLatin1(statuses[i % 5]),
                     rating ? SqlValue(QString::fromLatin1(rating)) : SqlValue{},
                     i % 4 == 0 ? SqlValue{} : SqlValue(std::int64_t{i % 4 == 1 ? 1 : 0})});
            }
        });
        addPlot(db(), QStringLiteral("z1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlot(db(), QStringLiteral("z2"), QStringLiteral("home"), QStringLiteral("Bed 2"));
        // p5 gets Bed 2 before Bed 1. Plot names are part of what the two readings compare, so
        // they must also agree on the order of the names.
        linkPlot(db(), QStringLiteral("p5"), QStringLiteral("z2"));
        linkPlot(db(), QStringLiteral("p5"), QStringLiteral("z1"));
        linkPlot(db(), QStringLiteral("p9"), QStringLiteral("z1"));
    }
    GardenDatabase& db() { return temp.db(); }

    // The tiles as the list made them from every planting held at once: the passing plantings in
    // the list's order, grouped by variety and status in order of first appearance.
    std::vector<QStringList> everyRowAtOnce(const std::optional<QString>& place, const PlantListFilters& f) {
        std::vector<QStringList> groups;
        QHash<QString, std::size_t> index;
        for (const auto& item : PlantingQueries(db()).allPlantings(place)) {
            if (!f.matches(item))
                continue;
            // Variety and status together make the tile, so the active and archived plantings of
            // one variety form two groups.
            const QString key = item.planting.varietyId + u'|' + enumName(item.planting.status);
            if (!index.contains(key)) {
                index.insert(key, groups.size());
                groups.emplace_back();
            }
            // Id and plot names go into one string, so a wrong order, a lost row or a different
            // plot list all show as a plain difference.
            groups[index.value(key)] << item.planting.id + u':' + item.zoneNames.join(u',');
        }
        return groups;
    }
    // The same tiles read window by window to the end.
    std::vector<QStringList> windowByWindow(const std::optional<QString>& place, const PlantListFilters& f,
                                            std::size_t* windows = nullptr) {
        PlantingQueries q(db());
        const PlantListOutline outline = q.plantListOutline(place, f);
        std::vector<QStringList> groups;
        // Kept across windows on purpose: a tile cut at the end of one window goes on in the same
        // group at the start of the next.
        QString last;
        for (const auto& window : outline.windows()) {
            const auto items = q.plantListWindow(place, f, window);
            for (const auto& item : items) {
                const QString key = item.planting.varietyId + u'|' + enumName(item.planting.status);
                if (key != last)
                    groups.emplace_back();
                last = key;
                groups.back() << item.planting.id + u':' + item.zoneNames.join(u',');
            }
        }
        // The outline's counts are the tiles' sizes.
        EXPECT_EQ(outline.groups.size(), groups.size());
        // Bounded by the shorter of the two, because the size check above does not stop the test
        // when it fails.
        for (std::size_t i = 0; i < std::min(groups.size(), outline.groups.size()); ++i)
            EXPECT_EQ(qsizetype(outline.groups[i].count), groups[i].size());
        if (windows)
            *windows = outline.windows().size();
        return groups;
    }

    static constexpr int kPlantings = 3'000;
    QStringList varieties;
    TempDatabase temp;
};

// Runs each filter both at home and with no place given, and expects the two readings to agree on
// tiles, order and plot names. An agreed empty list counts as well, as for the search that finds
// nothing.
TEST_F(PlantListOutlineTest, WindowsReadToTheEndShowTheTilesOfEveryRowAtOnce) {
    struct Case {
        const char* name;
        PlantListFilters filters;
    };
    // Starts from the default filters and lets the caller change some, so a case states just its
    // difference.
    auto with = [](auto change) {
        PlantListFilters f;
        change(f);
        return f;
    };
    // The searches vary case and letters outside A to Z, where lowercasing in SQL and in Qt can
    // differ. " ROW 3" fits one place, as rows run from 0 to 12. "bean runner" joins a crop's name
    // with its other name, so the two readings must agree on text that runs from one field into
    // the next.
    const Case cases[] = {
        {"default", {}},
        {"perennial", with([](auto& f) { f.lifecycle = LifecycleFilter::perennial; })},
        {"annual", with([](auto& f) { f.lifecycle = LifecycleFilter::annual; })},
        {"planned", with([](auto& f) { f.lifecycle = LifecycleFilter::planned; })},
        {"archived", with([](auto& f) { f.lifecycle = LifecycleFilter::archived; })},
        {"vegetables", with([](auto& f) { f.use = PlantUse::vegetable; })},
        {"ornamentals stored by their old name", with([](auto& f) { f.use = PlantUse::ornamental; })},
        {"other uses", with([](auto& f) { f.use = PlantUse::other; })},
        {"trees", with([](auto& f) { f.habit = GrowthHabit::tree; })},
        {"vines", with([](auto& f) { f.habit = GrowthHabit::vine; })},
        {"native", with([](auto& f) { f.nativeOnly = true; })},
        {"year", with([](auto& f) { f.startedYear = 2021; })},
        {"thrived", with([](auto& f) { f.performance = PerformanceFilter::thrived; })},
        {"not rated", with([](auto& f) { f.performance = PerformanceFilter::notRated; })},
        {"search a place", with([](auto& f) { f.setSearch(QStringLiteral(" ROW 3")); })},
        {"search beyond A to Z", with([](auto& f) { f.setSearch(QStringLiteral("ÄCKER")); })},
        {"search across two names", with([](auto& f) { f.setSearch(QStringLiteral("bean runner")); })},
        {"search a crop of odd letters", with([](auto& f) { f.setSearch(QStringLiteral("öl-kü")); })},
        {"search a latin name", with([](auto& f) { f.setSearch(QStringLiteral("latinus")); })},
        {"search nothing found", with([](auto& f) { f.setSearch(QStringLiteral("zzz")); })},
        {"every filter", with([](auto& f) {
             // Planting p2975, made at i = 25, carries all of these values: an active Bean that is
             // not perennial, a vegetable marked native (25 % 4 is 1), started in 2020 (25 % 6 is
             // 1), without a rating (25 % 7 is 4) and of a variety called Kind 0.
             f.lifecycle = LifecycleFilter::annual;
             f.use = PlantUse::vegetable;
             f.nativeOnly = true;
             f.startedYear = 2020;
             f.performance = PerformanceFilter::notRated;
             f.setSearch(QStringLiteral("kind"));
         })},
    };
    for (const auto& place : {std::optional<QString>(QStringLiteral("home")), std::optional<QString>()}) {
        for (const auto& c : cases) {
            // Names the filter and place in a failure message, which the loops would otherwise
            // hide.
            SCOPED_TRACE(std::string(c.name) + (place ? " at home" : " everywhere"));
            const auto expected = everyRowAtOnce(place, c.filters);
            std::size_t windows = 0;
            EXPECT_EQ(windowByWindow(place, c.filters, &windows), expected);
            if (c.filters == PlantListFilters{}) {
                // Makes sure the garden is long enough for the comparison to cross window borders.
                // Narrower filters may leave fewer windows, so just the default case is held to
                // it.
                EXPECT_GE(windows, 3u);
            }
        }
    }
}

// The tiles counted from the tally follow each write at once, as reading every row does.
TEST_F(PlantListOutlineTest, TheTilesFollowEveryKindOfWrite) {
    // The writes add up: each one meets the garden as the one before left it. The insert opens a
    // tile, as mint-v1 had no planting; the next two move plantings to another status or variety;
    // p13 changes from struggled to thrived; p14 leaves home for farm; the last deletes the 40
    // active plantings inserted first.
    const char* const writes[] = {
        "INSERT INTO plantings (id, variety_id, property_id, started_method, started_date, status) "
        "VALUES ('new', 'mint-v1', 'home', 'directSow', 0, 'active')",
        "UPDATE plantings SET status = 'archived' WHERE id IN ('p10', 'p20', 'p30')",
        "UPDATE plantings SET variety_id = 'apple-v0' WHERE id IN ('p11', 'p12')",
        "UPDATE plantings SET performance_rating = 'thrived', is_native = 1 WHERE id = 'p13'",
        "UPDATE plantings SET property_id = 'farm' WHERE id = 'p14'",
        "DELETE FROM plantings WHERE id IN (SELECT id FROM plantings WHERE status = 'active' ORDER BY rowid "
        "LIMIT 40)",
    };
    // A second filter that depends on the rating, so a rating that changes has to move plantings
    // in or out of it.
    PlantListFilters thrived;
    thrived.performance = PerformanceFilter::thrived;
    for (const char* write : writes) {
        SCOPED_TRACE(write);
        db().execute(QString::fromLatin1(write));
        for (const auto& filters : {PlantListFilters{}, thrived}) {
            // Checked after every single write, so a count that went wrong is pinned to the
            // statement named in the trace.
            EXPECT_EQ(windowByWindow(QStringLiteral("home"), filters),
                      everyRowAtOnce(QStringLiteral("home"), filters));
            EXPECT_EQ(windowByWindow(std::nullopt, filters), everyRowAtOnce(std::nullopt, filters));
        }
    }
}

TEST_F(PlantListOutlineTest, TheOutlineReadAsFarAsSomeWindowsStartsAsTheWholeOneAndSaysWhatFollows) {
    auto with = [](auto change) {
        PlantListFilters f;
        change(f);
        return f;
    };
    const std::pair<const char*, PlantListFilters> cases[] = {
        {"default", {}},
        {"archived", with([](auto& f) { f.lifecycle = LifecycleFilter::archived; })},
        {"year", with([](auto& f) { f.startedYear = 2021; })},
        {"search", with([](auto& f) { f.setSearch(QStringLiteral("kind")); })},
        {"search nothing found", with([](auto& f) { f.setSearch(QStringLiteral("zzz")); })},
    };
    // Many more varieties than are counted at once, one tile each.
    db().transaction([&] {
        // The names repeat after 50, so Kind crop 0 belongs to extra0, extra50 and extra100, and
        // tiles with equal crop names still need a fixed order. All hold the word the search case
        // looks for. Every third planting is archived, 40 of the 120, which gives the archived
        // case many tiles too.
        for (int c = 0; c < 120; ++c) {
            const QString crop = QStringLiteral("extra%1").arg(c);
            addPlantCrop(db(), {.id = crop, .name = QStringLiteral("Kind crop %1").arg(c % 50)});
            addPlantRow(db(), {.id = QStringLiteral("x%1").arg(c),
                               .varietyId = crop + QStringLiteral("-unspec"),
                               .propertyId = QStringLiteral("home"),
                               .status = c % 3 ? PlantingStatus::active : PlantingStatus::archived});
        }
    });
    PlantingQueries q(db());
    for (const auto& place : {std::optional<QString>(QStringLiteral("home")), std::optional<QString>()}) {
        for (const auto& [name, filters] : cases) {
            SCOPED_TRACE(std::string(name) + (place ? " at home" : " everywhere"));
            const PlantListOutline whole = q.plantListOutline(place, filters);
            EXPECT_FALSE(whole.more);
            const auto all = whole.windows();
            // Goes from no window at all to one more than exist, so both ends are covered. Asking
            // for too many must give the whole list and report nothing more.
            for (std::size_t asked = 0; asked <= all.size() + 1; ++asked) {
                SCOPED_TRACE(asked);
                const PlantListOutline part = q.plantListOutline(place, filters, int(asked));
                EXPECT_EQ(part.anyPlanting, whole.anyPlanting);
                const auto windows = part.windows();
                // A partial outline may hold more windows than were asked for, but not fewer
                // unless the list itself is shorter.
                ASSERT_GE(windows.size(), std::min(asked, all.size()));
                // Also guards the comparison below, which reads as many windows from all as
                // windows has and would run past its end if that were longer.
                ASSERT_LE(windows.size(), all.size());
                EXPECT_TRUE(std::equal(windows.begin(), windows.end(), all.begin()));
                // Tells the caller whether to ask again: true exactly while windows are left out,
                // false once the last one is in.
                EXPECT_EQ(part.more, windows.size() < all.size());
                // The first windows of a long list that the tally cannot count (a search, a
                // year) count only a part of its tiles.
                if (asked == 1 && all.size() > 10 && (!filters.search.isEmpty() || filters.startedYear)) {
                    EXPECT_LT(part.groups.size(), whole.groups.size() / 2);
                }
            }
        }
    }
}

// A list can be empty because the place has no plantings or because the filters hide them, and
// anyPlanting tells the two apart. Filters do not affect it, but the place does.
TEST_F(PlantListOutlineTest, AnyPlantingCountsEveryStatusAndOnlyThePlace) {
    PlantingQueries q(db());
    PlantListFilters archived;
    archived.setSearch(QStringLiteral("zzz"));
    const auto none = q.plantListOutline(QStringLiteral("home"), archived);
    EXPECT_TRUE(none.anyPlanting);
    EXPECT_TRUE(none.groups.empty());
    // A second, empty garden, as the fixture's is too full to show the false answer.
    TempDatabase other;
    addPlace(other.db(), QStringLiteral("home"));
    addPlace(other.db(), QStringLiteral("farm"), QStringLiteral("Farm"));
    addPlantCrop(other.db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
    EXPECT_FALSE(PlantingQueries(other.db()).plantListOutline(QStringLiteral("home"), {}).anyPlanting);
    addPlantRow(other.db(), {.id = QStringLiteral("x"),
                             .varietyId = QStringLiteral("tom-unspec"),
                             .propertyId = QStringLiteral("farm"),
                             .status = PlantingStatus::archived});
    // One planting exists, but at farm, so home still has none. It is archived and still counts
    // when no place is given.
    EXPECT_FALSE(PlantingQueries(other.db()).plantListOutline(QStringLiteral("home"), {}).anyPlanting);
    EXPECT_TRUE(PlantingQueries(other.db()).plantListOutline(std::nullopt, {}).anyPlanting);
}

TEST_F(PlantListOutlineTest, StartYearsAreThoseOfActiveAndPlannedPlantingsNewestFirst) {
    // Moves all archived plantings to 2012, a year no other planting has, so that year in the
    // answer would mean archived ones were counted.
    db().execute(QStringLiteral("UPDATE plantings SET started_date = ? WHERE status = 'archived'"),
                 {std::int64_t{QDateTime(QDate(2012, 6, 1), QTime(12, 0)).toSecsSinceEpoch()}});
    // Just after midnight on New Year's Day in the machine's zone: that year, not the one before.
    addPlantRow(db(), {.id = QStringLiteral("newyear"),
                       .varietyId = QStringLiteral("tom-unspec"),
                       .propertyId = QStringLiteral("home"),
                       .started = QDateTime(QDate(2030, 1, 1), QTime(0, 0, 1))});
    for (const auto& place : {std::optional<QString>(QStringLiteral("farm")), std::optional<QString>()}) {
        // A set ordered from the highest down drops repeated years and puts the newest first, the
        // form the query has to answer in.
        std::set<int, std::greater<int>> expected;
        for (const auto& item : PlantingQueries(db()).activePlantings(place))
            expected.insert(item.planting.startedDate.date().year());
        EXPECT_EQ(PlantingQueries(db()).plantingStartYears(place),
                  std::vector<int>(expected.begin(), expected.end()));
    }
    // Compared with a plain number, since the expected set above comes from the same stored dates
    // and could share a mistake about the zone.
    EXPECT_EQ(PlantingQueries(db()).plantingStartYears(std::nullopt).front(), 2030);
}

// Window borders should depend on the tiles near them and not on a count from the top of the list.
// Otherwise one new tile would shift every window after it, and all of those would be read again.
TEST(PlantListOutlineWindows, ATileAddedMovesTheEndsOfItsOwnWindowOnly) {
    PlantListOutline outline;
    for (int i = 0; i < 400; ++i)
        outline.groups.push_back({QStringLiteral("v%1").arg(i), PlantingStatus::active, 3});
    const auto before = outline.windows();
    ASSERT_GT(before.size(), 10u);
    std::size_t tiles = 0;
    for (const auto& w : before) {
        EXPECT_LE(w.size(), PlantListOutline::kWindowMaxGroups);
        tiles += w.size();
    }
    // With the limit on each window checked above, the sum shows that cutting the list neither
    // loses a tile nor repeats one.
    EXPECT_EQ(tiles, outline.groups.size());
    outline.groups.insert(outline.groups.begin() + 200, {QStringLiteral("new"), PlantingStatus::planned, 1});
    const auto after = outline.windows();
    // Counts the old windows that are still there unchanged after the insert. At most three may be
    // gone; the 3 is added on the left because subtracting it from an unsigned size could wrap
    // around.
    std::size_t same = 0;
    for (const auto& w : after)
        same += std::count(before.begin(), before.end(), w);
    EXPECT_GE(same + 3, before.size());
    // A tile of more plantings than a window holds goes on from window to window, the first of
    // them a screen's worth, each part after the plantings of those before; the tile after it
    // starts where its last part ends.
    PlantListOutline big;
    // One tile of 5,000 plantings and a small one after it. The loop follows the parts of the
    // first while they lead a window, and expects ten: an opening part, eight full ones and a last
    // part with what remains.
    big.groups = {{QStringLiteral("a"), PlantingStatus::active, 5'000},
                  {QStringLiteral("b"), PlantingStatus::active, 1}};
    const auto windows = big.windows();
    int read = 0;
    std::size_t i = 0;
    for (; i < windows.size() && windows[i].front().varietyId == QStringLiteral("a"); ++i) {
        const auto& part = windows[i].front();
        // A part keeps the count of its whole tile; skip says how many plantings the earlier parts
        // hold, and plantings() how many this one reads.
        EXPECT_EQ(part.count, 5'000);
        EXPECT_EQ(part.skip, read);
        EXPECT_EQ(part.cut(), i < 9);
        EXPECT_EQ(part.plantings(), i == 0       ? PlantListOutline::kFirstWindowPlantings
                                    : part.cut() ? PlantListOutline::kWindowMaxPlantings
                                                 : 5'000 - read);
        if (part.cut()) {
            // A part that is cut fills its window alone, since the next planting in the list still
            // belongs to the same tile.
            EXPECT_EQ(windows[i].size(), 1u);
        }
        read += part.plantings();
    }
    EXPECT_EQ(i, 10u);
    EXPECT_EQ(read, 5'000);
    EXPECT_EQ(windows.back().back().varietyId, QStringLiteral("b"));
    // The small tile is not cut, even though it comes straight after one that is.
    EXPECT_TRUE(windows.back().back().whole());
}

} // namespace
} // namespace vd

namespace vd {
namespace {

// Watches two neighbouring windows through PlantsApi and counts their reads, to show that a
// changed planting costs one read of its own window and none of the other.
TEST_F(PlantListOutlineTest, AWriteReReadsTheWindowsOfItsVarietiesOnly) {
    // Opens the same database file a second time, so the watches have to notice writes made
    // through the fixture's own connection.
    PlantsApi api(std::make_shared<GardenDatabase>(temp.path()));
    const auto windows = PlantingQueries(db()).plantListOutline(QStringLiteral("home"), {}).windows();
    ASSERT_GE(windows.size(), 2u);
    // Two windows one after the other, and a variety of the first the second has no part of (a
    // tile that goes on in the next window is followed by both).
    std::size_t at = 0;
    QString variety;
    // Leaves the loop one step too far: a variety found at 0 is noticed after at has become 1, so
    // at is taken back by one below. That step back comes after the check that a variety was
    // found.
    for (; at + 1 < windows.size() && variety.isEmpty(); ++at)
        for (const auto& g : windows[at])
            if (std::none_of(windows[at + 1].begin(), windows[at + 1].end(),
                             [&](const auto& next) { return next.varietyId == g.varietyId; }))
                variety = g.varietyId;
    ASSERT_FALSE(variety.isEmpty());
    --at;
    auto first = api.watchPlantListWindow(QStringLiteral("home"), {}, windows[at]);
    auto second = api.watchPlantListWindow(QStringLiteral("home"), {}, windows[at + 1]);
    first->listen([](const auto&) {});
    second->listen([](const auto&) {});
    // Both first reads must be finished before the runs are counted, or they would look like reads
    // caused by the write.
    ASSERT_TRUE(waitUntil([&] { return first->value() && second->value(); }));
    const int firstRuns = first->runCount();
    const int secondRuns = second->runCount();
    // The outline tells which tiles a window has; the planting to change has to come from the rows
    // that were read.
    const auto written = std::find_if(first->value()->begin(), first->value()->end(),
                                      [&](const auto& item) { return item.planting.varietyId == variety; });
    ASSERT_NE(written, first->value()->end());
    // The id is copied out, because the write brings a new list and the iterator is not used after
    // it.
    const QString inFirst = written->planting.id;

    db().plantings().update(PlantingsCompanion{.locationText = QStringLiteral("By the gate")},
                            QStringLiteral("id = ?"), {inFirst});
    ASSERT_TRUE(waitUntil([&] {
        return std::any_of(first->value()->begin(), first->value()->end(), [&](const auto& item) {
            return item.planting.id == inFirst && item.planting.locationText == QStringLiteral("By the gate");
        });
    }));
    // Waiting for the new place proves the first window was read again, but says nothing about a
    // read still on its way. Draining first lets a surplus read show in the counts below.
    drainData();
    EXPECT_EQ(first->runCount(), firstRuns + 1);
    EXPECT_EQ(second->runCount(), secondRuns);
    // A plot renamed reaches every window: each shows plot names.
    db().zones().update(ZonesCompanion{.name = QStringLiteral("Bed one")}, QStringLiteral("id = 'z1'"));
    // The second window is read again whether or not one of its plantings stands in that plot.
    // More than before is enough here; the exact number of reads is not fixed.
    ASSERT_TRUE(waitUntil([&] { return second->runCount() > secondRuns; }));
}

} // namespace
} // namespace vd
