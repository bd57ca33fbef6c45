/*
 * Checks the seasonal verdicts of a hive (winter stores, fall check, readiness, feed, mites and
 * dearth) by writing records, pinning the clock and reading the providers until they settle. The
 * fixture writes through its own connection, while each container opens a second one on the same
 * file, so a provider sees what is really stored. Its tests run in every zone, because the season
 * boundaries are local calendar days. The two tests at the end stand outside the fixture and let
 * the climate look-up run against a local server, to check what remains when the weather services
 * fail.
 */
#include "features/apiary/hive_seasonal_providers.h"

#include "data/api/on_worker.h"
#include "data/services/climate/frost_date_service.h"
#include "data/tables/season_windows_table.h"
#include "features/apiary/hive_providers.h"
#include "features/apiary/hive_winter_card.h"
#include "platform/clock.h"
#include "platform/service_settings.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "shared/providers/provider_container.h"
#include "support/garden_rows.h"
#include "support/local_http_server.h"
#include "support/local_zone.h"
#include "support/temp_database.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <set>

namespace vd {
namespace {

using namespace vd::test;

const QString kHive = QStringLiteral("h");

// Local noon, well away from midnight, so a case means the same calendar day in whichever zone it
// runs. Cases that test the edge of a day build their times by hand.
QDateTime noonOf(int year, int month, int day) {
    return QDateTime(QDate(year, month, day), QTime(12, 0));
}

// A hive of one place, its records written as each case asks, read through the providers the hive
// page watches; the climate where it stands is the case's, not the network's.
class HiveSeasonalProvidersTest : public InEveryZone<> {
protected:
    // The reference belongs to the current file and is no longer valid after freshFile.
    GardenDatabase& db() { return m_file->db(); }
    // Gives the next case an empty database, which it needs because the cases reuse the same row
    // ids. The data thread is drained first so that work still queued for the old file ends before
    // that file goes.
    void freshFile() {
        DataThread::drain();
        m_file = std::make_unique<TempDatabase>();
    }
    // The latitude chooses the hemisphere and the longitude stays the same. Called once for each
    // file, since the ids of the place and the hive are fixed.
    void place(double latitude) {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"), 0, latitude, 8.0);
        addHive(db(), kHive, QStringLiteral("Blue"), QStringLiteral("home"));
    }
    // Opens its own connection from the path, copied into the override, so it does not depend on
    // the lifetime of db(). A given climate stands in for the look-up, and without one
    // hiveClimateProvider keeps its real build, so tests whose verdict hangs on the weather pass
    // one.
    std::unique_ptr<ProviderContainer> container(std::optional<HiveClimate> climate = std::nullopt) {
        const QString path = m_file->path();
        std::vector<ProviderOverride> overrides{
            databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
            activePropertyIdProvider.overrideWithValue(std::optional<QString>(QStringLiteral("home")))};
        if (climate)
            overrides.push_back(hiveClimateProvider(kHive).overrideWithValue(*climate));
        return std::make_unique<ProviderContainer>(std::move(overrides));
    }
    // Counts left empty are stored as not taken, so one helper can write a honey count, a mite
    // count, both or neither.
    void inspect(const QString& id, const QDateTime& at, std::optional<int> honeyFrames,
                 std::optional<int> varroa = std::nullopt) {
        db().hiveInspections().insert(HiveInspectionsCompanion{.id = id,
                                                               .hiveId = kHive,
                                                               .inspectedAt = at,
                                                               .framesOfHoney = honeyFrames,
                                                               .varroaCount = varroa});
    }
    // The amount is one pound each time. The tests compare which kinds of feed fall inside a span,
    // so just the type and the time vary.
    void feed(const QString& id, const QDateTime& at, FeedType type) {
        db().hiveEvents().insert(HiveEventsCompanion{.id = id,
                                                     .hiveId = kHive,
                                                     .eventType = HiveEventType::fed,
                                                     .occurredAt = at,
                                                     .value = 1.0,
                                                     .feedType = type,
                                                     .feedUnit = FeedUnit::pound});
    }
    // A future or stream provider's first settled value.
    template <class P> auto settled(ProviderContainer& app, const P& provider) {
        // The subscription keeps the provider alive while it loads. A value that is still being
        // reloaded does not count as settled, and an error ends the wait early instead of using up
        // the 8 seconds.
        auto keep = app.listen(provider, [](const auto&) {});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const auto state = app.readAsync(provider);
                return state.hasError() || (state.hasValue() && !state.isLoading());
            },
            8000));
        return app.readAsync(provider).value();
    }
    // A provider whose value is itself a state: its first settled inner value.
    template <class P> auto settledInner(ProviderContainer& app, const P& provider) {
        auto keep = app.listen(provider, [](const auto&) {});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // read already gives the loading, value or error state here, so it is looked at
                // directly and not through readAsync.
                const auto state = app.read(provider);
                return state.hasError() || (state.hasValue() && !state.isLoading());
            },
            8000));
        return app.read(provider).value();
    }
    // Drops the amounts and keeps the kinds, in an order that does not depend on how the feed was
    // rolled up.
    static std::set<FeedType> typesOf(const FeedRollup& feed) {
        std::set<FeedType> types;
        for (const auto& [type, amount] : feed.byType)
            types.insert(type);
        return types;
    }

    // Each test starts with a file of its own, so a test with a single case can call place() at
    // once without freshFile.
    std::unique_ptr<TempDatabase> m_file = std::make_unique<TempDatabase>();
};

// An empty frames means that no count falls inside the current winter, which is not the same as a
// count of 0.
struct HoneyCountCase {
    const char* name;
    double latitude;
    QDateTime now;
    std::vector<std::pair<QDateTime, int>> inspections;
    std::optional<int> frames;
};

// The fall count opens at the current winter's start: 1 September north, 1 March south.
TEST_P(HiveSeasonalProvidersTest, TheWinterStoresCountFromTheStartOfTheCurrentWinterInEachHemisphere) {
    // On 15 October 2026 the northern winter began on 1 September, so the 8 frames of 31 August
    // are left out and the 6 of 2 September stand. On 15 January 2027 the start is still 1
    // September 2026, which lets a count from October in and keeps one from August out. In the
    // south, on 15 May, the start is 1 March. The count at 00:30 that day must be judged by the
    // local date, because in zones east of Greenwich it is still 28 February in UTC.
    const HoneyCountCase cases[] = {
        {"north, 31 Aug 8 then 2 Sep 6",
         50,
         noonOf(2026, 10, 15),
         {{noonOf(2026, 8, 31), 8}, {noonOf(2026, 9, 2), 6}},
         6},
        {"north, 31 Aug alone", 50, noonOf(2026, 10, 15), {{noonOf(2026, 8, 31), 8}}, std::nullopt},
        {"north, 15 Jan counts from 1 Sep before", 50, noonOf(2027, 1, 15), {{noonOf(2026, 10, 10), 5}}, 5},
        {"north, 15 Jan, August before", 50, noonOf(2027, 1, 15), {{noonOf(2026, 8, 20), 5}}, std::nullopt},
        {"south, 15 May counts from 1 Mar", -35, noonOf(2026, 5, 15), {{noonOf(2026, 4, 10), 4}}, 4},
        {"south, 28 Feb is last winter's",
         -35,
         noonOf(2026, 5, 15),
         {{noonOf(2026, 2, 28), 4}},
         std::nullopt},
        {"south, just after midnight on 1 Mar",
         -35,
         noonOf(2026, 5, 15),
         {{QDateTime(QDate(2026, 3, 1), QTime(0, 30)), 3}},
         3},
    };
    for (const HoneyCountCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        place(c.latitude);
        // Numbers the inspections i1, i2 and so on, since a case may hold more than one.
        int n = 0;
        for (const auto& [at, frames] : c.inspections)
            inspect(QStringLiteral("i%1").arg(++n), at, frames);
        // Pinned before the container is built, so the first build already works out the winter's
        // start from the case's date.
        ScopedClock clock(c.now);
        auto app = container();
        const WinterStores stores = settled(*app, currentWinterStoresProvider(kHive));
        EXPECT_EQ(stores.honeyFrames, c.frames);
    }
}

// What a harvest left behind counts when it is the newest; a count by box says so.
TEST_P(HiveSeasonalProvidersTest, AHarvestsFramesLeftBehindCountWhenNewest) {
    place(50);
    // The box list holds one empty box. Its presence is what makes the count be reported as taken
    // by box.
    db().hiveInspections().insert(HiveInspectionsCompanion{.id = QStringLiteral("i"),
                                                           .hiveId = kHive,
                                                           .inspectedAt = noonOf(2026, 9, 2),
                                                           .framesOfHoney = 6,
                                                           .perBoxJson = QStringLiteral("[{}]")});
    ScopedClock clock(noonOf(2026, 10, 1));
    {
        // The first container ends with this block, so the second one reads the harvest from
        // scratch and not as a change to a live provider.
        auto app = container();
        const WinterStores stores = settled(*app, currentWinterStoresProvider(kHive));
        EXPECT_EQ(stores.honeyFrames, 6);
        EXPECT_TRUE(stores.byBox);
    }
    // Harvested on 5 September, three days after the inspection, so its 3 frames left behind
    // replace the 6. The result is that figure itself and not 6 less the 4 pulled. It brings no
    // box list, so byBox turns off.
    db().honeyHarvests().insert(HoneyHarvestsCompanion{.id = QStringLiteral("r"),
                                                       .hiveId = kHive,
                                                       .harvestedAt = noonOf(2026, 9, 5),
                                                       .weight = 20,
                                                       .framesPulled = 4,
                                                       .framesLeftBehind = 3});
    auto app = container();
    const WinterStores stores = settled(*app, currentWinterStoresProvider(kHive));
    EXPECT_EQ(stores.honeyFrames, 3);
    EXPECT_FALSE(stores.byBox);
}

// The last three fields default to a plain hive: no records, no flyable normals, and a place with
// a position. A case names just what it changes.
struct FallCheckCase {
    const char* name;
    double latitude;
    QDateTime now;
    QDate close;
    bool due;
    std::function<void(GardenDatabase&)> records = {};
    std::optional<FlyableNormals> flyable = std::nullopt;
    bool noCoordinates = false;
};

TEST_P(HiveSeasonalProvidersTest, TheFallCheckTurnsDueAFortnightBeforeTheSeasonCloses) {
    // Frames were taken but neither a harvest nor an inspection says how many are left. That alone
    // makes the check due on 10 October, before the fortnight begins.
    const auto pulledUncounted = [](GardenDatabase& db) {
        db.honeyHarvests().insert(HoneyHarvestsCompanion{.id = QStringLiteral("r"),
                                                         .hiveId = kHive,
                                                         .harvestedAt = noonOf(2026, 9, 5),
                                                         .weight = 20,
                                                         .framesPulled = 4});
    };
    // A count from 2 September lies inside the winter that began the day before, so it answers the
    // check and turns it off.
    const auto counted = [](GardenDatabase& db) {
        db.hiveInspections().insert(HiveInspectionsCompanion{.id = QStringLiteral("i"),
                                                             .hiveId = kHive,
                                                             .inspectedAt = noonOf(2026, 9, 2),
                                                             .framesOfHoney = 6});
    };
    // Keyed by month: December, January and February. With 25 in each, the place counts as having
    // no overwintering season.
    const FlyableNormals warmWinter{{12, 25}, {1, 25}, {2, 25}};
    // A close on 30 October puts the start of the fortnight at 16 October, so 10 October is too
    // early and 20 October is due. In the south a close on 30 April gives 16 April, with 10 and 20
    // April on either side. The cases between them change one thing at a time: frames pulled,
    // frames counted, no position, no winter, or a date in July.
    const FallCheckCase cases[] = {
        {"close 30 Oct, on 10 Oct", 50, noonOf(2026, 10, 10), QDate(2026, 10, 30), false},
        {"close 30 Oct, on 20 Oct", 50, noonOf(2026, 10, 20), QDate(2026, 10, 30), true},
        {"frames pulled, none counted", 50, noonOf(2026, 10, 10), QDate(2026, 10, 30), true, pulledUncounted},
        {"counted this fall", 50, noonOf(2026, 10, 20), QDate(2026, 10, 30), false, counted},
        {"away at a stay without a position",
         50,
         noonOf(2026, 10, 20),
         QDate(2026, 10, 30),
         false,
         {},
         std::nullopt,
         true},
        {"no overwintering season", 50, noonOf(2026, 10, 20), QDate(2026, 10, 30), false, {}, warmWinter},
        {"July is no fall", 50, noonOf(2026, 7, 15), QDate(2026, 10, 30), false},
        {"south, close 30 Apr, on 10 Apr", -35, noonOf(2026, 4, 10), QDate(2026, 4, 30), false},
        {"south, close 30 Apr, on 20 Apr", -35, noonOf(2026, 4, 20), QDate(2026, 4, 30), true},
    };
    for (const FallCheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        place(c.latitude);
        if (c.records)
            c.records(db());
        ScopedClock clock(c.now);
        // The season's close is handed in with the climate, so the due date rests on the case and
        // not on a frost date look-up.
        HiveClimate climate{.place = {.label = QStringLiteral("home"),
                                      .latitude = c.latitude,
                                      .longitude = 8.0,
                                      .noCoordinates = c.noCoordinates},
                            .flyable = c.flyable,
                            .growingSeasonClose = c.close};
        auto app = container(climate);
        // Until the records are in, the nudge is off.
        settled(*app, inspectionsForHiveProvider(kHive));
        // An early off would look like a settled answer. Waiting for both lists first makes sure
        // that the value read below was judged on the records.
        settled(*app, harvestsForHiveProvider(kHive));
        EXPECT_EQ(settledInner(*app, fallStoresCheckDueProvider(kHive)), c.due);
    }
}

TEST_P(HiveSeasonalProvidersTest, MiteHistoryRoundsEventCountsHalvesUpNewestFirst) {
    place(50);
    // An empty value stands for a mite event that was logged without a number.
    const auto miteEvent = [&](const QString& id, const QDateTime& at, std::optional<double> value) {
        db().hiveEvents().insert(HiveEventsCompanion{.id = id,
                                                     .hiveId = kHive,
                                                     .eventType = HiveEventType::miteCount,
                                                     .occurredAt = at,
                                                     .value = value});
    };
    miteEvent(QStringLiteral("e1"), noonOf(2026, 6, 1), 4.5);
    miteEvent(QStringLiteral("e2"), noonOf(2026, 6, 3), 4.4);
    miteEvent(QStringLiteral("e3"), noonOf(2026, 6, 4), std::nullopt);
    feed(QStringLiteral("e4"), noonOf(2026, 6, 5), FeedType::drySugar);
    inspect(QStringLiteral("i1"), noonOf(2026, 6, 2), std::nullopt, 3);
    // Six rows go in and three points are expected. The 4.5 becomes 5 and the 4.4 becomes 4. The
    // event without a value, the feeding and this inspection without a mite count are left out,
    // although the last two are the newest rows.
    inspect(QStringLiteral("i2"), noonOf(2026, 6, 6), 5);
    auto app = container();
    auto keep = app->listen(miteHistoryProvider(kHive), [](const auto&) {});
    const std::vector<MiteCountPoint> expected{{noonOf(2026, 6, 3), 4, QStringLiteral("event")},
                                               {noonOf(2026, 6, 2), 3, QStringLiteral("inspection")},
                                               {noonOf(2026, 6, 1), 5, QStringLiteral("event")}};
    // Waits for the whole list, not for the first value, because events and inspections are
    // separate records and a first answer may hold just some of them. The order and the source of
    // each point are part of the comparison.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->read(miteHistoryProvider(kHive)) == expected; }, 8000));
}

// The severity doubles as the expectation that there is a verdict at all: when it is empty, the
// provider must settle on none.
struct ReadinessCase {
    const char* name;
    QDateTime now;
    HiveStatus status;
    std::optional<FlyableNormals> flyable;
    std::optional<WinterSeverity> severity; // none: no verdict
};

TEST_P(HiveSeasonalProvidersTest, WinterReadinessOnlyForActiveHivesInSeasonWhereThereIsAWinter) {
    // Higher numbers mean a softer winter: 10 in each month still leaves a winter, a mild one,
    // while 30 leaves none to get ready for.
    const FlyableNormals mild{{12, 10}, {1, 10}, {2, 10}};
    const FlyableNormals none{{12, 30}, {1, 30}, {2, 30}};
    const ReadinessCase cases[] = {
        {"November, no normals", noonOf(2026, 11, 10), HiveStatus::active, std::nullopt,
         WinterSeverity::average},
        {"November, a mild winter", noonOf(2026, 11, 10), HiveStatus::active, mild, WinterSeverity::mild},
        {"November, no overwintering season", noonOf(2026, 11, 10), HiveStatus::active, none, std::nullopt},
        {"July", noonOf(2026, 7, 10), HiveStatus::active, std::nullopt, std::nullopt},
        {"archived", noonOf(2026, 11, 10), HiveStatus::archived, std::nullopt, std::nullopt},
    };
    for (const ReadinessCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        place(50);
        // The condition matches all rows, which here means the one hive that place() added.
        db().hives().update(HivesCompanion{.status = c.status}, QStringLiteral("1 = 1"));
        ScopedClock clock(c.now);
        auto app =
            container(HiveClimate{.place = {.label = QStringLiteral("home"), .latitude = 50, .longitude = 8},
                                  .flyable = c.flyable});
        // The settled value is itself optional. None is a finished answer, not a provider still at
        // work, so it can be compared at once.
        const auto readiness = settledInner(*app, currentWinterReadinessProvider(kHive));
        ASSERT_EQ(readiness.has_value(), c.severity.has_value());
        // Where no verdict was expected, the check above has already settled the case and there is
        // no severity to read.
        if (readiness) {
            EXPECT_EQ(readiness->severity, *c.severity);
        }
    }
}

// The hive page's winter card aims at the stores the winter there asks for: more for a hard
// winter, less for a mild one, the average one without normals.
TEST_P(HiveSeasonalProvidersTest, TheWinterCardsTargetFollowsTheClimateWhereTheHiveStands) {
    const FlyableNormals mild{{12, 10}, {1, 10}, {2, 10}};
    // With 1 in each month these stand for the hard winter, as the tens above do for the mild one.
    const FlyableNormals hard{{12, 1}, {1, 1}, {2, 1}};
    // Builds the real card for one climate and reads the number after "of ~" in its figure. Hive,
    // inspection and date are the same in each call, so a different target can come only from the
    // normals. Gives 0 if no figure appears within 8 seconds.
    const auto targetShown = [&](std::optional<FlyableNormals> flyable) {
        freshFile();
        place(50);
        inspect(QStringLiteral("i"), noonOf(2026, 10, 1), 4);
        ScopedClock clock(noonOf(2026, 11, 10));
        auto app = container(HiveClimate{
            .place = {.label = QStringLiteral("home"), .latitude = 50, .longitude = 8}, .flyable = flyable});
        // Declared after the container, so the card is destroyed first and never outlives the
        // providers it listens to.
        HiveWinterCard card(kHive, nullptr, app.get());
        auto* figure = card.findChild<QLabel*>(QStringLiteral("winterVerdictFigure"));
        const QRegularExpression of(QStringLiteral("of ~(\\d+)"));
        int target = 0;
        (void)QTest::qWaitFor(
            [&] {
                const auto m = of.match(figure ? figure->text() : QString());
                // The figure may be missing or still without a target, and both read as 0, which
                // keeps the wait going.
                target = m.hasMatch() ? m.captured(1).toInt() : 0;
                return target > 0;
            },
            8000);
        return target;
    };
    const int average = targetShown(std::nullopt);
    // The average must have appeared before the other two can be measured against it.
    ASSERT_GT(average, 0);
    EXPECT_LT(targetShown(mild), average);
    EXPECT_GT(targetShown(hard), average);
}

TEST_P(HiveSeasonalProvidersTest, TheWinterFeedFollowsTheHemisphereAndTheRecentFeedAYearBack) {
    struct Case {
        const char* name;
        double latitude;
        std::set<FeedType> winter;
    };
    // On 1 May 2026 the northern winter reaches back to 1 September 2025 and takes in both
    // feedings. The southern one began on 1 March 2026, so the sugar of 20 February belongs to the
    // winter before and just the fondant of 10 March is left.
    const Case cases[] = {
        {"north: the winter began 1 September", 50, {FeedType::drySugar, FeedType::fondant}},
        {"south: the winter began 1 March", -35, {FeedType::fondant}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        place(c.latitude);
        feed(QStringLiteral("f1"), noonOf(2026, 2, 20), FeedType::drySugar);
        feed(QStringLiteral("f2"), noonOf(2026, 3, 10), FeedType::fondant);
        ScopedClock clock(noonOf(2026, 5, 1));
        auto app = container();
        EXPECT_EQ(typesOf(settled(*app, currentWinterFeedProvider(kHive))), c.winter);
    }

    // On 29 February the year back starts on 1 March.
    freshFile();
    place(50);
    // A year before 29 February 2028 would be 29 February 2027, a day that does not exist, so the
    // span opens on 1 March. The feeding at 23:00 on 28 February falls just outside it, the one at
    // 00:30 on 1 March just inside.
    feed(QStringLiteral("f1"), QDateTime(QDate(2027, 2, 28), QTime(23, 0)), FeedType::drySugar);
    feed(QStringLiteral("f2"), QDateTime(QDate(2027, 3, 1), QTime(0, 30)), FeedType::fondant);
    // Six hours later than the pinned noon and still expected in the result: a feeding on the
    // current day counts whatever its hour.
    feed(QStringLiteral("f3"), QDateTime(QDate(2028, 2, 29), QTime(18, 0)), FeedType::pollenSub);
    ScopedClock clock(noonOf(2028, 2, 29));
    auto app = container();
    EXPECT_EQ(typesOf(settled(*app, recentFeedProvider(kHive))),
              (std::set<FeedType>{FeedType::fondant, FeedType::pollenSub}));
}

// The verdicts weigh the profile's mite threshold as it is now.
TEST_P(HiveSeasonalProvidersTest, AChangedMiteThresholdRejudgesTheWinterVerdict) {
    place(50);
    // Ten frames of honey and a mite count of 4, which the seeded profile's threshold lets through
    // as a reason against the hive.
    inspect(QStringLiteral("i"), noonOf(2026, 10, 1), 10, 4);
    ScopedClock clock(noonOf(2026, 11, 10));
    auto app =
        container(HiveClimate{.place = {.label = QStringLiteral("home"), .latitude = 50, .longitude = 8}});
    auto keep = app->listen(currentWinterReadinessProvider(kHive), [](const auto&) {});
    // Answers in three ways: nothing while there is no settled verdict, otherwise whether mites
    // are among its factors. The wait for false below therefore needs a verdict that leaves mites
    // out, and a verdict that is still loading does not pass for one.
    const auto mites = [&] {
        const auto v = app->read(currentWinterReadinessProvider(kHive));
        if (!v.hasValue() || v.isLoading() || !v.value())
            return std::optional<bool>();
        const auto& factors = v.value()->factors;
        return std::optional(std::find(factors.begin(), factors.end(), WinterReadinessFactor::mites) !=
                             factors.end());
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return mites() == true; }, 8000));
    // Raises the threshold to 5, above the count of 4. The same container stays open, so the write
    // made through the fixture's connection has to reach the provider and bring a new verdict
    // without a new inspection.
    db().userProfile().update(UserProfileCompanion{.hiveVarroaAlertThreshold = 5}, {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return mites() == false; }, 8000));
}

// The expected verdict is a plain yes or no, since the test checks whether there is one and not
// what it says.
struct DearthCase {
    const char* name;
    QDateTime now;
    std::optional<QString> windowPlace; // the window's place; none: the window of no place
    const char* model;
    HiveStatus status;
    bool verdict;
};

// The dearth runs from the heat-based season's close to its reopening, on the hive's own place's
// window, else the one of no place.
TEST_P(HiveSeasonalProvidersTest, DearthReadinessWhileTheHeatBasedSeasonIsClosed) {
    const QString home = QStringLiteral("home");
    // The season is closed from day 150 to day 270. In 2026, 29 June is day 180 and lies inside;
    // 10 April is day 100 and 7 October is day 280, one on each side. The archived hive and the
    // frost-based model use the date inside the span, so it is the status or the model that takes
    // the verdict away. The last case has no window for the hive's place and must fall back on the
    // one without a place.
    const DearthCase cases[] = {
        {"day 180, closed since day 150", noonOf(2026, 6, 29), home, "heatBased", HiveStatus::active, true},
        {"day 100, before the close", noonOf(2026, 4, 10), home, "heatBased", HiveStatus::active, false},
        {"day 280, open again", noonOf(2026, 10, 7), home, "heatBased", HiveStatus::active, false},
        {"an archived hive", noonOf(2026, 6, 29), home, "heatBased", HiveStatus::archived, false},
        {"a frost-based season", noonOf(2026, 6, 29), home, "frostBased", HiveStatus::active, false},
        {"the window of no place", noonOf(2026, 6, 29), std::nullopt, "heatBased", HiveStatus::active, true},
    };
    for (const DearthCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        place(50);
        db().hives().update(HivesCompanion{.status = c.status}, QStringLiteral("1 = 1"));
        // The window of no place has an empty propertyId and the fixed id "singleton". Otherwise
        // the place's id serves as both.
        db().seasonWindows().insert(
            SeasonWindowsCompanion{.id = c.windowPlace.value_or(QStringLiteral("singleton")),
                                   .propertyId = c.windowPlace,
                                   .latitude = 50,
                                   .longitude = 8,
                                   .model = QString::fromLatin1(c.model),
                                   .detectedModel = QString::fromLatin1(c.model),
                                   .seasonOpenDoy = 270,
                                   .seasonCloseDoy = 150});
        ScopedClock clock(c.now);
        auto app = container();
        // Here the optional verdict is the provider's own value, so settled is enough and no inner
        // state has to be unwrapped.
        const auto readiness = settled(*app, currentDearthReadinessProvider(kHive));
        ASSERT_EQ(readiness.has_value(), c.verdict);
        if (readiness) {
            EXPECT_EQ(readiness->hiveId, kHive);
        }
    }
}

// Without this line the TEST_P cases above would have no zones to run in. The plain TEST cases
// below are not part of it and run once, in the zone of the process.
VD_IN_EVERY_ZONE(HiveSeasonalProvidersTest);

// With the climate archive failing or stalled past its limits, the hive's climate comes back in
// time without normals or a season close, and the verdicts take their fallbacks: a winter
// assumed, an average one.
TEST(HiveSeasonalClimateTest, AnArchiveThatFailsOrStallsGivesTheFallbacksInTime) {
    // A server that answers at once with an error, and one that holds its answer for 20 seconds,
    // far beyond the limits set below. The two take different paths: a refusal and a timeout.
    const struct {
        const char* name;
        LocalHttpServer::Route route;
    } cases[] = {
        {"down", {.status = 503}},
        {"stalled", {.body = "{}", .delayMs = 20'000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The caches outlive a case, so they are emptied to make each one ask the server again.
        FrostDateService::clearCaches();
        LocalHttpServer server;
        server.on(QStringLiteral("/v1/archive"), c.route);
        server.on(QStringLiteral("/v1/forecast"), c.route);
        // The returned handles are kept for the whole case, so that both services go to the local
        // server until the work at the end is done.
        const auto archive = server.serve(FrostDateService::kArchiveService, "/v1");
        const auto forecast = server.serve(FrostDateService::kForecastService, "/v1");
        // A second in all for each service, so that the fallbacks can be reached well inside the
        // test's own bounds.
        const ServiceLimits quick{.connectTimeoutMs = 300, .receiveTimeoutMs = 300, .deadlineMs = 1'000};
        const ScopedServiceLimits archiveLimits(QString::fromLatin1(FrostDateService::kArchiveService),
                                                quick);
        const ScopedServiceLimits forecastLimits(QString::fromLatin1(FrostDateService::kForecastService),
                                                 quick);
        TempDatabase temp;
        addGardenProfile(temp.db());
        addProperty(temp.db(), QStringLiteral("home"), 0, 50.0, 8.0);
        addHive(temp.db(), kHive, QStringLiteral("Blue"), QStringLiteral("home"));
        ScopedClock clock(noonOf(2026, 11, 10));
        const QString path = temp.path();
        ProviderContainer app(
            {databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
             activePropertyIdProvider.overrideWithValue(std::optional<QString>(QStringLiteral("home")))});
        auto keep = app.listen(currentWinterReadinessProvider(kHive), [](const auto&) {});
        // Listened to next to the verdict, so that its value is still held when it is read after
        // the wait.
        auto season = app.listen(hiveHasOverwinteringSeasonProvider(kHive), [](const auto&) {});
        QElapsedTimer took;
        took.start();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto readiness = app.read(currentWinterReadinessProvider(kHive));
                return readiness.hasError() || (readiness.hasValue() && !readiness.isLoading());
            },
            15'000));
        // The wait allows 15 seconds, but the answer has to come within 10. Both are shorter than
        // the 20-second stall, so a pass shows that the verdict did not wait for the slow body.
        EXPECT_LT(took.elapsed(), 10'000);
        const auto climate = app.readAsync(hiveClimateProvider(kHive));
        // A failed look-up must still end in a climate with empty fields and not in an error,
        // since the verdicts are built on it.
        ASSERT_TRUE(climate.hasValue());
        EXPECT_EQ(climate.value().flyable, std::nullopt);
        EXPECT_EQ(climate.value().growingSeasonClose, std::nullopt);
        EXPECT_TRUE(app.read(hiveHasOverwinteringSeasonProvider(kHive)).value());
        const auto readiness = app.read(currentWinterReadinessProvider(kHive)).value();
        ASSERT_TRUE(readiness.has_value());
        EXPECT_EQ(readiness->severity, WinterSeverity::average);
        // The listeners go first so that nothing asks for a rebuild, then the data thread is
        // emptied, and the worker pool is waited for last.
        keep.reset();
        season.reset();
        DataThread::drain();
        // A look-up of a later build, whose answer no one reads any more, ends while its server
        // and limits are still there.
        workerPool()->waitForDone();
    }
}

// The apiary weather is of the active place's first hive by name, not of the first of any place:
// at home that hive is away where there is no position, at the farm its hive stands by the farm.
TEST(HiveSeasonalWeatherTest, TheApiaryWeatherIsOfTheActivePlacesHives) {
    // Clears what an earlier test may have looked up, so that the empty foraging below comes from
    // the failing server.
    FrostDateService::clearCaches();
    LocalHttpServer server;
    server.on(QStringLiteral("/v1/archive"), {.status = 503});
    server.on(QStringLiteral("/v1/forecast"), {.status = 503});
    const auto archive = server.serve(FrostDateService::kArchiveService, "/v1");
    const auto forecast = server.serve(FrostDateService::kForecastService, "/v1");
    TempDatabase temp;
    addGardenProfile(temp.db());
    addProperty(temp.db(), QStringLiteral("home"), 0, 50.0, 8.0);
    addProperty(temp.db(), QStringLiteral("farm"), 1, 40.0, 8.0);
    // Zed stands at home and Aaa at the farm. Aaa comes first by name over all places, so taking
    // the first hive without regard to the active place would give the farm's answer at home too.
    addHive(temp.db(), QStringLiteral("zed"), QStringLiteral("Zed"), QStringLiteral("home"));
    addHive(temp.db(), QStringLiteral("aaa"), QStringLiteral("Aaa"), QStringLiteral("farm"));
    // Zed has been at a stay with a label and no position for three days. The test pins no clock,
    // so the start is counted back from the real time and the stay is current whenever it runs.
    temp.db().hiveLocationPeriods().insert(
        HiveLocationPeriodsCompanion{.id = QStringLiteral("s"),
                                     .hiveId = QStringLiteral("zed"),
                                     .label = QStringLiteral("Heath"),
                                     .startedAt = QDateTime::currentDateTime().addDays(-3)});
    // Pairs each active place with whether its hive lacks a position: true at home, where Zed is
    // away, and false at the farm.
    for (const auto& [place, noCoordinates] :
         {std::pair{QStringLiteral("home"), true}, {QStringLiteral("farm"), false}}) {
        SCOPED_TRACE(place.toStdString());
        const QString path = temp.path();
        // A new container for each place, as the active place is fixed by an override.
        ProviderContainer app(
            {databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
             activePropertyIdProvider.overrideWithValue(std::optional<QString>(place))});
        auto surface = app.listen(insightsApiaryWeatherProvider, [](const auto&) {});
        auto notes = app.listen(hivesSeasonalNotesProvider, [](const auto&) {});
        // Both providers must have settled before either is checked, since the weather and the
        // notes may arrive at different times.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto a = app.read(insightsApiaryWeatherProvider);
                const auto b = app.read(hivesSeasonalNotesProvider);
                return a.hasValue() && !a.isLoading() && b.hasValue() && !b.isLoading();
            },
            15'000));
        EXPECT_EQ(app.read(insightsApiaryWeatherProvider).value().noCoordinates, noCoordinates);
        // With both services down there is no foraging figure and there are no notes, for the hive
        // with a position as for the one without. What tells the two places apart is
        // noCoordinates.
        EXPECT_EQ(app.read(insightsApiaryWeatherProvider).value().foraging, std::nullopt);
        EXPECT_EQ(app.read(hivesSeasonalNotesProvider).value(), SeasonalNotes{});
        surface.reset();
        notes.reset();
        DataThread::drain();
        // A later build of the card (a change heard after the first) may still be fetching: it
        // ends against this server, not after it, holding up the program's exit.
        workerPool()->waitForDone();
    }
}

} // namespace
} // namespace vd
