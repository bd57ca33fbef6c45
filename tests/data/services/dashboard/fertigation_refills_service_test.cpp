/*
 * Checks which fertigation setups the refill list shows, in what order, and how the days until a
 * refill are counted. The fixture freezes the clock and holds a temporary database; a test fills
 * that through a WaterGarden, and compute() then reads it with a newly built service. The last
 * test uses no database and checks the day count alone.
 */
#include "data/services/dashboard/fertigation_refills_service.h"

#include "data/services/dashboard/water_garden.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// The fixed clock is static state that outlives a test, so TearDown() resets it; otherwise the
// frozen time would leak into later tests.
class FertigationRefillsServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setFixed(m_now); }
    void TearDown() override { Clock::reset(); }
    GardenDatabase& db() { return m_temp.db(); }
    std::vector<FertigationRefill> compute() { return FertigationRefillsService(db()).compute(); }

    const QDateTime m_now = QDateTime(QDate(2026, 7, 13), QTime(10, 0));
    test::TempDatabase m_temp;
};

// Each tank lasts 16 days: the last refill puts the next one yesterday, today, in 3 or 4 days.
TEST_F(FertigationRefillsServiceTest, DueSoonOrOverdueOverdueFirst) {
    test::WaterGarden garden(db());
    garden.addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
    // With 16 days to a tank, a refill 12 days ago puts the next one 16 - 12 = 4 days ahead, just
    // too far to be listed, while 13 days ago gives 3 and is listed.
    const struct {
        const char* id;
        int refilledDaysAgo;
    } setups[] = {{"in4", 12}, {"in3", 13}, {"today", 16}, {"yesterday", 17}};
    for (const auto& s : setups) {
        garden.addSetup(QString::fromLatin1(s.id), QStringLiteral("irrigationZone:z1"),
                        QString::fromLatin1(s.id));
        garden.refill(QStringLiteral("e-") + QString::fromLatin1(s.id), QString::fromLatin1(s.id),
                      m_now.addDays(-s.refilledDaysAgo));
    }
    const auto due = compute();
    QStringList ids;
    for (const auto& r : due)
        ids << r.setup.id;
    // Overdue goes first, but the rest isn't sorted by due date: "in3" stands before "today".
    EXPECT_EQ(ids,
              (QStringList{QStringLiteral("yesterday"), QStringLiteral("in3"), QStringLiteral("today")}));
    EXPECT_EQ(due[0].rec.urgency, FertigationUrgency::overdue);
    EXPECT_EQ(FertigationRefill::daysFromToday(due[0].rec.nextRefillAt), -1);
    EXPECT_EQ(FertigationRefill::daysFromToday(due[1].rec.nextRefillAt), 3);
    EXPECT_EQ(FertigationRefill::daysFromToday(due[2].rec.nextRefillAt), 0);
}

TEST_F(FertigationRefillsServiceTest, SetupsWhoseUnitNoLongerWatersAreLeftOut) {
    test::WaterGarden garden(db());
    garden.addZone(QStringLiteral("off"), QStringLiteral("Off"), false);
    garden.addPlanting({.id = QStringLiteral("gone"),
                        .varietyId = QStringLiteral("tomato-v"),
                        .irrigationType = QStringLiteral("drip"),
                        .status = QStringLiteral("archived")});
    garden.addPlanting({.id = QStringLiteral("dry"),
                        .varietyId = QStringLiteral("tomato-v"),
                        .irrigationType = QStringLiteral("none")});
    garden.addPlanting({.id = QStringLiteral("pot"),
                        .varietyId = QStringLiteral("tomato-v"),
                        .irrigationType = QStringLiteral("drip")});
    // Sixty days is far beyond one tank, so age alone would list all four setups; what separates
    // them is whether their zone or planting still waters.
    const QDateTime longAgo = m_now.addDays(-60);
    garden.addSetup(QStringLiteral("a"), QStringLiteral("irrigationZone:off"), {}, {}, longAgo);
    garden.addSetup(QStringLiteral("b"), QStringLiteral("planting:gone"), {}, {}, longAgo);
    garden.addSetup(QStringLiteral("c"), QStringLiteral("planting:dry"), {}, {}, longAgo);
    garden.addSetup(QStringLiteral("d"), QStringLiteral("planting:pot"), {}, {}, longAgo);
    const auto due = compute();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].setup.id, QStringLiteral("d")) << "never refilled: dated from its creation";
    // compute() builds a new service on each call, so the second result reflects this update.
    db().execute(QStringLiteral("UPDATE fertigation_setups SET is_enabled = 0"));
    EXPECT_TRUE(compute().empty());
}

TEST_F(FertigationRefillsServiceTest, NothingWithoutAnActiveProperty) {
    EXPECT_TRUE(compute().empty());
}

// Spring forward: the next day is 23 hours long, and still a calendar day away.
TEST(FertigationRefillDays, CalendarDaysAcrossAClockChange) {
    const ScopedClock clock(QDateTime(QDate(2026, 3, 28), QTime(12, 0)));
    // Noon to 11:30 the next day is under 24 hours, so dividing the elapsed time by a day would
    // give 0; comparing dates gives 1.
    EXPECT_EQ(FertigationRefill::daysFromToday(QDateTime(QDate(2026, 3, 29), QTime(11, 30))), 1);
    EXPECT_EQ(FertigationRefill::daysFromToday(QDateTime(QDate(2026, 3, 28), QTime(0, 5))), 0);
    EXPECT_EQ(FertigationRefill::daysFromToday(QDateTime(QDate(2026, 3, 27), QTime(23, 59))), -1);
    const ScopedClock autumn(QDateTime(QDate(2026, 10, 24), QTime(23, 30)));
    // Little more than a day passes between 23:30 and 00:10, but two midnights are crossed, so the
    // count is 2.
    EXPECT_EQ(FertigationRefill::daysFromToday(QDateTime(QDate(2026, 10, 26), QTime(0, 10))), 2);
}

} // namespace
} // namespace vd
