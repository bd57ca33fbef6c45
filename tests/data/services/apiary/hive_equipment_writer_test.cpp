#include "data/services/apiary/hive_equipment_writer.h"

#include "data/db/garden_database.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hives_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kEquipNow(QDate(2026, 6, 2), QTime(9, 30));

class HiveEquipmentWriterTest : public ::testing::Test {
protected:
    void SetUp() override { addHive(db(), QStringLiteral("h1"), QStringLiteral("Blue"), std::nullopt); }
    GardenDatabase& db() { return temp.db(); }
    Hive hive() { return *db().hives().findById(QStringLiteral("h1")); }
    std::vector<HiveEvent> events() { return db().hiveEvents().select({}, {}, QStringLiteral("rowid")); }

    TempDatabase temp;
    ScopedClock clock{kEquipNow};
};

TEST_F(HiveEquipmentWriterTest, TheStoredValueIsWhatReadsBackAndEveryChangeIsLogged) {
    struct Case {
        const char* what;
        HiveEquipment equipment;
        std::optional<QString> stored;
    };
    HiveEquipment warre;
    warre.unit = EquipmentUnit::box;
    warre.boxCount = 25;
    HiveEquipment bars;
    bars.unit = EquipmentUnit::bar;
    bars.barCount = 70;
    bars.lengthBand = BarLengthBand::long_;
    HiveEquipment capped = warre;
    capped.boxCount = HiveEquipment::kMaxWarreBoxes;
    HiveEquipment cappedBars = bars;
    cappedBars.barCount = HiveEquipment::kMaxBars;
    const Case cases[] = {
        {"Warré 25", warre, capped.toJsonString()},
        {"70 bars", bars, cappedBars.toJsonString()},
        {"nothing set up", HiveEquipment{}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto stored = HiveEquipmentWriter(db()).set(QStringLiteral("h1"), c.equipment);
        EXPECT_EQ(stored ? std::optional(stored->toJsonString()) : std::nullopt, c.stored) << c.what;
        EXPECT_EQ(hive().equipmentJson, c.stored) << c.what;
        EXPECT_EQ(hive().equipmentUpdatedAt, c.stored ? std::optional(kEquipNow) : std::nullopt) << c.what;
        ASSERT_FALSE(events().empty());
        EXPECT_EQ(events().back().eventType, HiveEventType::equipmentChanged);
        EXPECT_EQ(events().back().payloadJson, c.stored) << c.what;
        EXPECT_EQ(events().back().occurredAt, kEquipNow);
    }
    HiveEquipmentWriter(db()).set(QStringLiteral("h1"), std::nullopt);
    EXPECT_EQ(events().size(), 4u);
}

TEST_F(HiveEquipmentWriterTest, AFailedEventLeavesTheHiveAsItWasAndAMissingHiveIsRefused) {
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON hive_events BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    HiveEquipment e;
    e.boxes = {{FrameSize::deep, 10, HiveBoxRole::brood}};
    const Hive before = hive();
    EXPECT_ANY_THROW(HiveEquipmentWriter(db()).set(QStringLiteral("h1"), e));
    EXPECT_EQ(hive(), before);
    db().execute(QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_ANY_THROW(HiveEquipmentWriter(db()).set(QStringLiteral("gone"), e));
    EXPECT_TRUE(events().empty());
}

} // namespace
} // namespace vd
