/*
 * Checks how a planting window for a perennial is found. windowFor tries the variety's catalogue
 * JSON first, then the place's season, then its hardiness zone, and takes the first that gives a
 * window. windowForActivePlace reads the zone and location from the database before it does the
 * same. Results are compared through their labels, so the tests fix both the dates and the text a
 * user sees.
 */
#include "data/services/planning/perennial_planning_window_service.h"

#include "support/planning_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using Service = PerennialPlanningWindowService;

Crop cropOf(GrowthHabit habit) {
    return Crop{.id = QStringLiteral("c"), .name = QStringLiteral("Crop"), .habit = habit};
}

// Passing nothing means the variety has no catalogue window, which sends the lookup on to the
// season or zone.
Variety varietyWith(std::optional<QString> json) {
    return Variety{.id = QStringLiteral("v"), .cropId = QStringLiteral("c"), .plantingWindowJson = json};
}

std::optional<QString> labelOf(const std::optional<PlantingWindow>& w) {
    return w ? std::optional<QString>(w->label()) : std::nullopt;
}

// Seasons hold days of the year, not dates. The callers use dates in 2000, a leap year, so from
// March on each number is one higher than in a common year: 20 October is day 294.
SeasonWindow season(SeasonModel model, QDate open, QDate close) {
    SeasonWindow w;
    w.model = model;
    w.openDoy = open.dayOfYear();
    w.closeDoy = close.dayOfYear();
    return w;
}

TEST(PerennialPlanningWindowService, MonthDays) {
    // Parsing accepts months up to 12 and days up to 31 without looking at the month's length, so
    // "02-30" passes and "02-32" does not. One-digit parts are fine, but a slash or a third part
    // is refused.
    const std::vector<std::pair<const char*, std::optional<MonthDay>>> cases{
        {"03-15", MonthDay{3, 15}}, {"3-5", MonthDay{3, 5}}, {"3/15", std::nullopt},
        {"13-01", std::nullopt},    {"02-32", std::nullopt}, {"02-30", MonthDay{2, 30}},
        {"1-2-3", std::nullopt},    {"ab-01", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Service::parseMonthDay(QString::fromLatin1(text)), expected) << text;
    // A day past the month's end runs on into the next: February 2025 has 28 days, so day 30
    // becomes 2 March. In 2024 the 29th exists and stays.
    EXPECT_EQ(MonthDay(2, 30).inYear(2025), QDate(2025, 3, 2));
    EXPECT_EQ(MonthDay(2, 29).inYear(2025), QDate(2025, 3, 1));
    EXPECT_EQ(MonthDay(2, 29).inYear(2024), QDate(2024, 2, 29));
    EXPECT_EQ(MonthDay(3, 15).toString(), QStringLiteral("Mar 15"));
}

TEST(PerennialPlanningWindowService, CatalogueWindowBySeason) {
    const QString both = QStringLiteral(
        R"({"spring":{"start":"03-15","end":"04-30"},"fall":{"start":"09-15","end":"10-31"}})");
    const QString fallOnly = QStringLiteral(R"({"fall":{"start":"09-15","end":"10-31"}})");
    const QString badSpring =
        QStringLiteral(R"({"spring":{"start":"3/15","end":"04-30"},"fall":{"start":"09-15","end":"10-31"}})");
    struct Case {
        QString json;
        GrowthHabit habit;
        std::optional<QString> label;
    };
    // Trees take the fall window and herbaceous crops the spring one, which falls back to fall
    // only if spring is absent. A spring entry that is present but malformed gives no window at
    // all, even with a good fall entry beside it. Valid JSON of the wrong shape, such as a list or
    // a number as a date, also gives none.
    const std::vector<Case> cases{
        {both, GrowthHabit::tree, QStringLiteral("Sep 15 – Oct 31")},
        {both, GrowthHabit::herbaceous, QStringLiteral("Mar 15 – Apr 30")},
        {fallOnly, GrowthHabit::herbaceous, QStringLiteral("Sep 15 – Oct 31")},
        {badSpring, GrowthHabit::herbaceous, std::nullopt},
        {QStringLiteral("[1]"), GrowthHabit::tree, std::nullopt},
        {QStringLiteral(R"({"fall":{"start":915,"end":"10-31"}})"), GrowthHabit::tree, std::nullopt},
        {QStringLiteral("not json"), GrowthHabit::tree, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labelOf(Service::parseCatalogWindow(c.json, c.habit)), c.label) << c.json.toStdString();
}

TEST(PerennialPlanningWindowService, FirstSourceThatGivesAWindow) {
    const auto frostSeason = season(SeasonModel::frostBased, QDate(2000, 4, 10), QDate(2000, 10, 20));
    // Opens in October and closes in May, so the closing day of the year is lower than the opening
    // one.
    const auto heatSeason = season(SeasonModel::heatBased, QDate(2000, 10, 1), QDate(2000, 5, 1));
    const QString badSpring = QStringLiteral(R"({"spring":{"start":"3/15","end":"04-30"}})");
    struct Case {
        const char* what;
        GrowthHabit habit;
        std::optional<QString> json;
        std::optional<SeasonWindow> season;
        std::optional<QString> zone;
        std::optional<QString> label;
    };
    // For a tree, a frost-bounded season counts from its close: 20 October less 28 days is 22
    // September, plus 14 days is 3 November. A heat-bounded one counts from its opening: 1 October
    // less 14 days is 17 September, plus 42 days is 12 November. An unknown habit gets no window
    // from season or zone, because neither can tell which time of year suits it.
    const std::vector<Case> cases{
        {"tree, frost-bounded close Oct 20", GrowthHabit::tree, std::nullopt, frostSeason, std::nullopt,
         QStringLiteral("Sep 22 – Nov 3")},
        {"tree, heat-bounded open Oct 1", GrowthHabit::tree, std::nullopt, heatSeason, std::nullopt,
         QStringLiteral("Sep 17 – Nov 12")},
        {"bad catalogue falls to the season", GrowthHabit::tree, badSpring, frostSeason, std::nullopt,
         QStringLiteral("Sep 22 – Nov 3")},
        {"spring crop, zone 7b", GrowthHabit::herbaceous, std::nullopt, std::nullopt, QStringLiteral("7b"),
         QStringLiteral("Apr 13 – May 11")},
        {"tree, zone 7b", GrowthHabit::tree, std::nullopt, std::nullopt, QStringLiteral("7b"),
         QStringLiteral("Oct 7 – Dec 2")},
        {"zone 10a is frost-free", GrowthHabit::herbaceous, std::nullopt, std::nullopt, QStringLiteral("10a"),
         std::nullopt},
        {"zone 9 is not in the table", GrowthHabit::herbaceous, std::nullopt, std::nullopt,
         QStringLiteral("9"), std::nullopt},
        {"unknown habit needs the catalogue", GrowthHabit::unknown, std::nullopt, frostSeason,
         QStringLiteral("7b"), std::nullopt},
        {"unknown habit with a catalogue window", GrowthHabit::unknown,
         QStringLiteral(R"({"spring":{"start":"03-01","end":"03-20"}})"), std::nullopt, std::nullopt,
         QStringLiteral("Mar 1 – Mar 20")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labelOf(Service::windowFor(cropOf(c.habit), c.season, c.zone, varietyWith(c.json))),
                  c.label)
            << c.what;
    EXPECT_EQ(Service::zoneNumber(QStringLiteral("10a")), 10);
    EXPECT_FALSE(Service::zoneNumber(QStringLiteral("")));
}

TEST(PerennialPlanningWindowService, TheActivePlacesZoneInsideTheUsdaAreas) {
    test::TempDatabase temp;
    test::addPlanningPlace(temp.db());
    const Crop herb = cropOf(GrowthHabit::herbaceous);
    // Until the update below sets a zone and a location, the place offers nothing to derive a
    // window from.
    EXPECT_FALSE(Service::windowForActivePlace(temp.db(), herb, varietyWith(std::nullopt)));
    // Zone 7b in Virginia: the zone table gives the window.
    temp.db().execute(
        QStringLiteral("UPDATE properties SET hardiness_zone = '7b', latitude = 37.5, longitude = -77.4"));
    // The same dates as for zone 7b passed directly to windowFor, so the database route adds no
    // shift of its own.
    EXPECT_EQ(labelOf(Service::windowForActivePlace(temp.db(), herb, varietyWith(std::nullopt))),
              QStringLiteral("Apr 13 – May 11"));
    // The same zone text in Europe is no USDA zone.
    temp.db().execute(QStringLiteral("UPDATE properties SET latitude = 48.1, longitude = 11.6"));
    // The update changed only the coordinates and left '7b' in the row, so the location alone is
    // what rules the zone out.
    EXPECT_FALSE(Service::windowForActivePlace(temp.db(), herb, varietyWith(std::nullopt)));
}

} // namespace
} // namespace vd
