#include "data/services/animals/withdrawal_check.h"

#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/local_zone.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class Withdrawal : public InEveryZone<> {
protected:
    void SetUp() override {
        addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), std::nullopt);
        addBird(db(), QStringLiteral("b"), QStringLiteral("f"));
        addAnimal(db(), {.id = "a"});
        type("pour", "Pour-on", 48);
        type("short", "Drench", 5);
        type("none", "Vitamins", std::nullopt);
        type("zero", "Wash", 0);
    }
    GardenDatabase& db() { return temp.db(); }
    void type(const char* id, const char* name, std::optional<std::int64_t> days) {
        db().treatmentTypes().insert(TreatmentTypesCompanion{.id = QString::fromLatin1(id),
                                                             .name = QString::fromLatin1(name),
                                                             .targetKind = TreatmentTargetKind::livestock,
                                                             .withdrawalPeriodDays = days,
                                                             .source = SourceKind::user});
    }
    void treat(EntityType target, const char* id, const char* type, const QDateTime& at) {
        db().treatments().insert(TreatmentsCompanion{.id = QStringLiteral("t%1").arg(++m_rows),
                                                     .targetType = target,
                                                     .targetId = QString::fromLatin1(id),
                                                     .treatmentTypeId = QString::fromLatin1(type),
                                                     .appliedAt = at});
    }
    TempDatabase temp;
    int m_rows = 0;
};

TEST_P(Withdrawal, DaysLeftOfTheLatestApplication) {
    const QDateTime now(QDate(2026, 10, 11), QTime(23, 30));
    ScopedClock clock(now);
    WithdrawalCheck check(db());
    EXPECT_FALSE(check.forLivestock(QStringLiteral("a")));
    treat(EntityType::livestock, "a", "none", now.addDays(-1));
    treat(EntityType::livestock, "a", "zero", now.addDays(-1));
    EXPECT_FALSE(check.forLivestock(QStringLiteral("a"))) << "no period, or 0";
    // 10 calendar days ago, 48 days: 38 left, though the clocks change in between.
    treat(EntityType::livestock, "a", "pour", QDateTime(QDate(2026, 9, 20), QTime(0, 15)));
    treat(EntityType::livestock, "a", "pour", QDateTime(QDate(2026, 10, 1), QTime(6, 0)));
    const auto left = check.forLivestock(QStringLiteral("a"));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->daysLeft, 38);
    EXPECT_EQ(left->treatmentName, QStringLiteral("Pour-on"));
    // A flock's treatment covers its birds.
    treat(EntityType::flock, "f", "short", now.addDays(-2));
    const auto bird = check.forBird(QStringLiteral("b"));
    ASSERT_TRUE(bird);
    EXPECT_EQ(bird->daysLeft, 3);
    EXPECT_EQ(bird->treatmentName, QStringLiteral("Drench"));
}

VD_IN_EVERY_ZONE(Withdrawal);

} // namespace
} // namespace vd
