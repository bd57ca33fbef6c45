#include "data/services/finance/equipment_service.h"

#include "data/errors.h"
#include "data/tables/finance_entries_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class EquipmentServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
    }
    GardenDatabase& db() { return temp.db(); }
    std::vector<FinanceEntry> expenses() { return db().financeEntries().all(); }

    TempDatabase temp;
    ScopedClock clock{QDateTime(QDate(2026, 5, 20), QTime(10, 0))};
    EquipmentService service{temp.db()};
};

TEST_F(EquipmentServiceTest, ACustomLabelIsKeptForCategoryOtherOnly) {
    const QString tractor = service.addEquipment({.name = QStringLiteral("Red"),
                                                  .category = EquipmentCategory::tractor,
                                                  .customCategoryLabel = QStringLiteral("X")});
    const QString splitter = service.addEquipment({.name = QStringLiteral("Splitter"),
                                                   .category = EquipmentCategory::other,
                                                   .customCategoryLabel = QStringLiteral("Wood splitter")});
    EXPECT_FALSE(db().equipment().findById(tractor)->customCategoryLabel);
    EXPECT_EQ(db().equipment().findById(splitter)->customCategoryLabel, QStringLiteral("Wood splitter"));
    EXPECT_EQ(service.customCategoryLabels(), QStringList{QStringLiteral("Wood splitter")});
}

TEST_F(EquipmentServiceTest, APurchaseIsBookedOnlyWithAPriceAndTheSwitch) {
    struct Case {
        std::optional<double> price;
        bool log;
        int expected;
    };
    const Case cases[] = {{850, true, 1}, {0, true, 0}, {std::nullopt, true, 0}, {850, false, 0}};
    for (const Case& c : cases) {
        db().execute(QStringLiteral("DELETE FROM finance_entries"));
        const QString id = service.addEquipment({.name = QStringLiteral("Tiller"),
                                                 .category = EquipmentCategory::tiller,
                                                 .purchasePrice = c.price,
                                                 .logAsExpense = c.log});
        const auto rows = expenses();
        ASSERT_EQ(static_cast<int>(rows.size()), c.expected);
        if (c.expected == 1) {
            EXPECT_EQ(rows[0].amount, 850.0);
            EXPECT_EQ(rows[0].category, FinanceCategory::equipment);
            EXPECT_EQ(rows[0].notes, QStringLiteral("Purchase: Tiller"));
            EXPECT_EQ(rows[0].occurredAt, Clock::now());
            EXPECT_EQ(rows[0].relatedEntityId, id);
            EXPECT_EQ(rows[0].propertyId, QStringLiteral("home"));
        }
    }
}

TEST_F(EquipmentServiceTest, ServiceLogsCostAndDeletion) {
    const QString id = service.addEquipment({.name = QStringLiteral("Pump"),
                                             .category = EquipmentCategory::irrigationPump,
                                             .purchasePrice = 1000});
    for (const auto& cost : {std::optional<double>(45), std::optional<double>(), std::optional<double>(30)})
        service.addServiceLog({.equipmentId = id,
                               .description = QStringLiteral("Service"),
                               .cost = cost,
                               .occurredAt = Clock::now(),
                               .logAsExpense = cost == 45.0});
    EXPECT_EQ(service.costToDate(id, QStringLiteral("USD"))->toFixedText(), QStringLiteral("1075.00"));
    ASSERT_EQ(expenses().size(), 1u);
    EXPECT_EQ(expenses()[0].notes, QStringLiteral("Service"));
    EXPECT_TRUE(service.deleteEquipment(id));
    EXPECT_TRUE(service.serviceLogs(id).empty());
    EXPECT_EQ(expenses().size(), 1u);
}

TEST_F(EquipmentServiceTest, TheListGoesActiveRetiredSoldEachByName) {
    const QString b =
        service.addEquipment({.name = QStringLiteral("B"), .category = EquipmentCategory::other});
    const QString a =
        service.addEquipment({.name = QStringLiteral("A"), .category = EquipmentCategory::other});
    const QString sold =
        service.addEquipment({.name = QStringLiteral("0"), .category = EquipmentCategory::other});
    const QString retired =
        service.addEquipment({.name = QStringLiteral("Z"), .category = EquipmentCategory::other});
    service.updateEquipment(sold, {.status = EquipmentStatus::sold});
    service.updateEquipment(retired, {.status = EquipmentStatus::retired});
    QStringList ids;
    for (const auto& row : service.list())
        ids << row.id;
    EXPECT_EQ(ids, (QStringList{a, b, retired, sold}));
    EXPECT_EQ(service.activeList().size(), 2u);
}

TEST(EquipmentServiceWithoutProfile, AddingFailsBeforeWriting) {
    TempDatabase temp;
    EXPECT_THROW(EquipmentService(temp.db()).addEquipment({.name = QStringLiteral("X")}), StateError);
    EXPECT_EQ(temp.db().equipment().count(), 0);
}

} // namespace
} // namespace vd
