/*
 * Checks the figures behind eggs per hen: eggs logged in a window, hen-days (one laying hen for
 * one day) and the weekly rate made from the two. Rows go into a temporary database and the
 * service is asked for a fixed window, or for the part of it since the first log. Most tests run
 * in several time zones, since both sums depend on which calendar day a stored time belongs to.
 * The last ones set the computer's zone themselves, to cover a clock change and a property in
 * another zone.
 */
#include "data/services/animals/egg_per_bird_service.h"

#include "data/helpers/property_time_zone.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/poultry_rows.h"
#include "support/temp_database.h"

#include <functional>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// A 30-day window in April.
const QDate kHenFirst(2026, 4, 1);
// Both ends belong to the window, so a hen laying throughout gives exactly 30 hen-days.
const QDate kHenLast(2026, 4, 30);

class EggPerBirdServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The property's zone is shared state outside the fixture, so it is cleared before and
        // after each test; otherwise a zone set in one test would shift the days of the next.
        PropertyTimeZone::clear();
        addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), std::nullopt);
    }
    void TearDown() override { PropertyTimeZone::clear(); }
    GardenDatabase& db() { return temp.db(); }
    // Builds a new service per call, so the result comes from the rows as they stand now.
    HenDayProductivity window(const QDate& first = kHenFirst, const QDate& last = kHenLast) {
        return EggPerBirdService(db()).forWindow({QStringLiteral("f")}, first, last);
    }
    TempDatabase temp;
};

class EggPerBirdZones : public InEveryZone<EggPerBirdServiceTest> {};

// One hen or group with its optional laying marks, and the hen-days expected over the whole of
// April.
struct HenDayCase {
    const char* name;
    HenSpec hen;
    std::optional<QDate> startedLaying;
    std::optional<QDate> stoppedLaying;
    double henDays;
};

TEST_P(EggPerBirdZones, HenDaysFollowEachHensLayingDays) {
    // Far enough back that a hen hatched then is past her point of lay before the window opens.
    const QDate old = kHenFirst.addDays(-400);
    // The first and last days of laying both count: ten hens archived on day 10 give 10 x 10 =
    // 100, and a stop on day 5 gives 5. A hen hatched 130 days before the window gives 20, so she
    // starts on day 11, at 140 days old. With a hatch date the arrival is not used; without one
    // she counts from arrival, so day 21 leaves 10 days.
    const HenDayCase cases[] = {
        {"a laying hen all month", {.id = "h", .flockId = "f", .acquired = old, .hatched = old}, {}, {}, 30},
        {"ten hens archived on day 10",
         {.id = "h",
          .flockId = "f",
          .acquired = old,
          .hatched = old,
          .archived = kHenFirst.addDays(9),
          .groupSize = 10},
         {},
         {},
         100},
        {"hatched 130 days before: from point of lay",
         {.id = "h", .flockId = "f", .acquired = old, .hatched = kHenFirst.addDays(-130)},
         {},
         {},
         20},
        {"stopped on day 5",
         {.id = "h", .flockId = "f", .acquired = old, .hatched = old},
         {},
         kHenFirst.addDays(4),
         5},
        {"a stop before her start is ignored",
         {.id = "h", .flockId = "f", .acquired = old},
         kHenFirst.addDays(-10),
         kHenFirst.addDays(-20),
         30},
        {"a rooster", {.id = "h", .flockId = "f", .acquired = old, .sex = BirdSex::rooster}, {}, {}, 0},
        {"unknown sex", {.id = "h", .flockId = "f", .acquired = old, .sex = BirdSex::unknown}, {}, {}, 0},
        {"hatch date wins over an acquisition inside the window",
         {.id = "h", .flockId = "f", .acquired = kHenFirst.addDays(14), .hatched = old},
         {},
         {},
         30},
        {"acquired on day 21, no hatch date",
         {.id = "h", .flockId = "f", .acquired = kHenFirst.addDays(20)},
         {},
         {},
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases all use the id "h", so the hen of the previous case has to go first.
        db().execute(QStringLiteral("DELETE FROM birds"));
        addHen(db(), c.hen);
        if (c.startedLaying)
            addBirdEventOn(db(), QStringLiteral("start"), QStringLiteral("h"), BirdEventType::startedLaying,
                           *c.startedLaying);
        if (c.stoppedLaying)
            addBirdEventOn(db(), QStringLiteral("stop"), QStringLiteral("h"), BirdEventType::stoppedLaying,
                           *c.stoppedLaying);
        EXPECT_DOUBLE_EQ(window().henDays, c.henDays);
    }
    // Every case's hen three times in one flock: alike hens are read as one row, marked ones alone,
    // and the flock's hen-days are the sum of theirs.
    db().execute(QStringLiteral("DELETE FROM birds"));
    // The cases add up to 225 hen-days, so three copies of each should give 675.
    double expected = 0;
    int n = 0;
    for (const auto& c : cases)
        for (int copy = 0; copy < 3; ++copy) {
            // A copy, because the id is replaced below and the case itself must keep its own.
            HenSpec hen = c.hen;
            // Numbers run on over cases and copies, and the events build their ids from this one,
            // so no two rows share an id.
            const QString id = QStringLiteral("h%1").arg(++n);
            hen.id = id;
            addHen(db(), hen);
            if (c.startedLaying)
                addBirdEventOn(db(), id + QStringLiteral("start"), id, BirdEventType::startedLaying,
                               *c.startedLaying);
            if (c.stoppedLaying)
                addBirdEventOn(db(), id + QStringLiteral("stop"), id, BirdEventType::stoppedLaying,
                               *c.stoppedLaying);
            expected += c.henDays;
        }
    EXPECT_DOUBLE_EQ(window().henDays, expected);
}

// Thirty days at 2 eggs make 60. One hen over 30 days gives 30 hen-days, so the weekly rate is 60
// / 30 x 7 = 14.
TEST_P(EggPerBirdZones, EggsCountTheWindowsLogsWithoutStashes) {
    addHen(
        db(),
        {.id = "h", .flockId = "f", .acquired = kHenFirst.addDays(-400), .hatched = kHenFirst.addDays(-400)});
    for (int d = 0; d < 30; ++d)
        addEggs(
            db(),
            {.id = QStringLiteral("e%1").arg(d), .flockId = "f", .day = kHenFirst.addDays(d), .count = 2});
    // Lies inside the window, so only its stash mark can keep these 12 eggs out of the sum.
    addEggs(db(), {.id = "stash", .flockId = "f", .day = kHenFirst.addDays(3), .count = 12, .stash = true});
    // This log and the next lie one day outside either end, where a slip in the window's limits
    // would show first.
    addEggs(db(), {.id = "after", .flockId = "f", .day = kHenLast.addDays(1), .count = 5});
    addEggs(db(), {.id = "before", .flockId = "f", .day = kHenFirst.addDays(-1), .count = 5});
    const auto r = window();
    EXPECT_EQ(r.eggs, 60);
    EXPECT_DOUBLE_EQ(r.henDays, 30);
    // The rate is optional, so it is checked before it is read below.
    ASSERT_TRUE(r.perHenPerWeek());
    EXPECT_DOUBLE_EQ(*r.perHenPerWeek(), 14.0);
}

TEST_P(EggPerBirdZones, AnEmptyOrBackwardWindowReadsNothing) {
    addEggs(db(), {.id = "e", .flockId = "f", .day = kHenFirst, .count = 3});
    // No flocks means no eggs; an empty list is not taken as all flocks.
    EXPECT_EQ(EggPerBirdService(db()).forWindow({}, kHenFirst, kHenLast).eggs, 0);
    // The last day lies before the first, which reads as an empty window and not as an error.
    EXPECT_EQ(window(kHenFirst, kHenFirst.addDays(-1)).eggs, 0);
    // The same day at both ends is a window of one day. The flock has eggs but no hens, so there
    // are no hen-days to divide by and the rate stays absent.
    const auto oneDay = window(kHenFirst, kHenFirst);
    EXPECT_EQ(oneDay.eggs, 3);
    EXPECT_FALSE(oneDay.perHenPerWeek());
}

// Eight hens logged for their last week only: the rate runs over that week, not the month.
TEST_P(EggPerBirdZones, TheRateRunsFromTheFirstLog) {
    const QDate old = kHenFirst.addDays(-400);
    addHen(db(), {.id = "h", .flockId = "f", .acquired = old, .hatched = old, .groupSize = 8});
    // Runs the query anew on each call, so each group of checks sees the logs added just before
    // it.
    const auto service = [&] {
        return EggPerBirdService(db()).sinceFirstLog({QStringLiteral("f")}, kHenFirst, kHenLast);
    };
    // Without a log there is no starting day, so the span has no days instead of falling back to
    // the whole window.
    EXPECT_EQ(service().days(), 0) << "nothing logged yet";
    EXPECT_FALSE(service().perHenPerWeek());
    // Logged backwards from the last day, so the earliest log is the last one inserted and entry
    // order cannot stand in for the date.
    for (int d = 0; d < 7; ++d)
        addEggs(
            db(),
            {.id = QStringLiteral("e%1").arg(d), .flockId = "f", .day = kHenLast.addDays(-d), .count = 6});
    auto week = service();
    EXPECT_EQ(week.eggs, 42);
    EXPECT_EQ(week.first, kHenLast.addDays(-6));
    EXPECT_EQ(week.days(), 7);
    // Eight hens over 7 days make 56 hen-days, and 42 eggs / 56 x 7 = 5.25 a week. Over the full
    // month the divisor would be 240 and the rate far too low.
    EXPECT_DOUBLE_EQ(week.henDays, 56);
    ASSERT_TRUE(week.perHenPerWeek());
    EXPECT_DOUBLE_EQ(*week.perHenPerWeek(), 5.25);
    // A log before the window: the whole window counts.
    addEggs(db(), {.id = "early", .flockId = "f", .day = kHenFirst.addDays(-3), .count = 1});
    // The start is held at the window's first day and does not reach back to the earlier log, so
    // the span is 30 days and 8 x 30 = 240 hen-days.
    EXPECT_EQ(service().first, kHenFirst);
    EXPECT_EQ(service().days(), 30);
    EXPECT_DOUBLE_EQ(service().henDays, 240);
}

// Hens that arrived after the first log count from their arrival.
TEST_P(EggPerBirdZones, HenDaysFollowEveryEditOfTheHens) {
    const QDate old = kHenFirst.addDays(-400);
    addFlock(db(), QStringLiteral("g"), QStringLiteral("Others"), std::nullopt);
    // Two alike groups of five, a hen that came on day 21, three roosters, and a hen of another flock.
    addHen(db(), {.id = "a", .flockId = "f", .acquired = old, .hatched = old, .groupSize = 5});
    addHen(db(), {.id = "b", .flockId = "f", .acquired = old, .hatched = old, .groupSize = 5});
    // Has no hatch date, so she counts from her arrival on day 21 and gives 10 hen-days.
    addHen(db(), {.id = "c", .flockId = "f", .acquired = kHenFirst.addDays(20)});
    addHen(db(), {.id = "r",
                  .flockId = "f",
                  .acquired = old,
                  .hatched = old,
                  .groupSize = 3,
                  .sex = BirdSex::rooster});
    addHen(db(), {.id = "z", .flockId = "g", .acquired = old, .hatched = old});
    // Evening of day 10 on the property's own clock; the day still counts in full, as the archived
    // group below shows.
    const std::int64_t day10 = propertyDateTime(kHenFirst.addDays(9), QTime(18, 0)).toSecsSinceEpoch();
    // The steps build on each other, so their order matters and each total includes the earlier
    // edits. At the start a and b give 150 each and c gives 10, together 310; the roosters and the
    // other flock's hen give none.
    const struct {
        const char* name;
        std::function<void()> edit;
        double henDays;
    } steps[] = {
        {"as kept", [] {}, 310},
        {"a group made smaller",
         [&] { db().execute(QStringLiteral("UPDATE birds SET group_size = 2 WHERE id = 'b'")); }, 220},
        {"roosters found to be hens",
         [&] { db().execute(QStringLiteral("UPDATE birds SET sex = 'hen' WHERE id = 'r'")); }, 310},
        {"a group archived on day 10",
         [&] {
             db().execute(
                 QStringLiteral("UPDATE birds SET status = 'archived', archived_at = ? WHERE id = 'a'"),
                 {day10});
         },
         210},
        {"a hen moved into the flock",
         [&] { db().execute(QStringLiteral("UPDATE birds SET flock_id = 'f' WHERE id = 'z'")); }, 240},
        {"a group marked as laying from day 16",
         [&] {
             addBirdEventOn(db(), QStringLiteral("start"), QStringLiteral("b"), BirdEventType::startedLaying,
                            kHenFirst.addDays(15));
         },
         210},
        {"the mark taken back",
         [&] { db().execute(QStringLiteral("DELETE FROM bird_events WHERE id = 'start'")); }, 240},
        {"a hen deleted", [&] { db().execute(QStringLiteral("DELETE FROM birds WHERE id = 'c'")); }, 230},
        {"a group of none",
         [&] { db().execute(QStringLiteral("UPDATE birds SET group_size = 0 WHERE id = 'r'")); }, 140},
        {"a group size cleared",
         [&] { db().execute(QStringLiteral("UPDATE birds SET group_size = NULL WHERE id = 'a'")); }, 100},
    };
    // After the archiving, a gives 5 x 10 = 50, b 2 x 30 = 60, c 10 and r 90, so 210. Marking b as
    // laying from day 16 halves its 60, and removing the mark brings it back. A group size of 0
    // counts no hens, but a cleared one counts as a single hen: a falls from 50 to 10, which takes
    // 140 to 100.
    for (const auto& step : steps) {
        step.edit();
        EXPECT_DOUBLE_EQ(window().henDays, step.henDays) << step.name;
    }
}

// The log nine days before the end opens a span of 10 days. The old hen gives 10 hen-days and the
// one that arrived on the last day but one gives 2, so 12.
TEST_P(EggPerBirdZones, LaterHensCountFromTheirArrival) {
    const QDate old = kHenFirst.addDays(-400);
    addHen(db(), {.id = "h", .flockId = "f", .acquired = old, .hatched = old});
    addHen(db(), {.id = "new", .flockId = "f", .acquired = kHenLast.addDays(-1)});
    addEggs(db(), {.id = "e", .flockId = "f", .day = kHenLast.addDays(-9), .count = 3});
    const auto r = EggPerBirdService(db()).sinceFirstLog({QStringLiteral("f")}, kHenFirst, kHenLast);
    EXPECT_EQ(r.days(), 10);
    EXPECT_DOUBLE_EQ(r.henDays, 12);
}

// The TEST_P tests above run only through this registration; without it they would be compiled but
// not carried out.
VD_IN_EVERY_ZONE(EggPerBirdZones);

// Thirty days across the spring clock change are thirty hen-days, not 29 and 23 hours.
TEST_F(EggPerBirdServiceTest, AMonthAcrossTheSpringChangeHasThirtyDays) {
    LocalZone berlin("Europe/Berlin");
    // 17 days in March and 13 in April, with the German change to summer time on 29 March among
    // them.
    const QDate first(2026, 3, 15), last(2026, 4, 13);
    addHen(db(),
           {.id = "h", .flockId = "f", .acquired = first.addDays(-400), .hatched = first.addDays(-400)});
    EXPECT_DOUBLE_EQ(window(first, last).henDays, 30);
}

// The property's calendar decides the day, not the computer's.
TEST_F(EggPerBirdServiceTest, LogsCountOnThePropertysDay) {
    LocalZone berlin("Europe/Berlin");
    // Set after the fixture has cleared the zone; TearDown clears it again, so later tests do not
    // run on Indian time.
    PropertyTimeZone::set(QStringLiteral("Asia/Kolkata"));
    addEggs(db(), {.id = "e", .flockId = "f", .day = QDate(2026, 3, 5), .count = 4});
    // An old row at the property's midnight keeps its day.
    db().eggLogs().insert(EggLogsCompanion{.id = QStringLiteral("old"),
                                           .flockId = QStringLiteral("f"),
                                           .loggedForDate = propertyDateTime(QDate(2026, 3, 6), QTime(0, 0)),
                                           .count = 1});
    EXPECT_EQ(window(QDate(2026, 3, 5), QDate(2026, 3, 5)).eggs, 4);
    // Midnight on 6 March in Kolkata is 19:30 on 5 March in Berlin. Reading the day by the
    // computer's zone would move this egg to the 5th and give 5 and 0 instead of 4 and 1.
    EXPECT_EQ(window(QDate(2026, 3, 6), QDate(2026, 3, 6)).eggs, 1);
    EXPECT_EQ(window(QDate(2026, 3, 4), QDate(2026, 3, 4)).eggs, 0);
}

} // namespace
} // namespace vd
