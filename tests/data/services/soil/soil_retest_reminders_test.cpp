#include "data/services/soil/soil_retest_reminders.h"

#include "data/tables/reminders_table.h"
#include "data/tables/soil_tests_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class SoilRetest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Bed"));
        addPlot(db(), QStringLiteral("lawn"), QStringLiteral("home"), QStringLiteral("Lawn"));
    }
    GardenDatabase& db() { return temp.db(); }
    void addTest(const QString& id, std::optional<QString> plot, std::optional<double> ph,
                 const QDate& sampled) {
        db().soilTests().insert(SoilTestsCompanion{.id = id,
                                                   .propertyId = QStringLiteral("home"),
                                                   .zoneId = plot,
                                                   .sampleLabel = id,
                                                   .sampledAt = sampled.startOfDay(),
                                                   .ph = ph});
    }
    int run() { return SoilRetestReminders(db()).scheduleDue(); }

    TempDatabase temp;
    ScopedClock clock{QDateTime(QDate(2026, 5, 20), QTime(10, 0))};
};

// Only each plot's latest test counts; lime or sulfur asks for a second test six months on (at
// once when that is past), a test in range for none; one reminder per test, ever.
TEST_F(SoilRetest, TheLatestTestThatMovesThePhGetsOneFollowUp) {
    addTest(QStringLiteral("bed-2024"), QStringLiteral("bed"), 5.2, QDate(2024, 4, 1));
    addTest(QStringLiteral("bed-2026"), QStringLiteral("bed"), 5.6, QDate(2026, 4, 1));
    addTest(QStringLiteral("lawn-2025"), QStringLiteral("lawn"), 7.9, QDate(2025, 3, 1));
    addTest(QStringLiteral("garden"), std::nullopt, 6.5, QDate(2026, 4, 1));
    EXPECT_EQ(run(), 2);
    const auto bed = db().reminders().selectOne(QStringLiteral("\"notes\" = 'soil-retest:bed-2026'"), {});
    ASSERT_TRUE(bed);
    EXPECT_EQ(bed->title, QStringLiteral("Re-test soil — bed-2026"));
    EXPECT_TRUE(bed->body->contains(QStringLiteral("lime")));
    EXPECT_EQ(bed->scheduledFor.date(), QDate(2026, 9, 30));
    EXPECT_EQ(bed->targetType, EntityType::zone);
    EXPECT_EQ(bed->propertyId, QStringLiteral("home"));
    const auto lawn = db().reminders().selectOne(QStringLiteral("\"notes\" = 'soil-retest:lawn-2025'"), {});
    ASSERT_TRUE(lawn);
    EXPECT_TRUE(lawn->body->contains(QStringLiteral("Sulfur")));
    EXPECT_EQ(lawn->scheduledFor, Clock::now());
    db().reminders().update(RemindersCompanion{.status = ReminderStatus::completed}, QStringLiteral("1 = 1"));
    EXPECT_EQ(run(), 0);
}

} // namespace
} // namespace vd
