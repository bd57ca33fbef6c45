/*
 * Exercises the database's system tables through real inserts, deletes and reads: which columns
 * fill themselves in, which omissions are refused, how upserts treat an existing key and what a
 * delete does to rows that refer to the deleted one. The last two tests cover copyWith, once on a
 * stored row and once on a bare set of values. Rows that refer to others need their parents first,
 * so several tests begin with addProfileAndPlace and then build on the ids "u" and "p".
 */
#include "data/db/garden_database.h"
#include "data/tables/all_tables.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace vd;
using vd::test::TempDatabase;

namespace {

// GoogleTest constructs a new fixture object for each test, so every test has its own TempDatabase
// member and short ids such as "u", "e" or "f" can be reused from one test to the next.
class SystemTables : public ::testing::Test {
protected:
    GardenDatabase& db() { return m_temp.db(); }
    // A profile "u" with one place "p".
    void addProfileAndPlace() {
        // The profile goes in before the place because the place carries its id as userProfileId.
        // Only the ids are given, which leaves the remaining columns to their defaults.
        db().userProfile().insert({.id = QString("u")});
        db().properties().insert({.id = QString("p"), .userProfileId = QString("u")});
    }
    // secsTo is signed, so the absolute value accepts a stamp on either side of the present. A row
    // stamped 3 seconds ago passes, one stamped 10 seconds ago does not. The slack covers the time
    // between the insert and the check.
    static bool isNow(const QDateTime& t) { return std::llabs(t.secsTo(QDateTime::currentDateTime())) <= 5; }
    // A fixed moment with no fraction of a second, so it can be compared exactly after being
    // stored and read back, whatever the clock says during the run.
    const QDateTime when{QDate(2025, 4, 10), QTime(7, 30)};

private:
    TempDatabase m_temp;
};

} // namespace

TEST_F(SystemTables, NewProfileAndPlaceTakeTheirDefaults) {
    addProfileAndPlace();
    // Reading the row back shows what the database holds, not merely what the insert was given.
    const auto profile = db().userProfile().all().at(0);
    EXPECT_EQ(profile.fertilizerStyle, FertilizerStyle::organic);
    EXPECT_EQ(profile.defaultEggLogMode, EggLogMode::perFlock);
    EXPECT_EQ(profile.notificationDefaultTime, "08:00");
    EXPECT_EQ(profile.units, Units::imperial);
    EXPECT_EQ(profile.weekStart, WeekStart::sunday);
    EXPECT_EQ(profile.kind, PropertyKind::garden);
    // The two lists are matched by position, so a threshold added or moved on one side needs the
    // same change on the other. For instance, hiveInspectionStaleDays is fourth and pairs with 14.
    EXPECT_EQ((std::vector<std::int64_t>{profile.hiveVarroaAlertThreshold, profile.hiveBroodPatternAlertMin,
                                         profile.hiveTemperamentAlertMax, profile.hiveInspectionStaleDays,
                                         profile.hiveTraitMinSamples, profile.hiveMiteFallbackLeadWeeks}),
              (std::vector<std::int64_t>{3, 2, 4, 14, 6, 8}));
    // One flag that defaults to true is enough to fail this, and the failure message will not say
    // which.
    EXPECT_FALSE(profile.hiveGeneticsHeritabilityWeighted || profile.hasBees || profile.hasChickens ||
                 profile.hasOtherAnimals || profile.showHijriDates);
    EXPECT_EQ(profile.apiKeysJson, "{}");
    EXPECT_TRUE(isNow(profile.createdAt) && isNow(profile.updatedAt));
    // Optional columns without a default come back as nullopt, not as an empty string or zero.
    EXPECT_EQ(profile.displayName, std::nullopt);
    EXPECT_EQ(profile.latitude, std::nullopt);

    const auto place = db().properties().all().at(0);
    EXPECT_EQ(place.name, "My Garden");
    EXPECT_EQ(place.kind, PropertyKind::garden);
    EXPECT_EQ(place.status, PropertyStatus::active);
    EXPECT_EQ(place.irrigationRunsPerDay, 1);
    EXPECT_FALSE(place.soilDefaultsSeeded);
    EXPECT_EQ(place.soilPhBand, std::nullopt);
    EXPECT_EQ(place.soilCalcareous, std::nullopt);
    // An unset optional must still be written as a key holding null. Checking contains first keeps
    // a dropped key from being mistaken for a null value.
    EXPECT_TRUE(place.toJson().contains("soilPhBand") && place.toJson()["soilPhBand"].is_null());
    EXPECT_EQ(place.toJson()["status"], "active");
}

TEST_F(SystemTables, NewRowsOfTheOtherTablesTakeTheirDefaults) {
    addProfileAndPlace();
    db().reminders().insert({.id = QString("r"), .title = QString("Water"), .scheduledFor = when});
    const auto reminder = db().reminders().all().at(0);
    EXPECT_EQ(reminder.status, ReminderStatus::pending);
    // Both stamps come from the same insert, so they must agree exactly and not just fall within
    // the window isNow allows.
    EXPECT_EQ(reminder.createdAt, reminder.updatedAt);
    EXPECT_EQ(reminder.scheduledFor, when);
    // A reminder can stand alone, without belonging to a place.
    EXPECT_EQ(reminder.propertyId, std::nullopt);

    db().ruleTemplates().insert({.id = QString("t"),
                                 .name = QString("Egg log reminder"),
                                 .kind = RuleKind::productionDue,
                                 .appliesTo = RuleAppliesTo::flock,
                                 .triggerDefinitionJson = QString("{\"kind\":\"interval\"}")});
    const auto rule = db().ruleTemplates().all().at(0);
    EXPECT_EQ(rule.defaultTime, "08:00");
    EXPECT_TRUE(rule.isEnabled);
    EXPECT_EQ(rule.source, SourceKind::preset);
    // Unlike defaultTime, the lead time has no default, so a rule that omits it stays
    // distinguishable from one that sets zero days.
    EXPECT_EQ(rule.leadTimeDays, std::nullopt);
    EXPECT_TRUE(isNow(rule.createdAt) && isNow(rule.updatedAt));
    EXPECT_EQ(rule.toJson()["appliesTo"], "flock");

    db().recommendationPrefs().insert({.domain = QString("plants")});
    EXPECT_EQ(db().recommendationPrefs().all().at(0).prefsJson, "{}");

    // The profile "u" must already exist here. The category is given explicitly because, unlike
    // status, it has no default to fall back on.
    db().equipment().insert({.id = QString("e"),
                             .userProfileId = QString("u"),
                             .name = QString("Pump"),
                             .category = EquipmentCategory::irrigationPump});
    EXPECT_EQ(db().equipment().all().at(0).status, EquipmentStatus::active);

    db().expansionScenarios().insert(
        {.id = QString("x"), .name = QString("Hens"), .oneTimeCost = 250.0, .currencyCode = QString("USD")});
    const auto scenario = db().expansionScenarios().all().at(0);
    EXPECT_EQ(scenario.startedAt, std::nullopt);
    EXPECT_EQ(scenario.savingsRevisedAt, std::nullopt);
    EXPECT_EQ(scenario.savingsAccruedBeforeRevision, std::nullopt);
    EXPECT_EQ(scenario.domainHint, std::nullopt);

    db().financeEntries().insert({.id = QString("f"),
                                  .entryType = FinanceEntryType::expense,
                                  .amount = 12.0,
                                  .currencyCode = QString("USD"),
                                  .occurredAt = when,
                                  .category = FinanceCategory::feed});
    const auto entry = db().financeEntries().all().at(0);
    EXPECT_EQ(entry.quantity, std::nullopt);
    EXPECT_EQ(entry.unitPrice, std::nullopt);
    EXPECT_EQ(entry.domainTag, std::nullopt);

    // This must follow the insert of equipment "e", since a service log is refused when its
    // equipment does not exist.
    db().equipmentServiceLogs().insert({.id = QString("s"),
                                        .equipmentId = QString("e"),
                                        .occurredAt = when,
                                        .description = QString("New seal")});
    EXPECT_EQ(db().equipmentServiceLogs().all().at(0).cost, std::nullopt);
    // Counts the top-level JSON keys, so adding or removing a serialised field on the service log
    // changes this number.
    EXPECT_EQ(db().equipmentServiceLogs().all().at(0).toJson().size(), 7u);
}

TEST_F(SystemTables, MissingEnumPassesTheCheckButTheDatabaseRefusesIt) {
    addProfileAndPlace();
    // Everything except entryType is supplied, so the refusal can only concern that column. The
    // exception type matters: SqliteError shows that the insert got as far as the database,
    // whereas copyWith reports a bad value with InvalidDataException.
    EXPECT_THROW(db().financeEntries().insert({.id = QString("f"),
                                               .amount = 1.0,
                                               .currencyCode = QString("USD"),
                                               .occurredAt = when,
                                               .category = FinanceCategory::feed}),
                 SqliteError);
    // Here category is the omitted enum. The profile "u" exists, so a missing parent cannot be the
    // cause of the error.
    EXPECT_THROW(db().equipment().insert(
                     {.id = QString("e"), .userProfileId = QString("u"), .name = QString("Mower")}),
                 SqliteError);
    // Counts cannot be negative, so a sum of zero means both tables are empty and neither failed
    // insert left a row behind.
    EXPECT_EQ(db().financeEntries().count() + db().equipment().count(), 0);
}

TEST_F(SystemTables, UpsertsKeepOneRowPerKey) {
    const QDateTime first(QDate(2025, 1, 1), QTime(8, 0)), second(QDate(2025, 2, 1), QTime(8, 0));
    db().kvCache().insertOnConflictUpdate({.key = QString("k"), .value = QString("1"), .updatedAt = first});
    db().kvCache().insertOnConflictUpdate({.key = QString("k"), .value = QString("2"), .updatedAt = second});
    // ASSERT stops the test here if the count is wrong, which protects the [0] accesses below from
    // an empty result.
    ASSERT_EQ(db().kvCache().count(), 1);
    EXPECT_EQ(db().kvCache().all()[0].value, "2");
    EXPECT_EQ(db().kvCache().all()[0].updatedAt, second);

    db().reminderSuppressions().insertOnConflictUpdate(
        {.dedupeKey = QString("d"), .suppressedAt = first, .reason = QString("Water peas")});
    db().reminderSuppressions().insertOnConflictUpdate(
        {.dedupeKey = QString("d"), .suppressedAt = second, .reason = QString("muted by engine")});
    ASSERT_EQ(db().reminderSuppressions().count(), 1);
    EXPECT_EQ(db().reminderSuppressions().all()[0].reason, QString("muted by engine"));
    EXPECT_EQ(db().reminderSuppressions().all()[0].suppressedAt, second);

    // Pairing twice keeps the first paired_at.
    db().syncPeers().insertOnConflictUpdate(
        {.deviceId = QString("peer"), .deviceLabel = QString("A"), .lastSyncedAt = first});
    // Writing 1000 directly gives paired_at a value that no current-time default could produce. If
    // the second upsert touched the column, the check for 1000 seconds since the epoch would fail;
    // with two clock-based stamps taken moments apart, the change could go unnoticed.
    db().execute("UPDATE sync_peers SET paired_at = 1000");
    db().syncPeers().insertOnConflictUpdate(
        {.deviceId = QString("peer"), .deviceLabel = QString("B"), .lastSyncedAt = second});
    const auto peer = db().syncPeers().all().at(0);
    EXPECT_EQ(peer.pairedAt.toSecsSinceEpoch(), 1000);
    // The columns that were supplied do change on conflict: the label goes from A to B and the
    // sync time moves to the second date.
    EXPECT_EQ(peer.deviceLabel, QString("B"));
    EXPECT_EQ(peer.lastSyncedAt, second);
}

TEST_F(SystemTables, ReferencesCascadeOrClearAsDeclared) {
    addProfileAndPlace();
    db().ruleTemplates().insert({.id = QString("t"),
                                 .name = QString("Rule"),
                                 .kind = RuleKind::interval,
                                 .appliesTo = RuleAppliesTo::property,
                                 .triggerDefinitionJson = QString("{}")});
    // The two reminders have separate links, r1 to the rule and r2 to the place, so each delete
    // below affects a different row.
    db().reminders().insert(
        {.id = QString("r1"), .ruleTemplateId = QString("t"), .title = QString("A"), .scheduledFor = when});
    db().reminders().insert(
        {.id = QString("r2"), .propertyId = QString("p"), .title = QString("B"), .scheduledFor = when});
    // The entry names equipment "e" before that row exists, and the insert still succeeds.
    // relatedEntityType and relatedEntityId form a loose pair that the database does not check,
    // while propertyId is a real reference.
    db().financeEntries().insert({.id = QString("f"),
                                  .entryType = FinanceEntryType::expense,
                                  .amount = 5.0,
                                  .currencyCode = QString("USD"),
                                  .occurredAt = when,
                                  .category = FinanceCategory::equipment,
                                  .relatedEntityType = EntityType::equipment,
                                  .relatedEntityId = QString("e"),
                                  .propertyId = QString("p")});
    db().equipment().insert({.id = QString("e"),
                             .userProfileId = QString("u"),
                             .name = QString("Pump"),
                             .category = EquipmentCategory::irrigationPump,
                             .propertyId = QString("p")});
    db().equipmentServiceLogs().insert({.id = QString("s"),
                                        .equipmentId = QString("e"),
                                        .occurredAt = when,
                                        .description = QString("Seal")});

    // Deleting a rule clears the link on its reminders and keeps the rows, so the count stays at
    // 2.
    db().ruleTemplates().deleteWhere("id = ?", {QString("t")});
    EXPECT_EQ(db().reminders().count(), 2);
    EXPECT_EQ(db().reminders().selectOne("id = 'r1'")->ruleTemplateId, std::nullopt);

    // Deleting the place has two effects. Reminder r2 is removed with it, leaving only r1, while
    // the finance entry and the equipment survive with propertyId cleared.
    db().properties().deleteWhere("id = ?", {QString("p")});
    EXPECT_EQ(db().reminders().count(), 1) << "a place's reminders go with it";
    EXPECT_EQ(db().financeEntries().all().at(0).propertyId, std::nullopt);
    EXPECT_EQ(db().equipment().all().at(0).propertyId, std::nullopt);

    // The service log goes with its equipment, but the finance entry keeps its type and id even
    // though they now point to a deleted row. Code that follows this pair must expect to find
    // nothing.
    db().equipment().deleteWhere("id = ?", {QString("e")});
    EXPECT_EQ(db().equipmentServiceLogs().count(), 0);
    const auto entry = db().financeEntries().all().at(0);
    EXPECT_EQ(entry.relatedEntityType, EntityType::equipment);
    EXPECT_EQ(entry.relatedEntityId, QString("e"));

    EXPECT_THROW(db().equipmentServiceLogs().insert({.id = QString("s2"),
                                                     .equipmentId = QString("missing"),
                                                     .occurredAt = when,
                                                     .description = QString("x")}),
                 SqliteError);

    // A new item is needed because "e" is already gone; without it, the equipment count would be
    // zero before the profile is deleted.
    db().equipment().insert({.id = QString("e2"),
                             .userProfileId = QString("u"),
                             .name = QString("Milker"),
                             .category = EquipmentCategory::milker});
    db().userProfile().deleteWhere("id = ?", {QString("u")});
    EXPECT_EQ(db().equipment().count(), 0);
    EXPECT_EQ(db().properties().count(), 0);
}

TEST_F(SystemTables, JournalPhotoPairsFollowBothEnds) {
    // The id also builds both paths: "ph1" gives photos/ph1.jpg and photos/ph1_thumb.jpg. No
    // planting "pl" is ever inserted, so a photo's target is not enforced by the database either.
    const auto addPhoto = [&](const char* id) {
        db().photos().insert({.id = QString(id),
                              .targetType = EntityType::planting,
                              .targetId = QString("pl"),
                              .filePath = QString("photos/%1.jpg").arg(id),
                              .thumbnailPath = QString("photos/%1_thumb.jpg").arg(id)});
    };
    addPhoto("ph1");
    addPhoto("ph2");
    db().journalEntries().insert({.id = QString("j"),
                                  .entryDate = when,
                                  .body = QString("Note"),
                                  .linkedEntityType = QString("notAnEntityType")});
    db().journalPhotos().insert({.entryId = QString("j"), .photoId = QString("ph1")});
    db().journalPhotos().insert({.entryId = QString("j"), .photoId = QString("ph2")});
    // The pair j and ph1 is already stored, so a photo can be attached to the same entry only
    // once.
    EXPECT_THROW(db().journalPhotos().insert({.entryId = QString("j"), .photoId = QString("ph1")}),
                 SqliteError);
    // The photo exists and the entry does not, which pins the refusal on the entry side of the
    // pair.
    EXPECT_THROW(db().journalPhotos().insert({.entryId = QString("nope"), .photoId = QString("ph1")}),
                 SqliteError);
    // The journal keeps its linked type as free text, unlike the EntityType used by photos, so an
    // unknown name is stored and returned unchanged.
    EXPECT_EQ(db().journalEntries().all().at(0).linkedEntityType, QString("notAnEntityType"));

    // Deleting ph1 removes only its pair, leaving j with ph2. Deleting the entry then removes that
    // last pair, while the photo ph2 itself remains.
    db().photos().deleteWhere("id = ?", {QString("ph1")});
    EXPECT_EQ(db().journalPhotos().count(), 1);
    EXPECT_EQ(db().journalEntries().count(), 1);
    db().journalEntries().deleteWhere("id = ?", {QString("j")});
    EXPECT_EQ(db().journalPhotos().count(), 0);
    EXPECT_EQ(db().photos().count(), 1);
}

TEST_F(SystemTables, ProfileCopyWithReplacesClearsOrKeeps) {
    db().userProfile().insert({.id = QString("u"), .displayName = QString("Ana"), .latitude = 40.5});
    const auto profile = db().userProfile().all().at(0);
    // Covers the three outcomes at once: nullopt clears displayName, a value replaces units and
    // hasBees, and fields not mentioned, such as latitude at 40.5, carry over.
    const auto changed =
        copyWith(profile, {.displayName = std::nullopt, .units = Units::metric, .hasBees = true});
    EXPECT_EQ(changed.displayName, std::nullopt);
    EXPECT_EQ(changed.units, Units::metric);
    EXPECT_TRUE(changed.hasBees);
    EXPECT_EQ(changed.latitude, 40.5);
    EXPECT_EQ(changed.id, "u");
    EXPECT_EQ(copyWith(profile, {}), profile);
    // units cannot be null in a full profile, so an explicit null is refused by copyWith itself,
    // before any write to the database.
    EXPECT_THROW(copyWith(profile, {.units = decltype(UserProfileCompanion::units)::sqlNull()}),
                 InvalidDataException);
}

TEST_F(SystemTables, FinanceValueSetCopyWith) {
    // This overload takes a partial set of values instead of a complete row, so the result may be
    // partial too.
    const FinanceEntriesCompanion values{.id = QString("f"), .amount = 2.0, .domainTag = FinanceDomain::bees};
    const auto changed =
        copyWith(values, {.amount = 3.0, .domainTag = std::nullopt, .propertyId = QString("p")});
    EXPECT_EQ(changed.id, values.id);
    EXPECT_EQ(changed.amount.value(), 3.0);
    EXPECT_EQ(changed.propertyId.value(), QString("p"));
    // Null and absent are separate states: domainTag was explicitly set to null, whereas
    // currencyCode was given in neither set and so stays absent.
    EXPECT_TRUE(changed.domainTag.isNull());
    EXPECT_FALSE(changed.currencyCode.present());
}
