/*
 * Gives irrigation tests a filled database and a way to add zones to it. SetUp runs the base
 * fixture first and then writes the places, followed by the plots and plants that name them by id.
 * Zones are left out, so a test starts with none and calls addZone before it opens a screen that
 * should show one.
 */
#pragma once

// The irrigation screens on a real database: a place with two plots and a loose plant, and a
// second place whose plot and plant must never be offered.
#include "data/db/garden_database.h"
#include "data/tables/irrigation_zones_table.h"
#include "features/irrigation/irrigation_settings_screen.h"
#include "features/irrigation/zone_irrigation_screen.h"
#include "support/soil_screen_fixture.h"

namespace vd::test {

class IrrigationScreenTest : public SoilScreenTest {
protected:
    void SetUp() override {
        SoilScreenTest::SetUp();
        addPlace(db(), QStringLiteral("cabin"), QStringLiteral("Cabin"), 1'600'000'000);
        addPlace(db(), QStringLiteral("home"), QStringLiteral("Home"), 1'800'000'000);
        addPlot(db(), QStringLiteral("bed1"), QStringLiteral("home"), QStringLiteral("Front bed"));
        addPlot(db(), QStringLiteral("bed2"), QStringLiteral("home"), QStringLiteral("Herb spiral"));
        addPlot(db(), QStringLiteral("far"), QStringLiteral("cabin"), QStringLiteral("Cabin bed"));
        // The order follows the ids: the variety names the crop, and the pot names the variety.
        // Basil is marked as a herb, which is what a zone watering the pot is judged by.
        addPlantCrop(db(),
                     {.id = QStringLiteral("basil"), .name = QStringLiteral("Basil"), .use = PlantUse::herb});
        addPlantVariety(db(), QStringLiteral("genovese"), QStringLiteral("basil"),
                        QStringLiteral("Genovese"));
        addPlantRow(db(), {.id = QStringLiteral("pot"),
                           .varietyId = QStringLiteral("genovese"),
                           .propertyId = QStringLiteral("home")});
        addPlantRow(db(), {.id = QStringLiteral("cabinPot"),
                           .varietyId = QStringLiteral("basil-unspec"),
                           .propertyId = QStringLiteral("cabin")});
    }
    void addZone(const QString& id, const QString& name, qint64 createdAt,
                 std::optional<IrrigationType> type = IrrigationType::drip, bool enabled = true) {
        // The zone belongs to home and runs 20 x 3 = 60 minutes a week. A null type leaves the
        // irrigation system unset. createdAt is in seconds since the epoch and also fills
        // updatedAt.
        db().irrigationZones().insert(
            IrrigationZonesCompanion{.id = id,
                                     .propertyId = QStringLiteral("home"),
                                     .name = name,
                                     .irrigationType = type,
                                     .irrigationMinutesPerRun = 20,
                                     .irrigationRunsPerWeek = 3,
                                     .isEnabled = enabled,
                                     .createdAt = QDateTime::fromSecsSinceEpoch(createdAt),
                                     .updatedAt = QDateTime::fromSecsSinceEpoch(createdAt)});
    }
    int zoneCount() { return int(db().irrigationZones().count()); }
};

} // namespace vd::test
