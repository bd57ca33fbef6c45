/*
 * Checks which stored zones a plant may be attached to: enabled ones whose irrigation type
 * actually waters. The test inserts one zone per combination of interest and compares the ids the
 * query returns.
 */
#include "data/services/irrigation/irrigation_zone_queries.h"

#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

TEST(IrrigationZoneQueriesTest, APlantAttachesOnlyToEnabledZonesThatWater) {
    TempDatabase temp;
    addPlace(temp.db(), QStringLiteral("home"));
    struct ZoneRow {
        const char* id;
        std::optional<IrrigationType> type;
        bool enabled;
    };
    // Each rejected zone fails for one reason. "off" has a watering type but is disabled; "none"
    // stores an explicit type, while "untyped" stores null, and both must be filtered out. Hand
    // watering counts as watering.
    for (const auto& z : std::vector<ZoneRow>{{"drip", IrrigationType::drip, true},
                                              {"off", IrrigationType::sprinkler, false},
                                              {"none", IrrigationType::none, true},
                                              {"untyped", std::nullopt, true},
                                              {"hand", IrrigationType::handWater, true}})
        temp.db().irrigationZones().insert(IrrigationZonesCompanion{.id = QString::fromLatin1(z.id),
                                                                    .propertyId = QStringLiteral("home"),
                                                                    .name = QString::fromLatin1(z.id),
                                                                    .irrigationType = z.type,
                                                                    .isEnabled = z.enabled});
    QStringList ids;
    for (const IrrigationZone& zone : IrrigationZoneQueries(temp.db()).attachableZones())
        ids << zone.id;
    // List equality also fixes the order of the result.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("drip"), QStringLiteral("hand")}));
}

} // namespace
} // namespace vd
