/*
 * Checks the figures worked out from logged bird and animal events, and the parent lines walked
 * through stored ids. The observed-figure tests run under a clock fixed at one instant, and event
 * times are offsets from that instant or from a hatch date derived from it, so the age and window
 * limits can be hit to the day. The lineage tests rewrite parent columns step by step on the same
 * rows and walk again after each change, so every step depends on the state left by the ones
 * before.
 */
#include "data/services/animals/breeding/bird_lineage.h"
#include "data/services/animals/breeding/bird_observed_traits.h"
#include "data/services/animals/breeding/livestock_lineage.h"
#include "data/services/animals/breeding/livestock_observed_traits.h"

#include "data/tables/bird_events_table.h"
#include "data/tables/egg_logs_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kObservedNow(QDate(2026, 6, 1), QTime(12, 0));

// Days of exactly 24 hours, as the observed figures count them.
QDateTime observedDaysOn(const QDateTime& from, int days) {
    // addDays keeps the local time of day, so a span across a daylight saving change can be an
    // hour off a multiple of 24 hours. Counting seconds keeps limits such as 729 against 730 days
    // exact. The cast widens before multiplying, since an int would overflow from 24,856 days on.
    return from.addSecs(qint64(days) * 86400);
}

class ObservedTraits : public ::testing::Test {
protected:
    // The event helpers below write against these fixed ids, so the flock, the bird and the animal
    // have to exist first.
    void SetUp() override {
        addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), std::nullopt);
        addBird(db(), QStringLiteral("b"), QStringLiteral("f"));
        addAnimal(db(), {.id = "a"});
    }
    GardenDatabase& db() { return temp.db(); }
    void birdEvent(BirdEventType type, const QDateTime& at, std::optional<double> value = std::nullopt,
                   std::optional<QString> unit = std::nullopt) {
        db().birdEvents().insert(BirdEventsCompanion{.id = QStringLiteral("e%1").arg(++m_events),
                                                     .birdId = QStringLiteral("b"),
                                                     .eventType = type,
                                                     .occurredAt = at,
                                                     .value = value,
                                                     .unit = unit});
    }
    void animalEvent(LivestockEventType type, const QDateTime& at, std::optional<double> value = std::nullopt,
                     std::optional<QString> unit = std::nullopt) {
        // The byte array made by toLatin1 lives until the end of the whole call statement, which
        // is what keeps the pointer valid during the insert. Taking the pointer in a statement of
        // its own would leave it dangling.
        const QString id = QStringLiteral("l%1").arg(++m_events);
        addAnimalEvent(
            db(), {.id = id.toLatin1().constData(), .type = type, .at = at, .value = value, .unit = unit});
    }
    void eggs(const QDateTime& day, std::int64_t count) {
        db().eggLogs().insert(EggLogsCompanion{.id = QStringLiteral("g%1").arg(++m_events),
                                               .flockId = QStringLiteral("f"),
                                               .birdId = QStringLiteral("b"),
                                               .loggedForDate = day,
                                               .count = count});
    }

    TempDatabase temp;
    ScopedClock clock{kObservedNow};
    // Shared by all three helpers and not reset when a test deletes its events, so an id is not
    // used twice within a test.
    int m_events = 0;
};

TEST_F(ObservedTraits, EggsOfTheLastYear) {
    BirdObservedTraits observed(db());
    eggs(kObservedNow.addDays(-400), 5);
    EXPECT_FALSE(observed.observedEggsLastYear(QStringLiteral("b"))) << "only older logs";
    // A logged zero inside the year is an observation and gives 0, whereas having only older logs
    // gives no figure. The 5 eggs from 400 days ago stay out of both later sums.
    eggs(kObservedNow.addDays(-10), 0);
    EXPECT_EQ(observed.observedEggsLastYear(QStringLiteral("b")), 0);
    eggs(kObservedNow.addDays(-3), 4);
    EXPECT_EQ(observed.observedEggsLastYear(QStringLiteral("b")), 4);
}

TEST_F(ObservedTraits, WeightsOfABird) {
    BirdObservedTraits observed(db());
    const QDateTime hatched = observedDaysOn(kObservedNow, -300);
    EXPECT_FALSE(observed.observedWeights(QStringLiteral("b"), hatched).adultLb);
    birdEvent(BirdEventType::weighed, observedDaysOn(hatched, 100), 3.0);
    birdEvent(BirdEventType::weighed, observedDaysOn(hatched, 140), 4.0);
    birdEvent(BirdEventType::weighed, observedDaysOn(hatched, 250), 2.5);
    // A weighing without a value is passed over, so the adult weight comes from day 250 and not
    // from day 260.
    birdEvent(BirdEventType::weighed, observedDaysOn(hatched, 260));
    auto weights = observed.observedWeights(QStringLiteral("b"), hatched);
    EXPECT_EQ(weights.adultLb, 2.5) << "the newest, though lighter";
    // The target age is 120 days: the readings at days 100 and 140 are both 20 days away, and the
    // later one, 4.0, is taken.
    EXPECT_EQ(weights.at4MoLb, 4.0) << "equal distance: the newer wins";
    // Without a hatch date there is no age to measure from, so this figure stays empty.
    EXPECT_FALSE(observed.observedWeights(QStringLiteral("b"), std::nullopt).at4MoLb);
    db().birdEvents().deleteWhere({});
    // The unit is matched regardless of case and surrounding blanks, and 2 kg becomes about 4.409
    // lb.
    birdEvent(BirdEventType::weighed, observedDaysOn(hatched, 165), 2.0, QStringLiteral(" KG "));
    weights = observed.observedWeights(QStringLiteral("b"), hatched);
    ASSERT_TRUE(weights.at4MoLb) << "45 days from the target counts";
    EXPECT_NEAR(*weights.at4MoLb, 4.409, 0.001);
    db().birdEvents().deleteWhere({});
    // Day 166 is 46 days from the target, one more than the widest distance accepted.
    birdEvent(BirdEventType::weighed, observedDaysOn(hatched, 166), 2.0);
    EXPECT_FALSE(observed.observedWeights(QStringLiteral("b"), hatched).at4MoLb);
}

TEST_F(ObservedTraits, BroodinessAndDewormingRates) {
    struct Case {
        int events;
        int recent;
        int days;
        std::optional<BroodinessLevel> broody;
        std::optional<ParasiteResistanceLevel> resistance;
    };
    using B = BroodinessLevel;
    using R = ParasiteResistanceLevel;
    // Two events in the last twelve months are enough for the top level even with only 90 days
    // tracked; otherwise nothing is suggested below 730 days. Per 365 days, 3 events in 1000 days
    // make about 1.1 and give yearly, while 4 make about 1.5 and give frequent. For resistance,
    // one event in 1095 days (0.33 a year) is still resistant, but one in 730 (0.5) is moderate.
    const Case cases[] = {
        {2, 2, 90, B::frequent, R::susceptible},   {1, 0, 730, B::occasional, R::moderate},
        {3, 0, 1000, B::yearly, R::moderate},      {4, 0, 1000, B::frequent, R::susceptible},
        {0, 0, 729, std::nullopt, std::nullopt},   {0, 0, 730, B::none, R::resistant},
        {1, 0, 1095, B::occasional, R::resistant}, {2, 0, 1095, B::occasional, R::moderate},
        {1, 1, -30, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // All cases run against one database, so events left from the case before would be added
        // to this one's totals.
        db().birdEvents().deleteWhere({});
        db().livestockEvents().deleteWhere({});
        // The first c.recent events fall 10 or more days back, inside the last twelve months, and
        // the rest 400 or more days back, outside them.
        for (int i = 0; i < c.events; ++i) {
            const QDateTime at =
                i < c.recent ? kObservedNow.addDays(-10 - i) : kObservedNow.addDays(-400 - i);
            birdEvent(BirdEventType::broody, at);
            animalEvent(LivestockEventType::dewormed, at);
        }
        const QDateTime since = observedDaysOn(kObservedNow, -c.days);
        const auto broody = BirdObservedTraits(db()).observedBroodiness(QStringLiteral("b"), since);
        const auto resistance =
            LivestockObservedTraits(db()).observedParasiteResistance(QStringLiteral("a"), since);
        // The total does not depend on the start date: in the last case tracking starts 30 days in
        // the future, yet the event of 10 days ago is counted.
        EXPECT_EQ(broody.total, c.events);
        EXPECT_EQ(broody.inLast12Months, c.recent);
        // A start date in the future counts as zero days, not as a negative span.
        EXPECT_EQ(broody.daysTracked, std::max(c.days, 0));
        EXPECT_EQ(broody.suggested, c.broody) << c.events << " over " << c.days;
        EXPECT_EQ(resistance.suggested, c.resistance) << c.events << " over " << c.days;
    }
}

TEST_F(ObservedTraits, GrowthAndOffspringOfAnAnimal) {
    LivestockObservedTraits observed(db());
    animalEvent(LivestockEventType::weighed, kObservedNow.addDays(-10), 30.0, QStringLiteral("kg"));
    animalEvent(LivestockEventType::weighed, kObservedNow.addDays(-10).addSecs(3600), 70.0);
    EXPECT_FALSE(observed.observedMeasurements(QStringLiteral("a")).growthRateLbPerDay) << "same day";
    animalEvent(LivestockEventType::weighed, kObservedNow, 76.14);
    // Growth runs from the first reading to the last: (76.14 - 66.14) lb over 10 days is 1.0 a
    // day. The 70 lb reading in between has no part in it. Readings without a unit are taken as
    // pounds.
    const auto grown = observed.observedMeasurements(QStringLiteral("a")).growthRateLbPerDay;
    ASSERT_TRUE(grown);
    EXPECT_NEAR(*grown, 1.0, 0.001) << "30 kg is 66.14 lb";
    // This reading is a minute later than the fixed clock and still becomes the last one. The
    // change is then negative, which gives no rate.
    animalEvent(LivestockEventType::weighed, kObservedNow.addSecs(60), 50.0);
    EXPECT_FALSE(observed.observedMeasurements(QStringLiteral("a")).growthRateLbPerDay) << "a loss";
    EXPECT_FALSE(observed.observedMeasurements(QStringLiteral("a")).avgOffspring);
    animalEvent(LivestockEventType::gaveBirth, kObservedNow.addDays(-300), 2.0);
    animalEvent(LivestockEventType::gaveBirth, kObservedNow.addDays(-30), 3.0);
    animalEvent(LivestockEventType::gaveBirth, kObservedNow.addDays(-20));
    // The birth without a count is left out of the average: (2 + 3) / 2 = 2.5, where counting it
    // as zero would give about 1.67.
    EXPECT_EQ(observed.observedMeasurements(QStringLiteral("a")).avgOffspring, 2.5);
}

class Lineage : public ::testing::Test {
protected:
    GardenDatabase& db() { return temp.db(); }
    // Reads the row again on each call, so a walk starts from the parent columns as last updated.
    // The id must exist, because the result is dereferenced unchecked.
    LivestockData row(const char* id) { return *db().livestock().findById(QString::fromLatin1(id)); }
    void setMother(const char* id, const std::optional<QString>& mother,
                   const std::optional<QString>& reason = std::nullopt) {
        db().livestock().update(LivestockCompanion{.motherId = mother, .motherUnknownReason = reason},
                                QStringLiteral("\"id\" = ?"), {QString::fromLatin1(id)});
    }
    QStringList chain(const char* id) {
        QStringList out;
        // The starting animal is not part of the result. A node without an animal must carry a
        // reason, since that is dereferenced here.
        for (const auto& node : LivestockLineage(db()).walkMother(row(id)))
            out << (node.animal ? node.animal->id : u'(' + *node.unknownReason + u')');
        return out;
    }
    TempDatabase temp;
};

TEST_F(Lineage, TheMotherLineAndHowItEnds) {
    for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "h", "i"})
        addAnimal(db(), {.id = id});
    EXPECT_TRUE(chain("a").isEmpty());
    setMother("a", std::nullopt, QStringLiteral("purchasedAdult"));
    EXPECT_EQ(chain("a"), QStringList{QStringLiteral("(purchasedAdult)")});
    setMother("a", QString(), QStringLiteral("purchasedAdult"));
    EXPECT_EQ(chain("a"), QStringList{QStringLiteral("(purchasedAdult)")}) << "an empty id counts as none";
    // A recorded mother takes precedence over a reason on the same row, so the reason that shows
    // up is the one on b, where the line ends.
    setMother("a", QStringLiteral("b"), QStringLiteral("purchasedAdult"));
    setMother("b", std::nullopt, QStringLiteral("unknown"));
    EXPECT_EQ(chain("a"), (QStringList{QStringLiteral("b"), QStringLiteral("(unknown)")}));
    // With enforcement off, SQLite accepts a mother id that matches no row, which the next step
    // needs.
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    setMother("b", QStringLiteral("gone"));
    EXPECT_EQ(chain("a"), (QStringList{QStringLiteral("b"), QStringLiteral("(deleted)")}));
    // A → B → C → A
    setMother("b", QStringLiteral("c"));
    setMother("c", QStringLiteral("a"));
    // The walk stops before it would reach a again and adds no closing entry for the loop.
    EXPECT_EQ(chain("a"), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    setMother("c", QStringLiteral("c"));
    EXPECT_TRUE(chain("c").isEmpty()) << "its own mother";
    // Eight generations give six, without the seventh's reason.
    const char* line[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    // Links a to b and so on up to h to i, which also replaces the loop and the self-reference set
    // above.
    for (int i = 0; i < 8; ++i)
        setMother(line[i], QString::fromLatin1(line[i + 1]));
    setMother("g", QStringLiteral("h"), QStringLiteral("unknown"));
    db().livestock().update(LivestockCompanion{.status = LivestockStatus::archived},
                            QStringLiteral("\"id\" = 'd'"));
    // Archiving d does not break the line; it is listed like the others.
    EXPECT_EQ(chain("a"), (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                       QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")}));
}

TEST_F(Lineage, BirdsWalkTheFatherLine) {
    addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), std::nullopt);
    for (const char* id : {"chick", "rooster"})
        addBird(db(), QString::fromLatin1(id), QStringLiteral("f"));
    db().birds().update(BirdsCompanion{.fatherId = QStringLiteral("rooster")},
                        QStringLiteral("\"id\" = 'chick'"));
    db().birds().update(BirdsCompanion{.fatherUnknownReason = QStringLiteral("hatchery")},
                        QStringLiteral("\"id\" = 'rooster'"));
    // Loaded after the updates, because a copy taken earlier would not hold the father's id.
    const auto chick = *db().birds().findById(QStringLiteral("chick"));
    const auto line = BirdLineage(db()).walkFather(chick);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0].bird->id, QStringLiteral("rooster"));
    EXPECT_EQ(line[1].unknownReason, QStringLiteral("hatchery"));
    EXPECT_TRUE(BirdLineage(db()).walkMother(chick).empty());
}

} // namespace
} // namespace vd
