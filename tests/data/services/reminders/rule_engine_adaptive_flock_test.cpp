#include "data/tables/flock_events_table.h"
#include "support/local_zone.h"
#include "support/rule_engine_fixture.h"

namespace vd {
namespace {

// Day 1 of the feedings below.
const QDate kFlockDay1(2026, 6, 1); // no clock changes in any zone of the table for weeks

class AdaptiveFlockReminders : public test::InEveryZone<test::RuleEngineFixture> {
protected:
    void SetUp() override {
        RuleEngineFixture::SetUp();
        setUpGarden({.hasChickens = true});
        test::addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), QStringLiteral("home"));
    }
    void logged(const QString& flock, FlockEventType type, const QDateTime& at) {
        db().flockEvents().insert(FlockEventsCompanion{.id = QStringLiteral("e%1").arg(++m_events),
                                                       .flockId = flock,
                                                       .eventType = type,
                                                       .occurredAt = at});
    }
    // Logged at 08:00 on each of these days, counted from day 1.
    void fedOnDays(const QString& flock, std::initializer_list<int> days,
                   FlockEventType type = FlockEventType::fed) {
        for (int d : days)
            logged(flock, type, QDateTime(kFlockDay1.addDays(d - 1), QTime(8, 0)));
    }
    std::vector<Reminder> adaptive() {
        std::vector<Reminder> out;
        for (Reminder& r : openReminders())
            if (r.notes && r.notes->startsWith(QLatin1String("[adaptive-")))
                out.push_back(std::move(r));
        return out;
    }
    RuleEngineReport runOn(int day, QTime time) {
        at(QDateTime(kFlockDay1.addDays(day - 1), time));
        return run();
    }
    int m_events = 0;
};

TEST_P(AdaptiveFlockReminders, DueOnlyPastTheUsualGap) {
    fedOnDays(QStringLiteral("f"), {1, 3, 5});
    runOn(7, QTime(8, 0));
    EXPECT_TRUE(adaptive().empty());
    runOn(7, QTime(9, 0));
    const std::vector<Reminder> made = adaptive();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].title, QStringLiteral("Time to feed?"));
    EXPECT_EQ(made[0].body, QStringLiteral("You usually refill the feeder every 2.0 days; it's been 2.0."));
    EXPECT_EQ(made[0].targetType, EntityType::flock);
    EXPECT_EQ(made[0].targetId, QStringLiteral("f"));
    EXPECT_EQ(made[0].notes, QStringLiteral("[adaptive-fed-f-%1]")
                                 .arg(QDate(kFlockDay1.addDays(6)).toString(QStringLiteral("yyyy-MM-dd"))));

    // The same day adds nothing; the next day's reminder retires this one.
    runOn(7, QTime(12, 0));
    EXPECT_EQ(adaptive().size(), 1u);
    runOn(8, QTime(9, 0));
    const std::vector<Reminder> next = adaptive();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NE(next[0].id, made[0].id);
}

TEST_P(AdaptiveFlockReminders, Cases) {
    const struct {
        const char* name;
        std::vector<int> fedDays;
        std::vector<int> wateredDays;
        int runDay;
        std::vector<QString> bodies;
    } cases[] = {
        {"two feedings", {1, 3}, {}, 9, {}},
        // Gaps of 1 day among the 2nd- to 10th-newest; the older ones (10 days) do not count.
        {"twelve events",
         {-40, -30, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11},
         {},
         13,
         {QStringLiteral("You usually refill the feeder every 1.0 days; it's been 2.0.")}},
        {"both kinds",
         {1, 2, 3},
         {1, 3, 5},
         8,
         {QStringLiteral("You usually refill the feeder every 1.0 days; it's been 5.0."),
          QStringLiteral("You usually refill the waterer every 2.0 days; it's been 3.0.")}},
        {"a future feeding", {1, 2, 30}, {}, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM reminders"));
        db().execute(QStringLiteral("DELETE FROM flock_events"));
        for (int d : c.fedDays)
            fedOnDays(QStringLiteral("f"), {d});
        for (int d : c.wateredDays)
            fedOnDays(QStringLiteral("f"), {d}, FlockEventType::watered);
        runOn(c.runDay, QTime(8, 0));
        std::vector<QString> bodies;
        for (const Reminder& r : adaptive())
            bodies.push_back(r.body.value_or(QString()));
        EXPECT_EQ(bodies, c.bodies);
    }
}

TEST_P(AdaptiveFlockReminders, WhichFlocksAreWatched) {
    test::addProperty(db(), QStringLiteral("away"), 50);
    ActivePropertyRepository(db()).store(QStringLiteral("home"));
    test::addFlock(db(), QStringLiteral("old"), QStringLiteral("Old"), QStringLiteral("home"),
                   FlockStatus::archived);
    test::addFlock(db(), QStringLiteral("far"), QStringLiteral("Far"), QStringLiteral("away"));
    test::addFlock(db(), QStringLiteral("any"), QStringLiteral("Any"), std::nullopt);
    for (const char* id : {"f", "old", "far", "any"})
        fedOnDays(QString::fromLatin1(id), {1, 2, 3});
    runOn(6, QTime(8, 0));
    std::vector<QString> targets;
    for (const Reminder& r : adaptive())
        targets.push_back(r.targetId.value_or(QString()));
    EXPECT_EQ(targets, (std::vector<QString>{QStringLiteral("f"), QStringLiteral("any")}));
}

// Feedings logged within the hour make a usual gap of 0.0 days: no rhythm to be late against.
TEST_P(AdaptiveFlockReminders, AGapOfNoHoursGivesNone) {
    for (int i = 0; i < 4; ++i)
        logged(QStringLiteral("f"), FlockEventType::fed, QDateTime(kFlockDay1, QTime(8, 10 * i)));
    runOn(3, QTime(8, 0));
    EXPECT_TRUE(adaptive().empty());
}

TEST_P(AdaptiveFlockReminders, NoneWithoutAnimals) {
    setUpGarden({});
    fedOnDays(QStringLiteral("f"), {1, 2, 3});
    runOn(6, QTime(8, 0));
    EXPECT_TRUE(adaptive().empty());
}

VD_IN_EVERY_ZONE(AdaptiveFlockReminders);

} // namespace
} // namespace vd
