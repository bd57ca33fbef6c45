#include "data/services/animals/egg_productivity_service.h"

#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/poultry_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class EggProductivityServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        PropertyTimeZone::clear();
        addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), std::nullopt);
        addHen(db(), {.id = "b", .flockId = "f", .acquired = QDate(2020, 1, 1)});
    }
    GardenDatabase& db() { return temp.db(); }
    EggProductivityReport on(const QDate& today) {
        ScopedClock clock(propertyDateTime(today, QTime(9, 0)));
        return EggProductivityService(db()).forFlock(QStringLiteral("f"));
    }
    TempDatabase temp;
};

class EggProductivityZones : public InEveryZone<EggProductivityServiceTest> {};

TEST_P(EggProductivityZones, NoLogsLeaveLastYearEmpty) {
    const auto r = on(QDate(2026, 6, 10));
    EXPECT_EQ(r.year, 2026);
    EXPECT_EQ(r.totalThisYear, 0);
    EXPECT_FALSE(r.lastYearByMonth);
    EXPECT_FALSE(r.lastYearToDate);
    EXPECT_FALSE(r.lastYearTotal);
}

TEST_P(EggProductivityZones, LastYearCountsUpToTheSameDayIncluded) {
    struct Case {
        const char* name;
        QDate today;
        QDate logged;
        std::int64_t toDate;
    };
    const Case cases[] = {
        {"December last year, not reached yet", QDate(2026, 6, 10), QDate(2025, 12, 3), 0},
        {"last year's today counts", QDate(2026, 6, 10), QDate(2025, 6, 10), 5},
        {"last year's tomorrow does not", QDate(2026, 6, 10), QDate(2025, 6, 11), 0},
        {"29 February reaches 1 March", QDate(2028, 2, 29), QDate(2027, 3, 1), 5},
        {"29 February leaves 2 March out", QDate(2028, 2, 29), QDate(2027, 3, 2), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM egg_logs"));
        addEggs(db(), {.id = "e", .flockId = "f", .day = c.logged, .count = 5});
        addEggs(db(), {.id = "old", .flockId = "f", .day = c.logged.addYears(-1), .count = 7});
        const auto r = on(c.today);
        ASSERT_TRUE(r.lastYearTotal);
        EXPECT_EQ(*r.lastYearTotal, 5);
        EXPECT_EQ(*r.lastYearToDate, c.toDate);
        EXPECT_EQ((*r.lastYearByMonth)[c.logged.month() - 1], 5);
    }
}

TEST_P(EggProductivityZones, AFlockCountsEveryRowABirdOnlyItsOwn) {
    addEggs(db(),
            {.id = "kind", .flockId = "f", .day = QDate(2026, 3, 1), .count = 4, .kind = PoultryKind::duck});
    addEggs(
        db(),
        {.id = "bird", .flockId = "f", .day = QDate(2026, 3, 1), .count = 1, .stash = true, .birdId = "b"});
    ScopedClock clock(propertyDateTime(QDate(2026, 3, 31), QTime(23, 30)));
    const auto flock = EggProductivityService(db()).forFlock(QStringLiteral("f"));
    EXPECT_EQ(flock.thisYearByMonth[2], 5);
    EXPECT_EQ(flock.totalThisYear, 5);
    EXPECT_EQ(EggProductivityService(db()).forBird(QStringLiteral("b")).totalThisYear, 1);
}

VD_IN_EVERY_ZONE(EggProductivityZones);

} // namespace
} // namespace vd
