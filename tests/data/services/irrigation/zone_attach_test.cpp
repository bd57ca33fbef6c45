#include "data/fertigation_unit_key.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/irrigation/irrigation_zone_mutator.h"
#include "data/services/irrigation/property_watering.h"
#include "data/services/irrigation/public/irrigation_unit.h"
#include "data/services/plants/add_planting_service.h"
#include "data/services/plants/planting_mutator.h"
#include "data/services/plants/public/planting_edit.h"
#include "data/services/plots/mark_planted_service.h"
#include "platform/clock.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// The ways a plant meets a drip zone. Each must leave it on the zone's advice only: never also
// "not on irrigation" (hand-water reminders) beside the zone's "run longer".
enum class MeetsZone {
    pickedInZoneEditor,
    attachedInEditPlant,
    plotPickedInZoneEditor,
    movedIntoZonedPlot,
    plantedFromNurseryIntoZonedPlot
};

class ZoneAttachTest : public ::testing::TestWithParam<MeetsZone> {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantVariety(db(), QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
    }
    GardenDatabase& db() { return temp.db(); }
    QString addTomato(bool inBed, bool toNursery = false) {
        NewPlanting f;
        f.crop = *db().crops().findById(QStringLiteral("tom"));
        f.varietyId = QStringLiteral("roma");
        f.startedDate = Clock::now();
        f.quantityText = QStringLiteral("2");
        f.addToNursery = toNursery;
        if (inBed)
            f.plotIds = {QStringLiteral("bed")};
        return AddPlantingService(db(), [this] { return QStringLiteral("p%1").arg(++ids); })
            .save(f)
            .plantingId;
    }
    QString saveZone(const std::vector<QString>& plots, const std::vector<QString>& plants) {
        const auto saved = IrrigationZoneMutator(db()).save(ZoneEdit{.propertyId = QStringLiteral("home"),
                                                                     .name = QStringLiteral("Drip"),
                                                                     .irrigationType = IrrigationType::drip,
                                                                     .minutesPerRun = 30,
                                                                     .frequency = 3,
                                                                     .plotIds = plots,
                                                                     .plantIds = plants});
        EXPECT_TRUE(saved.saved) << saved.message.toStdString();
        return saved.zone->id;
    }
    TempDatabase temp;
    ScopedClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0))};
    int ids = 0;
};

TEST_P(ZoneAttachTest, ThePlantFollowsTheZoneAndIsNoLongerRainFed) {
    QString plant, zone;
    switch (GetParam()) {
    case MeetsZone::pickedInZoneEditor:
        plant = addTomato(false);
        zone = saveZone({}, {plant});
        break;
    case MeetsZone::attachedInEditPlant: {
        plant = addTomato(false);
        zone = saveZone({}, {});
        IrrigationChoice choice = IrrigationChoice::fromPlanting(plantingOf(db(), plant));
        choice.mode = IrrigationMode::attachZone;
        choice.zoneId = zone;
        PlantingsCompanion changes;
        choice.applyTo(changes);
        db().plantings().update(changes, QStringLiteral("\"id\" = ?"), {plant});
        break;
    }
    case MeetsZone::plotPickedInZoneEditor:
        plant = addTomato(true);
        zone = saveZone({QStringLiteral("bed")}, {});
        break;
    case MeetsZone::movedIntoZonedPlot:
        plant = addTomato(false);
        zone = saveZone({QStringLiteral("bed")}, {});
        PlantingMutator(db()).setPlots(plant, {QStringLiteral("bed")});
        break;
    case MeetsZone::plantedFromNurseryIntoZonedPlot:
        plant = addTomato(false, true);
        zone = saveZone({QStringLiteral("bed")}, {});
        MarkPlantedService(db()).save(plant,
                                      {.plotId = QStringLiteral("bed"), .date = Clock::now(), .count = 2});
        break;
    }
    const Planting p = plantingOf(db(), plant);
    EXPECT_NE(p.irrigationType, std::optional<IrrigationType>(IrrigationType::none));
    std::map<QString, Zone> plots;
    for (Zone& plot : db().zones().select())
        plots.emplace(plot.id, plot);
    EXPECT_EQ(unitKeyForPlanting(p, plots), FertigationUnitKey::forIrrigationZone(zone).toString());
    const Property home = *db().properties().findById(QStringLiteral("home"));
    const auto watering = PropertyWatering::read(db(), home);
    EXPECT_FALSE(watering.isRainfed(p));
    // The same from the place's plots and zones as a run has read them.
    std::map<QString, Zone> own;
    for (Zone& plot : db().zones().select(QStringLiteral("\"property_id\" = 'home'")))
        own.emplace(plot.id, plot);
    const auto fromReads =
        PropertyWatering::of(home, own,
                             db().irrigationZones().select(QStringLiteral("\"property_id\" = 'home'"), {},
                                                           QStringLiteral("rowid")));
    EXPECT_FALSE(fromReads.isRainfed(p));
    EXPECT_EQ(fromReads.effectiveType(p), watering.effectiveType(p));
    EXPECT_EQ(fromReads.plots().size(), watering.plots().size());
    EXPECT_EQ(fromReads.irrigationZones().size(), watering.irrigationZones().size());
}

INSTANTIATE_TEST_SUITE_P(Ways, ZoneAttachTest,
                         ::testing::Values(MeetsZone::pickedInZoneEditor, MeetsZone::attachedInEditPlant,
                                           MeetsZone::plotPickedInZoneEditor, MeetsZone::movedIntoZonedPlot,
                                           MeetsZone::plantedFromNurseryIntoZonedPlot));

TEST(ZoneAttachChoiceTest, APlantTurnedOffInEditPlantStaysOffWhenItChangesPlot) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    addPlace(db, QStringLiteral("home"));
    addPlot(db, QStringLiteral("a"), QStringLiteral("home"), QStringLiteral("A"));
    addPlot(db, QStringLiteral("b"), QStringLiteral("home"), QStringLiteral("B"));
    addPlantCrop(db, {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
    addPlantVariety(db, QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
    PlantingsCompanion off{.id = QStringLiteral("p"),
                           .varietyId = QStringLiteral("roma"),
                           .propertyId = QStringLiteral("home"),
                           .zoneId = QStringLiteral("a"),
                           .startedMethod = StartedMethod::directSow,
                           .startedDate = day(2026, 5, 1),
                           .status = PlantingStatus::active};
    off.irrigationType = IrrigationType::none;
    db.plantings().insert(off);
    PlantingMutator(db).setPlots(QStringLiteral("p"), {QStringLiteral("b")});
    EXPECT_EQ(plantingOf(db, QStringLiteral("p")).irrigationType, IrrigationType::none);
}

} // namespace
} // namespace vd
