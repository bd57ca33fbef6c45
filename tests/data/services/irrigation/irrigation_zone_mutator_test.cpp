/*
 * Runs the zone mutator against a temporary database and checks the rows it leaves behind. The
 * fixture seeds two properties with plots and plants, pins the clock and hands out predictable
 * ids; the tests then save, refuse, fail, delete and read back zones. A save is treated as one
 * unit: the zone, its snapshot, its member links and its optional injector change together or not
 * at all. The last test also covers the read service that feeds the editor and the one-line
 * summary.
 */
#include "data/services/irrigation/irrigation_zone_mutator.h"

#include "data/fertigation_unit_key.h"
#include "data/services/irrigation/irrigation_zone_service.h"
#include "data/tables/crops_table.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/fertigation_events_table.h"
#include "data/tables/irrigation_zone_snapshots_table.h"
#include "data/tables/varieties_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

const QDateTime kZoneNow(QDate(2026, 7, 13), QTime(10, 0));

class IrrigationZoneMutatorTest : public ::testing::Test {
protected:
    // Rows go in from parent to child, because plots name a property, the variety names a crop and
    // plants name a variety. The cabin plot and the archived plant are there to be left out: the
    // read test expects neither among home's choices.
    void SetUp() override {
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        test::addProperty(db(), QStringLiteral("cabin"), -10);
        test::addGardenPlot(db(), QStringLiteral("bed1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        test::addGardenPlot(db(), QStringLiteral("bed2"), QStringLiteral("home"), QStringLiteral("Bed 2"));
        test::addGardenPlot(db(), QStringLiteral("far"), QStringLiteral("cabin"),
                            QStringLiteral("Cabin bed"));
        db().crops().insert(CropsCompanion{.id = QStringLiteral("c"),
                                           .name = QStringLiteral("Basil"),
                                           .plantUse = PlantUse::herb,
                                           .habit = GrowthHabit::unknown});
        db().varieties().insert(VarietiesCompanion{
            .id = QStringLiteral("v"), .cropId = QStringLiteral("c"), .name = QStringLiteral("Genovese")});
        test::addPlantRow(db(), {.id = QStringLiteral("pot"),
                                 .varietyId = QStringLiteral("v"),
                                 .propertyId = QStringLiteral("home")});
        test::addPlantRow(db(), {.id = QStringLiteral("old"),
                                 .varietyId = QStringLiteral("v"),
                                 .propertyId = QStringLiteral("home"),
                                 .status = PlantingStatus::archived});
    }
    GardenDatabase& db() { return m_temp.db(); }
    // Each call builds a new mutator, but the counter lives in the fixture, so ids run on as id1,
    // id2 and so forth across calls. A counter inside the mutator's lambda would start again at
    // id1 and clash with stored rows.
    IrrigationZoneMutator mutator() {
        return IrrigationZoneMutator(db(), [this] { return QStringLiteral("id%1").arg(++m_ids); });
    }
    // A valid edit that the tests vary. Without an id it creates a zone; with one it edits that
    // zone. The padded name lets a test see that saving trims it, and 30 minutes 3 times a week
    // gives a baseline of 90 minutes.
    ZoneEdit drip(std::optional<QString> id = std::nullopt) {
        return ZoneEdit{.zoneId = id,
                        .propertyId = QStringLiteral("home"),
                        .name = QStringLiteral("  Front  "),
                        .irrigationType = IrrigationType::drip,
                        .minutesPerRun = 30,
                        .frequency = 3,
                        .plotIds = {QStringLiteral("bed1")},
                        .plantIds = {QStringLiteral("pot")}};
    }
    // Holds everything a save requires of an injector. The brand is left unset and no custom dose
    // is given, so a test that needs a bad value changes just that field.
    ZoneFertigationEdit injector() {
        return {.name = QStringLiteral("EZ"),
                .tankGal = 2.6417,
                .dilutionRatio = 100,
                .systemFlowGph = 5.2834,
                .nFraction = 0.2,
                .coverageSqft = 358};
    }
    // A table name can't be bound as a SQL parameter, so it is joined into the text; callers pass
    // literals. COUNT(*) without grouping yields one row even for an empty table, so the result
    // can be dereferenced.
    int rows(const char* table) {
        return int(db().selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(table))
                       ->integer(QStringLiteral("n")));
    }

    // Declared before the database, so the pinned time already holds when the database is created
    // and seeded.
    ScopedClock m_clock{kZoneNow};
    test::TempDatabase m_temp;
    int m_ids = 0;
};

TEST_F(IrrigationZoneMutatorTest, ASaveWritesTheZoneASnapshotTheMembersAndTheInjector) {
    ZoneEdit edit = drip();
    edit.fertigation = injector();
    const ZoneSaveOutcome saved = mutator().save(edit);
    ASSERT_TRUE(saved.saved) << saved.message.toStdString();
    const IrrigationZone& zone = *saved.zone;
    EXPECT_EQ(zone.name, QStringLiteral("Front"));
    EXPECT_EQ(zone.irrigationRunsPerWeek, 3);
    // Runs per week and interval days exclude each other: the frequency goes into the field its
    // mode calls for and the other stays empty.
    EXPECT_FALSE(zone.irrigationIntervalDays);
    // Weekly minutes: 30 per run × 1 run a day × 3 days = 90.
    EXPECT_EQ(zone.irrigationCalibrationMinutes, 90);
    EXPECT_EQ(zone.createdAt, kZoneNow);
    EXPECT_EQ(rows("irrigation_zone_snapshots"), 1);
    EXPECT_EQ(db().zones().findById(QStringLiteral("bed1"))->irrigationZoneId, zone.id);
    EXPECT_EQ(db().plantings().findById(QStringLiteral("pot"))->irrigationZoneId, zone.id);
    ASSERT_TRUE(saved.fertigationSetup);
    // The setup finds its zone through this key, built from the zone's id, so the key must be
    // derived the same way wherever it is looked up.
    EXPECT_EQ(saved.fertigationSetup->attachedUnitKey,
              FertigationUnitKey::forIrrigationZone(zone.id).toString());
    EXPECT_FALSE(saved.fertigationSetup->injectorBrand) << "a blank brand is stored as none";

    // Saved again from the same editor: the same rows, one more snapshot, an interval now.
    edit.zoneId = zone.id;
    // Handing back the stored setup's id lets the save reuse that row; the count of one below
    // depends on it.
    edit.fertigationSetupId = saved.fertigationSetup->id;
    edit.mode = IrrigationFrequencyMode::everyNDays;
    edit.frequency = 3;
    edit.minutesPerRun = 20;
    edit.runsPerDay = 2;
    // The lists are the complete new membership, not additions: bed1 and the pot are missing here
    // and must lose their link.
    edit.plotIds = {QStringLiteral("bed2")};
    edit.plantIds = {};
    const ZoneSaveOutcome again = mutator().save(edit);
    ASSERT_TRUE(again.saved);
    EXPECT_EQ(again.zone->irrigationIntervalDays, 3);
    EXPECT_FALSE(again.zone->irrigationRunsPerWeek);
    // 20 minutes × 2 runs × 7 / 3 days = 93.33, stored as 93 whole minutes.
    EXPECT_EQ(again.zone->irrigationCalibrationMinutes, 93);
    EXPECT_EQ(rows("irrigation_zones"), 1);
    EXPECT_EQ(rows("irrigation_zone_snapshots"), 2);
    EXPECT_EQ(rows("fertigation_setups"), 1);
    // The old member is released in the same save that links bed2, so no plot keeps pointing at a
    // zone that dropped it.
    EXPECT_FALSE(db().zones().findById(QStringLiteral("bed1"))->irrigationZoneId);
    EXPECT_EQ(db().zones().findById(QStringLiteral("bed2"))->irrigationZoneId, zone.id);
    EXPECT_FALSE(db().plantings().findById(QStringLiteral("pot"))->irrigationZoneId);

    // Recalibration off keeps the stored baseline; fertigation off removes the injector.
    edit.resetCalibration = false;
    edit.minutesPerRun = 45;
    edit.fertigation.reset();
    ASSERT_TRUE(mutator().save(edit).saved);
    EXPECT_EQ(db().irrigationZones().findById(zone.id)->irrigationCalibrationMinutes, 93);
    EXPECT_EQ(rows("fertigation_setups"), 0);
}

TEST_F(IrrigationZoneMutatorTest, ANameOnlyZoneHasNoScheduleAndNoCalibration) {
    // Only the property and the name are set; an absent irrigation type is valid input here, not
    // an error.
    const ZoneSaveOutcome saved =
        mutator().save({.propertyId = QStringLiteral("home"), .name = QStringLiteral("Back")});
    ASSERT_TRUE(saved.saved);
    EXPECT_FALSE(saved.zone->irrigationType);
    EXPECT_FALSE(saved.zone->irrigationMinutesPerRun);
    EXPECT_FALSE(saved.zone->irrigationCalibrationMinutes);
    const auto snapshot = db().irrigationZoneSnapshots().all().at(0);
    EXPECT_FALSE(snapshot.minutesPerRun);
    // Runs per day has a default of 1 even without a schedule, unlike the minutes, which stay
    // empty.
    EXPECT_EQ(snapshot.runsPerDay, 1);
}

// Input the advisor cannot work with is refused with a message, and nothing is written.
TEST_F(IrrigationZoneMutatorTest, RefusesWhatCannotBeSaved) {
    // Each case starts from a fresh valid edit and changes one aspect, so the message can be
    // traced to that change alone.
    const auto with = [this](auto change) {
        ZoneEdit edit = drip();
        change(edit);
        return edit;
    };
    // The frequency limits depend on the mode: days per week must lie within 1 to 7, while every N
    // days is refused below 1. Both dose fields, pounds and cups, follow the same rule: empty
    // means the default, but an explicit 0 is refused.
    const struct {
        const char* name;
        ZoneEdit edit;
        QString message;
    } cases[] = {
        {"no name", with([](ZoneEdit& e) { e.name = QStringLiteral("  "); }),
         QStringLiteral("Give the zone a name first.")},
        {"fertigation without a flow", with([this](ZoneEdit& e) {
             e.fertigation = injector();
             e.fertigation->systemFlowGph = 0;
         }),
         QStringLiteral(
             "Tank size, dilution ratio, and flow rate are required for fertigation. Turn fertigation off "
             "if you're not ready to set them yet, or fill them in to save.")},
        {"a negative dose", with([this](ZoneEdit& e) {
             e.fertigation = injector();
             e.fertigation->doseLbPer1000Sqft = -1.0;
         }),
         QStringLiteral("A custom dose must be above 0 — or leave it blank to use the default.")},
        {"a zero liquid dose", with([this](ZoneEdit& e) {
             e.fertigation = injector();
             e.fertigation->doseCupsPer1000Sqft = 0.0;
         }),
         QStringLiteral("A custom dose must be above 0 — or leave it blank to use the default.")},
        {"zero minutes", with([](ZoneEdit& e) { e.minutesPerRun = 0; }),
         QStringLiteral("Minutes per run must be at least 1.")},
        {"negative minutes", with([](ZoneEdit& e) { e.minutesPerRun = -5; }),
         QStringLiteral("Minutes per run must be at least 1.")},
        {"eight days a week", with([](ZoneEdit& e) { e.frequency = 8; }),
         QStringLiteral("Days / week must be between 1 and 7.")},
        {"every 0 days", with([](ZoneEdit& e) {
             e.mode = IrrigationFrequencyMode::everyNDays;
             e.frequency = 0;
         }),
         QStringLiteral("Every N days must be at least 1.")},
    };
    for (const auto& c : cases) {
        const ZoneSaveOutcome outcome = mutator().save(c.edit);
        EXPECT_FALSE(outcome.saved) << c.name;
        // The exact text is compared, so rewording a message in the mutator means changing it here
        // too.
        EXPECT_EQ(outcome.message, c.message) << c.name;
    }
    // The fixture starts without zones, so one count after the loop covers all the cases: a row
    // written by any of them would show.
    EXPECT_EQ(rows("irrigation_zones"), 0);
    EXPECT_EQ(rows("irrigation_zone_snapshots"), 0);
}

TEST_F(IrrigationZoneMutatorTest, AFailedWriteKeepsTheStoredZoneWhole) {
    // Saved without an injector, so the second save has to insert a setup and thereby meets the
    // trigger below.
    const ZoneSaveOutcome first = mutator().save(drip());
    ASSERT_TRUE(first.saved);
    ZoneEdit edit = drip(first.zone->id);
    edit.name = QStringLiteral("Renamed");
    edit.plotIds = {QStringLiteral("bed2")};
    edit.plantIds = {QStringLiteral("gone")}; // fine: an id without a row changes nothing
    edit.fertigation = injector();
    // RAISE(ABORT) undoes only the statement that failed and leaves an open transaction open.
    // Whatever the save wrote before this insert is undone only if the mutator rolls the whole
    // transaction back.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON fertigation_setups BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    const ZoneSaveOutcome failed = mutator().save(edit);
    EXPECT_FALSE(failed.saved);
    EXPECT_TRUE(failed.message.contains(QStringLiteral("disk full"))) << failed.message.toStdString();
    // Name, snapshot count and plot link cover three different tables; each would show a partly
    // applied save.
    EXPECT_EQ(db().irrigationZones().findById(first.zone->id)->name, QStringLiteral("Front"));
    EXPECT_EQ(rows("irrigation_zone_snapshots"), 1);
    EXPECT_EQ(db().zones().findById(QStringLiteral("bed1"))->irrigationZoneId, first.zone->id);
}

TEST_F(IrrigationZoneMutatorTest, ADeleteTombstonesTheZoneAndItsInjectorAndUnlinksItsMembers) {
    ZoneEdit edit = drip();
    edit.fertigation = injector();
    const ZoneSaveOutcome saved = mutator().save(edit);
    // An event hangs off the setup, not the zone, so the delete has to reach two levels down:
    // zone, setup, event.
    db().fertigationEvents().insert(FertigationEventsCompanion{.id = QStringLiteral("refill"),
                                                               .setupId = saved.fertigationSetup->id,
                                                               .type = FertigationEventType::refilled,
                                                               .occurredAt = kZoneNow});
    EXPECT_TRUE(mutator().remove(saved.zone->id));
    EXPECT_EQ(rows("irrigation_zones"), 0);
    EXPECT_EQ(rows("irrigation_zone_snapshots"), 0);
    EXPECT_EQ(rows("fertigation_setups"), 0);
    EXPECT_EQ(rows("fertigation_events"), 0);
    // Members outlive their zone: the plot's row stays and only its link is cleared.
    EXPECT_TRUE(db().zones().findById(QStringLiteral("bed1")));
    EXPECT_FALSE(db().zones().findById(QStringLiteral("bed1"))->irrigationZoneId);
    EXPECT_FALSE(db().plantings().findById(QStringLiteral("pot"))->irrigationZoneId);
    // Each tombstone is flattened to table:rowId. The checks use contains, so further tombstones
    // would not fail the test.
    QStringList tombstoned;
    for (const auto& row : db().deletedRows().all())
        tombstoned << row.entityTable + u':' + row.rowId;
    EXPECT_TRUE(tombstoned.contains(QStringLiteral("irrigation_zones:") + saved.zone->id));
    EXPECT_TRUE(tombstoned.contains(QStringLiteral("fertigation_setups:") + saved.fertigationSetup->id));
    EXPECT_TRUE(tombstoned.contains(QStringLiteral("fertigation_events:refill")));
    // A repeated delete returns false instead of failing, so the result tells whether there was a
    // zone to remove.
    EXPECT_FALSE(mutator().remove(saved.zone->id)) << "already gone";
}

TEST_F(IrrigationZoneMutatorTest, TheSingleZoneAndTheReads) {
    // The new zone has a name and one run a day but no irrigation type, which is why its summary
    // asks for a schedule.
    const QString id = mutator().createSingleZone(QStringLiteral("home"));
    IrrigationZoneService reads(db());
    const auto zones = reads.zonesOf(QStringLiteral("home"));
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].name, QStringLiteral("Whole property"));
    EXPECT_FALSE(zones[0].irrigationType);
    EXPECT_EQ(zones[0].irrigationRunsPerDay, 1);
    EXPECT_EQ(IrrigationZoneService::summary(zones[0]),
              QStringLiteral("No schedule yet — click to configure"));

    // Only this property's plots and loose plants are offered.
    EXPECT_EQ(reads.plotItems(QStringLiteral("home")),
              (std::vector<PickerItem>{{QStringLiteral("bed1"), QStringLiteral("Bed 1")},
                                       {QStringLiteral("bed2"), QStringLiteral("Bed 2")}}));
    // The pot is labelled with its variety's name. The archived plant belongs to the same property
    // and is left out; the cabin has a plot but no plants, hence the empty list.
    EXPECT_EQ(reads.standalonePlantItems(QStringLiteral("home")),
              (std::vector<PickerItem>{{QStringLiteral("pot"), QStringLiteral("Genovese")}}));
    EXPECT_TRUE(reads.standalonePlantItems(QStringLiteral("cabin")).empty());

    db().zones().update(ZonesCompanion{.widthFt = 10.0, .lengthFt = 20.0}, QStringLiteral("\"id\" = 'bed1'"));
    db().zones().update(ZonesCompanion{.areaSqftOverride = 150.0}, QStringLiteral("\"id\" = 'bed2'"));
    // bed1 has 10 × 20 = 200 sq ft, bed2 its override of 150, and the 2 loose plants add 4 each:
    // 200 + 150 + 8 = 358.
    EXPECT_EQ(reads.coverageEstimateSqft({QStringLiteral("bed1"), QStringLiteral("bed2")}, 2), 358.0);
    // Nothing selected gives no estimate, which differs from an estimate of 0.
    EXPECT_FALSE(reads.coverageEstimateSqft({}, 0));

    // A copy in memory: summary() is static and works from the struct alone, so nothing needs
    // saving between the variations.
    IrrigationZone drip = zones[0];
    drip.irrigationType = IrrigationType::drip;
    drip.irrigationMinutesPerRun = 20;
    drip.irrigationRunsPerDay = 2;
    drip.irrigationIntervalDays = 3;
    EXPECT_EQ(IrrigationZoneService::summary(drip), QStringLiteral("Drip · 20 min ×2/day · every 3 d"));
    drip.irrigationIntervalDays.reset();
    drip.irrigationRunsPerDay = 1;
    // With the interval cleared and no runs per week ever set, the weekly count reads 0. A single
    // daily run drops the ×N/day part.
    EXPECT_EQ(IrrigationZoneService::summary(drip), QStringLiteral("Drip · 20 min · 0×/wk"));
    // The zone takes the first id from the generator, and the caller gets that same id back.
    EXPECT_EQ(id, QStringLiteral("id1"));
}

} // namespace
} // namespace vd
