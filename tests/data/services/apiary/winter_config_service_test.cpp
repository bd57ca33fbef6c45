/*
 * Checks WinterConfigService, which keeps one record per hive and winter, against a real temporary
 * database, and FeedingRollupService, which sums feedings over the same winters. The fixture adds
 * a profile, a property and one hive, and holds the clock at a fixed time. Adding or editing a
 * record can also log an equipment event and change the hive row, so the tests read all three
 * places back. A failure midway has to leave every one of them as it was.
 */
#include "data/services/apiary/winter_config_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/feeding_rollup_service.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hives_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// Ten days into the northern winter of 2026, so records for 2025 and earlier belong to past
// winters.
const QDateTime kWinterNow(QDate(2026, 9, 10), QTime(10, 0));

// Two boxes of ten deep frames; its JSON text is what the event and the hive row are compared
// with.
HiveEquipment twoDeeps() {
    HiveEquipment e;
    e.boxes = {HiveBox{FrameSize::deep, 10, HiveBoxRole::brood},
               HiveBox{FrameSize::deep, 10, HiveBoxRole::brood}};
    return e;
}

class WinterConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The zone is shared static state, so it is dropped before any dates are built, lest a
        // zone set by an earlier test move them.
        PropertyTimeZone::clear();
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addHive(db(), QStringLiteral("h1"), QStringLiteral("Blue"), QStringLiteral("home"));
    }
    GardenDatabase& db() { return temp.db(); }
    // Each call makes a new service, so nothing can be carried over in its memory between steps.
    // The id counter lives in the fixture to keep ids distinct across those services, and the
    // lambda captures the fixture, which must outlive them.
    WinterConfigService service() {
        return WinterConfigService(db(), [this] { return QStringLiteral("w-%1").arg(++ids); });
    }
    // Sorting by rowid gives the order of writing, so events[1] is the second event logged
    // whatever date it bears.
    std::vector<HiveEvent> equipmentEvents() {
        return db().hiveEvents().select(QStringLiteral("\"event_type\" = 'equipmentChanged'"), {},
                                        QStringLiteral("rowid"));
    }
    // Reads the row afresh on each call, so it shows what was stored. The hive must exist, as the
    // result is dereferenced unchecked.
    Hive hive() { return *db().hives().findById(QStringLiteral("h1")); }

    TempDatabase temp;
    ScopedClock clock{kWinterNow};
    int ids = 0;
};

TEST_F(WinterConfigServiceTest, AddWinterProposesTheWinterOfTheHemisphere) {
    struct Case {
        QDate today;
        std::optional<double> latitude;
        int proposed;
    };
    // The northern winter turns over on 1 September: the last minute of 31 August still proposes
    // 2025. In the south 28 February belongs to 2025 and May to 2026. An unknown latitude is
    // treated as northern.
    const Case cases[] = {
        {{2026, 8, 31}, 45, 2025},           {{2026, 9, 1}, 45, 2026},
        {{2026, 2, 28}, -33, 2025},          {{2026, 5, 15}, -33, 2026},
        {{2026, 8, 31}, std::nullopt, 2025},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            WinterConfigService::proposedStartYear(propertyDateTime(c.today, QTime(23, 59)), c.latitude),
            c.proposed);
    // The choice runs from next year back to five years ago, newest first.
    EXPECT_EQ(WinterConfigService::pickableStartYears(kWinterNow),
              (std::vector<int>{2027, 2026, 2025, 2024, 2023, 2022, 2021}));
}

TEST_F(WinterConfigServiceTest, ARecordIsAddedOncePerWinterAndListedNewestFirst) {
    const auto first =
        service().add(QStringLiteral("h1"), 2024,
                      {.outcome = WinterOutcome::survived, .notes = QStringLiteral("  wrapped  ")});
    EXPECT_FALSE(first.duplicate);
    service().add(QStringLiteral("h1"), 2025, {.notes = QStringLiteral("   ")});
    // The repeat carries a different outcome on purpose: it must be reported as a duplicate and
    // leave the stored "survived" alone.
    const auto again = service().add(QStringLiteral("h1"), 2024, {.outcome = WinterOutcome::died});
    EXPECT_TRUE(again.duplicate);
    const auto rows = service().list(QStringLiteral("h1"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].winterStartYear, 2025);
    // Notes are trimmed, and text of blanks alone is stored as no notes.
    EXPECT_EQ(rows[0].notes, std::nullopt);
    EXPECT_EQ(rows[1].outcome, WinterOutcome::survived);
    EXPECT_EQ(rows[1].notes, QStringLiteral("wrapped"));
    EXPECT_EQ(rows[1].configJson, QStringLiteral("{}"));
    EXPECT_EQ(service().newest(QStringLiteral("h1"))->winterStartYear, 2025);
    // The equipment was not marked as edited, so nothing may be logged.
    EXPECT_TRUE(equipmentEvents().empty());
}

TEST_F(WinterConfigServiceTest,
       CorrectedEquipmentIsLoggedOnTheFirstOfNovemberAndSetOnTheHiveForTheNewestWinter) {
    // 2025 is the only and therefore the newest winter here, so the correction goes to the hive as
    // well as to the event log.
    service().add(QStringLiteral("h1"), 2025, {.equipment = twoDeeps(), .equipmentEdited = true});
    auto events = equipmentEvents();
    ASSERT_EQ(events.size(), 1u);
    // The event is dated to the start of 1 November in the property's time, while the hive's own
    // update time is the present.
    EXPECT_EQ(events[0].occurredAt, propertyDateTime({2025, 11, 1}, QTime(0, 0)));
    EXPECT_EQ(events[0].payloadJson, twoDeeps().toJsonString());
    EXPECT_EQ(hive().equipmentJson, twoDeeps().toJsonString());
    EXPECT_EQ(hive().equipmentUpdatedAt, kWinterNow);

    // An older winter's correction is logged but leaves today's set-up alone.
    const auto older = service().add(QStringLiteral("h1"), 2023, {});
    // Only the edit logs an event, not the plain add before it. Empty equipment is logged with no
    // payload.
    service().edit(
        older.id,
        {.outcome = WinterOutcome::weakened, .equipment = HiveEquipment{}, .equipmentEdited = true});
    events = equipmentEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].payloadJson, std::nullopt);
    EXPECT_EQ(hive().equipmentJson, twoDeeps().toJsonString());
    EXPECT_EQ(service().list(QStringLiteral("h1"))[1].outcome, WinterOutcome::weakened);

    // Every count at zero clears the hive's equipment when the winter is the newest.
    const auto newest = service().list(QStringLiteral("h1"))[0];
    service().edit(newest.id, {.equipment = HiveEquipment{}, .equipmentEdited = true});
    EXPECT_EQ(hive().equipmentJson, std::nullopt);
}

TEST_F(WinterConfigServiceTest, DeletingLeavesATombstoneAndKeepsTheEvents) {
    const auto saved =
        service().add(QStringLiteral("h1"), 2025, {.equipment = twoDeeps(), .equipmentEdited = true});
    // The first removal succeeds and the second returns false, as the record is gone by then. The
    // tombstone is found by table name and row id.
    EXPECT_TRUE(service().remove(saved.id));
    EXPECT_TRUE(service().list(QStringLiteral("h1")).empty());
    EXPECT_EQ(equipmentEvents().size(), 1u);
    EXPECT_TRUE(db().deletedRows().selectOne(QStringLiteral("\"entity_table\" = ? AND \"row_id\" = ?"),
                                             {QStringLiteral("hive_winter_configs"), saved.id}));
    EXPECT_FALSE(service().remove(saved.id));
}

TEST_F(WinterConfigServiceTest, AFailedEventWriteLeavesNoRecordAndTheHiveUnchanged) {
    // ABORT undoes only the failing insert and leaves an open transaction open, so the service
    // itself has to roll back what it wrote before. The trigger is temporary and ends with its
    // connection.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse_event BEFORE INSERT ON hive_events BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    const Hive before = hive();
    EXPECT_ANY_THROW(
        service().add(QStringLiteral("h1"), 2025, {.equipment = twoDeeps(), .equipmentEdited = true}));
    EXPECT_TRUE(service().list(QStringLiteral("h1")).empty());
    EXPECT_EQ(hive(), before);
}

TEST_F(WinterConfigServiceTest, ARangeTakesItsStartAndNotItsEnd) {
    // Ids share the fixture's counter and stay unique. Dry sugar in pounds enters the sum one for
    // one.
    const auto fed = [this](const QDateTime& at, double lb) {
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("f-%1").arg(++ids),
                                                     .hiveId = QStringLiteral("h1"),
                                                     .eventType = HiveEventType::fed,
                                                     .occurredAt = at,
                                                     .value = lb,
                                                     .feedType = FeedType::drySugar,
                                                     .feedUnit = FeedUnit::pound});
    };
    const QDateTime start = propertyDateTime({2026, 3, 1}, QTime(0, 0));
    const QDateTime end = propertyDateTime({2026, 3, 4}, QTime(0, 0));
    // The weights 1, 2, 4 and 8 make each sum name its feedings: 3 means the first two, with the
    // one at `end` left out.
    fed(start, 1);
    fed(propertyDateTime({2026, 3, 3}, QTime(23, 59)), 2);
    fed(end, 4);
    fed(start.addSecs(-1), 8);
    FeedingRollupService rollups(db());
    EXPECT_DOUBLE_EQ(rollups.forHiveRange(QStringLiteral("h1"), start, end).sugarEquivalentLb, 3);
    // A northern winter 2025 spans all four feedings. The southern one ends before 1 March 2026,
    // so it holds just the 8 lb given a second earlier.
    EXPECT_DOUBLE_EQ(rollups.forHiveWinter(QStringLiteral("h1"), 2025, 45).sugarEquivalentLb, 15);
    EXPECT_DOUBLE_EQ(rollups.forHiveWinter(QStringLiteral("h1"), 2025, -33).sugarEquivalentLb, 8);
    const auto history = rollups.winterHistory(QStringLiteral("h1"), -33);
    // In the south the feedings fall into two winters, 2025 with 8 lb and 2026 with 7, and the
    // newer is listed first.
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].winterStartYear, 2026);
}

} // namespace
} // namespace vd
