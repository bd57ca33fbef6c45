#include "data/services/sync/sync_service.h"

#include "data/repositories/device_identity_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/sync/sync_exception.h"
#include "data/services/sync/sync_issue_log.h"
#include "support/change_recorder.h"
#include "support/fresh_notification_service.h"
#include "sync_devices_fixture.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::SyncJson;

class SyncApplyTest : public test::SyncDevicesTest {
protected:
    void SetUp() override {
        SyncDevicesTest::SetUp();
        actAs(Device::b);
    }
    SqlValue scalarOf(const QString& sql) { return scalarIn(b(), sql); }
    SyncApplyReport applyHere(const SyncDelta& delta) { return apply(Device::b, delta); }
    SyncApplyReport applyRows(const QString& table, std::vector<SyncJson> rows) {
        return applyHere(peerDelta(table, std::move(rows)));
    }
    void addCrop(const QString& id, const QString& name, const SqlValue& updatedAt) {
        insertRow(b(), QStringLiteral("crops"),
                  SyncJson{{"id", id.toStdString()},
                           {"name", name.toStdString()},
                           {"updated_at", sqlValueToJson(updatedAt)}});
    }
    static SyncJson crop(const QString& id, const QString& name, const SyncJson& updatedAt) {
        return SyncJson{{"id", id.toStdString()}, {"name", name.toStdString()}, {"updated_at", updatedAt}};
    }
    QString cropName(const QString& id) {
        const auto row = rowById(b(), QStringLiteral("crops"), id);
        return row ? QString::fromStdString((*row)["name"].get<std::string>()) : QStringLiteral("<gone>");
    }
    void deleteHere(const QString& table, const QString& id, std::int64_t when) {
        setNow(when);
        ASSERT_TRUE(TombstoneRepository(b()).deleteAndRecord(table, id));
        setNow(kNow);
    }
    static SyncTombstone tombstone(const QString& table, const QString& id, const QDateTime& when) {
        return SyncTombstone{table, id, when, QStringLiteral("peer-device"), std::nullopt};
    }
};

TEST_F(SyncApplyTest, TheLaterStampWinsAndATieGoesToTheGreaterValues) {
    struct Case {
        const char* what;
        SqlValue localStamp;
        SyncJson incomingStamp;
        const char* localName;
        const char* incomingName;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"newer incoming", std::int64_t{kNow - 100}, kNow - 50, "Apple", "Pear", "Pear"},
        {"older incoming", std::int64_t{kNow - 100}, kNow - 150, "Apple", "Pear", "Apple"},
        {"tie, incoming greater", std::int64_t{kNow - 100}, kNow - 100, "Apple", "Pear", "Pear"},
        {"tie, local greater", std::int64_t{kNow - 100}, kNow - 100, "Pear", "Apple", "Pear"},
        {"no incoming stamp over a stamped row", std::int64_t{kNow - 100}, nullptr, "Apple", "Pear", "Apple"},
        {"from the year 2999", std::int64_t{kNow - 100}, 32'503'680'000LL, "Apple", "Pear", "Pear"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const QString id = QStringLiteral("crop-%1").arg(i);
        addCrop(id, QString::fromUtf8(c.localName), c.localStamp);
        EXPECT_TRUE(
            applyRows(QStringLiteral("crops"), {crop(id, QString::fromUtf8(c.incomingName), c.incomingStamp)})
                .failures.empty());
        EXPECT_EQ(cropName(id), QString::fromUtf8(c.expected)) << c.what;
    }
    // The far-future stamp was taken as now, so a later local edit still wins.
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT updated_at FROM crops WHERE id = 'crop-5'")),
              SqlValue{std::int64_t{kNow}});
}

TEST_F(SyncApplyTest, BothSidesOfATieEndEqual) {
    const SyncJson apple = crop(QStringLiteral("c"), QStringLiteral("Apple"), kNow - 100);
    const SyncJson pear = crop(QStringLiteral("c"), QStringLiteral("Pear"), kNow - 100);
    insertRow(a(), QStringLiteral("crops"), apple);
    insertRow(b(), QStringLiteral("crops"), pear);
    const SyncDelta fromA = collect(Device::a).delta;
    const SyncDelta fromB = collect(Device::b).delta;
    apply(Device::b, fromA);
    apply(Device::a, fromB);
    EXPECT_EQ(rowById(a(), QStringLiteral("crops"), QStringLiteral("c")),
              rowById(b(), QStringLiteral("crops"), QStringLiteral("c")));
    EXPECT_EQ(cropName(QStringLiteral("c")), QStringLiteral("Pear"));
}

TEST_F(SyncApplyTest, ADoneReminderBeatsAnOpenOneWhateverTheTimes) {
    struct Case {
        const char* localStatus;
        std::int64_t localStamp;
        const char* incomingStatus;
        std::int64_t incomingStamp;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"completed", kNow - 100, "pending", kNow, "completed"},
        {"pending", kNow, "dismissed", kNow - 100, "dismissed"},
        {"dismissed", kNow - 100, "completed", kNow, "completed"},
        {"pending", kNow - 100, "snoozed", kNow, "snoozed"},
        {"snoozed", kNow, "pending", kNow - 100, "snoozed"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const std::string id = "rem-" + std::to_string(i);
        const auto reminder = [&](const char* status, std::int64_t stamp) {
            return SyncJson{{"id", id},
                            {"title", "Water"},
                            {"scheduled_for", kNow},
                            {"status", status},
                            {"updated_at", stamp}};
        };
        insertRow(b(), QStringLiteral("reminders"), reminder(c.localStatus, c.localStamp));
        applyRows(QStringLiteral("reminders"), {reminder(c.incomingStatus, c.incomingStamp)});
        EXPECT_EQ((*rowById(b(), QStringLiteral("reminders"), QString::fromStdString(id)))["status"],
                  c.expected)
            << c.localStatus << " against " << c.incomingStatus;
    }
}

TEST_F(SyncApplyTest, ADeletionWinsItsOwnSecondAndLosesToALaterChange) {
    // Incoming rows against a deletion made here at T.
    const std::int64_t t = kNow - 1000;
    addCrop(QStringLiteral("same"), QStringLiteral("x"), std::int64_t{t - 10});
    addCrop(QStringLiteral("later"), QStringLiteral("x"), std::int64_t{t - 10});
    deleteHere(QStringLiteral("crops"), QStringLiteral("same"), t);
    deleteHere(QStringLiteral("crops"), QStringLiteral("later"), t);
    applyRows(QStringLiteral("crops"), {crop(QStringLiteral("same"), QStringLiteral("back"), t),
                                        crop(QStringLiteral("later"), QStringLiteral("back"), t + 1)});
    EXPECT_EQ(cropName(QStringLiteral("same")), QStringLiteral("<gone>"));
    EXPECT_EQ(cropName(QStringLiteral("later")), QStringLiteral("back"));

    // A peer's deletion at T against rows changed here at T and at T + 1.
    addCrop(QStringLiteral("edited-same"), QStringLiteral("x"), std::int64_t{t});
    addCrop(QStringLiteral("edited-later"), QStringLiteral("x"), std::int64_t{t + 1});
    SyncDelta delta = peerDelta(QStringLiteral("crops"), {});
    delta.tombstones = {tombstone(QStringLiteral("crops"), QStringLiteral("edited-same"), at(t)),
                        tombstone(QStringLiteral("crops"), QStringLiteral("edited-later"), at(t))};
    applyHere(delta);
    EXPECT_EQ(cropName(QStringLiteral("edited-same")), QStringLiteral("<gone>"));
    EXPECT_EQ(cropName(QStringLiteral("edited-later")), QStringLiteral("x"));
    // Every tombstone is kept to pass on, payload or not.
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT COUNT(*) FROM deleted_rows WHERE row_id LIKE 'edited-%'")),
              SqlValue{std::int64_t{2}});

    // A tombstone dated far ahead (a wrong clock, or a peer's trick) is refused: it would delete
    // whatever it names however recently it changed. It is reported, not kept.
    addCrop(QStringLiteral("future"), QStringLiteral("x"), std::int64_t{kNow - 10});
    delta.tombstones = {tombstone(QStringLiteral("crops"), QStringLiteral("future"),
                                  QDateTime(QDate(9999, 1, 1), QTime(0, 0)))};
    EXPECT_EQ(SyncService(b()).rowsDeletedBy(delta), (std::map<QString, int>{}));
    const SyncApplyReport report = applyHere(delta);
    EXPECT_EQ(cropName(QStringLiteral("future")), QStringLiteral("x"));
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT COUNT(*) FROM deleted_rows WHERE row_id = 'future'")),
              SqlValue{std::int64_t{0}});
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].rowId, QStringLiteral("future"));
    // Within the allowed slack it is a deletion like any other.
    delta.tombstones = {tombstone(QStringLiteral("crops"), QStringLiteral("future"), at(kNow + 60))};
    applyHere(delta);
    EXPECT_EQ(cropName(QStringLiteral("future")), QStringLiteral("<gone>"));
}

// What a pairing's deletions would remove here, as its consent names it: only rows that are here
// and not changed after the deletion, never a row of this device's own deletions.
TEST_F(SyncApplyTest, TheRowsATombstoneWouldDeleteAreCountedTableByTable) {
    addCrop(QStringLiteral("old"), QStringLiteral("x"), std::int64_t{kNow - 100});
    addCrop(QStringLiteral("edited"), QStringLiteral("x"), std::int64_t{kNow - 10});
    addVarietyAndPlanting(b(), QStringLiteral("p1"));
    SyncDelta delta = peerDelta(QStringLiteral("crops"), {});
    delta.tombstones = {
        tombstone(QStringLiteral("crops"), QStringLiteral("old"), at(kNow - 50)),
        tombstone(QStringLiteral("crops"), QStringLiteral("edited"), at(kNow - 50)),
        tombstone(QStringLiteral("crops"), QStringLiteral("absent"), at(kNow - 50)),
        tombstone(QStringLiteral("plantings"), QStringLiteral("p1"), at(kNow - 50)),
        tombstone(QStringLiteral("sync_peers"), QStringLiteral("x"), at(kNow - 50)),
        SyncTombstone{QStringLiteral("crops"), QStringLiteral("old"), at(kNow - 50),
                      DeviceIdentityRepository(b()).currentId(), std::nullopt},
    };
    EXPECT_EQ(SyncService(b()).rowsDeletedBy(delta),
              (std::map<QString, int>{{QStringLiteral("crops"), 1}, {QStringLiteral("plantings"), 1}}));
    applyHere(delta);
    EXPECT_EQ(cropName(QStringLiteral("old")), QStringLiteral("<gone>"));
    EXPECT_EQ(cropName(QStringLiteral("edited")), QStringLiteral("x"));
    EXPECT_FALSE(rowById(b(), QStringLiteral("plantings"), QStringLiteral("p1")));
}

TEST_F(SyncApplyTest, TablesWithoutAStampKeepDeletionsAndAgreeOnDifferences) {
    const auto log = [](const char* id, const char* notes) {
        return SyncJson{{"id", id}, {"ran_at", kNow - 50}, {"notes", notes}, {"created_at", kNow - 50}};
    };
    insertRow(b(), QStringLiteral("irrigation_logs"), log("deleted", "x"));
    deleteHere(QStringLiteral("irrigation_logs"), QStringLiteral("deleted"), kNow - 10);
    insertRow(b(), QStringLiteral("irrigation_logs"), log("kept", "b"));
    insertRow(b(), QStringLiteral("irrigation_logs"), log("taken", "b"));
    applyRows(QStringLiteral("irrigation_logs"),
              {log("deleted", "back"), log("kept", "a"), log("taken", "c")});
    EXPECT_FALSE(rowById(b(), QStringLiteral("irrigation_logs"), QStringLiteral("deleted")));
    EXPECT_EQ((*rowById(b(), QStringLiteral("irrigation_logs"), QStringLiteral("kept")))["notes"], "b");
    EXPECT_EQ((*rowById(b(), QStringLiteral("irrigation_logs"), QStringLiteral("taken")))["notes"], "c");
}

TEST_F(SyncApplyTest, LinkTablesAndNaturalKeysMergeInsteadOfFailing) {
    addVarietyAndPlanting(b(), QStringLiteral("p1"));
    addVarietyAndPlanting(a(), QStringLiteral("p1"));
    addPlace(b());
    insertRow(b(), QStringLiteral("zones"), SyncJson{{"id", "z1"}, {"name", "Bed"}, {"property_id", "prop"}});
    insertRow(b(), QStringLiteral("planting_zones"), SyncJson{{"planting_id", "p1"}, {"zone_id", "z1"}});
    insertRow(
        b(), QStringLiteral("planting_rows"),
        SyncJson{{"planting_id", "p1"}, {"row_label", "A,1"}, {"quantity", 4}, {"created_at", kNow - 10}});
    const SyncJson rating = {
        {"planting_id", "p1"}, {"year", 2024}, {"rating", "good"}, {"updated_at", kNow - 100}};
    SyncJson ratingB = rating;
    ratingB["id"] = "rating-b";
    insertRow(b(), QStringLiteral("planting_year_ratings"), ratingB);
    SyncJson ratingA = rating;
    ratingA["id"] = "rating-a";
    ratingA["rating"] = "thrived";
    insertRow(a(), QStringLiteral("planting_year_ratings"), ratingA);

    SyncDelta delta =
        peerDelta(QStringLiteral("planting_zones"), {SyncJson{{"planting_id", "p1"}, {"zone_id", "z1"}}});
    delta.tables[QStringLiteral("planting_rows")] = {
        SyncJson{{"planting_id", "p1"}, {"row_label", "A,1"}, {"quantity", 9}, {"created_at", kNow - 10}}};
    delta.tables[QStringLiteral("planting_year_ratings")] = {ratingA};
    EXPECT_TRUE(applyHere(delta).failures.empty());
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT COUNT(*) FROM planting_zones")), SqlValue{std::int64_t{1}});
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT quantity FROM planting_rows")), SqlValue{std::int64_t{9}});

    // Each side applies the other's rating for the same planting and year: both keep one, the same.
    apply(Device::a, peerDelta(QStringLiteral("planting_year_ratings"), {ratingB}));
    EXPECT_EQ(rowOf(a(), QStringLiteral("planting_year_ratings"), QStringLiteral("1"), {}),
              rowOf(b(), QStringLiteral("planting_year_ratings"), QStringLiteral("1"), {}));
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT COUNT(*) FROM planting_year_ratings")),
              SqlValue{std::int64_t{1}});

    // Merged by their own key columns.
    applyRows(QStringLiteral("recommendation_prefs"), {SyncJson{{"domain", "garden"}, {"updated_at", kNow}}});
    applyRows(QStringLiteral("reminder_suppressions"),
              {SyncJson{{"dedupe_key", "frost|z1"}, {"suppressed_at", kNow}}});
    applyRows(QStringLiteral("reminder_suppressions"),
              {SyncJson{{"dedupe_key", "frost|z1"}, {"suppressed_at", kNow + 5}}});
    EXPECT_TRUE(rowOf(b(), QStringLiteral("recommendation_prefs"), QStringLiteral("domain = 'garden'"), {}));
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT suppressed_at FROM reminder_suppressions")),
              SqlValue{std::int64_t{kNow + 5}});
}

TEST_F(SyncApplyTest, UnknownColumnsAreDroppedAndNamesAreNeverSpliced) {
    const auto report = applyRows(
        QStringLiteral("crops"),
        {SyncJson{{"id", "c1"}, {"name", "Bean"}, {"grown_on_mars", 1}, {"name\" = 'x', \"id", "evil"}},
         SyncJson{{"colour", "red"}}});
    EXPECT_TRUE(report.failures.empty());
    EXPECT_EQ(cropName(QStringLiteral("c1")), QStringLiteral("Bean"));

    SyncDelta delta =
        peerDelta(QStringLiteral("sqlite_master"), {SyncJson{{"type", "table"}, {"name", "x"}}});
    delta.tables[QStringLiteral("kv_cache")] = {SyncJson{{"key", "byok.activeAi"}, {"value", "evil"}}};
    delta.tables[QStringLiteral("sync_peers")] = {SyncJson{{"id", "intruder"}}};
    delta.tables[QStringLiteral("crops\"; DROP TABLE crops; --")] = {SyncJson{{"id", "c2"}}};
    delta.tombstones = {tombstone(QStringLiteral("sync_peers"), QStringLiteral("p"), at(kNow)),
                        tombstone(QStringLiteral("sqlite_master"), QStringLiteral("crops"), at(kNow)),
                        tombstone(QStringLiteral("kv_cache"), QStringLiteral("k"), at(kNow))};
    EXPECT_TRUE(applyHere(delta).failures.empty());
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT COUNT(*) FROM kv_cache WHERE key = 'byok.activeAi'")),
              SqlValue{std::int64_t{0}});
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT COUNT(*) FROM sync_peers")), SqlValue{std::int64_t{0}});
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT COUNT(*) FROM deleted_rows")), SqlValue{std::int64_t{0}});
    EXPECT_EQ(cropName(QStringLiteral("c1")), QStringLiteral("Bean"));
}

TEST_F(SyncApplyTest, ThePeersKeysAreNeverTakenIn) {
    insertRow(
        b(), QStringLiteral("user_profile"),
        SyncJson{{"id", "me"}, {"api_keys_json", "{\"plantnet\":\"mine\"}"}, {"updated_at", kNow - 100}});
    applyRows(
        QStringLiteral("user_profile"),
        {SyncJson{{"id", "me"}, {"api_keys_json", "{\"plantnet\":\"theirs\"}"}, {"updated_at", kNow}},
         SyncJson{{"id", "other"}, {"api_keys_json", "{\"plantnet\":\"theirs\"}"}, {"updated_at", kNow}}});
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT api_keys_json FROM user_profile WHERE id = 'me'")),
              SqlValue{QStringLiteral("{\"plantnet\":\"mine\"}")});
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT COUNT(*) FROM user_profile")), SqlValue{std::int64_t{1}});
}

// The profile is one row per installation: a peer's merges into it (the later edit winning), the
// rows naming the peer's profile are taken as this one's, and a peer cannot delete it.
TEST_F(SyncApplyTest, APeersProfileMergesIntoThisOneInsteadOfStandingBesideIt) {
    insertRow(b(), QStringLiteral("user_profile"),
              SyncJson{{"id", "mine"}, {"display_name", "Rev"}, {"updated_at", kNow - 100}});
    insertRow(
        b(), QStringLiteral("properties"),
        SyncJson{
            {"id", "home"}, {"user_profile_id", "mine"}, {"status", "active"}, {"updated_at", kNow - 100}});
    SyncDelta delta =
        peerDelta(QStringLiteral("user_profile"),
                  {SyncJson{{"id", "theirs"}, {"display_name", "PB"}, {"updated_at", kNow - 10}},
                   SyncJson{{"id", "third"}, {"display_name", "X"}, {"updated_at", kNow - 50}}});
    delta.tables[QStringLiteral("properties")] = {SyncJson{
        {"id", "away"}, {"user_profile_id", "theirs"}, {"status", "active"}, {"updated_at", kNow - 10}}};
    delta.tombstones = {tombstone(QStringLiteral("user_profile"), QStringLiteral("mine"), at(kNow))};
    EXPECT_EQ(SyncService(b()).rowsDeletedBy(delta), (std::map<QString, int>{}));
    const SyncApplyReport report = applyHere(delta);
    EXPECT_TRUE(report.failures.empty());
    const auto profiles = b().select(QStringLiteral("SELECT id, display_name FROM user_profile"));
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].text(QStringLiteral("id")), QStringLiteral("mine"));
    EXPECT_EQ(profiles[0].text(QStringLiteral("display_name")), QStringLiteral("PB")) << "the later edit";
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT user_profile_id FROM properties WHERE id = 'away'")),
              SqlValue{QStringLiteral("mine")});
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT COUNT(*) FROM properties")), SqlValue{std::int64_t{2}});
}

// An installation without a profile yet (a restore from another device) takes the peer's as is.
TEST_F(SyncApplyTest, AFirstProfileFromAPeerBecomesThisInstallationsOwn) {
    SyncDelta delta =
        peerDelta(QStringLiteral("user_profile"),
                  {SyncJson{{"id", "theirs"}, {"display_name", "PB"}, {"updated_at", kNow - 10}}});
    delta.tables[QStringLiteral("properties")] = {SyncJson{
        {"id", "away"}, {"user_profile_id", "theirs"}, {"status", "active"}, {"updated_at", kNow - 10}}};
    EXPECT_TRUE(applyHere(delta).failures.empty());
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT group_concat(id) FROM user_profile")),
              SqlValue{QStringLiteral("theirs")});
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT user_profile_id FROM properties WHERE id = 'away'")),
              SqlValue{QStringLiteral("theirs")});
}

TEST_F(SyncApplyTest, AnotherSchemaVersionIsRefusedWithNothingWritten) {
    SyncDelta delta =
        peerDelta(QStringLiteral("crops"), {crop(QStringLiteral("c1"), QStringLiteral("Bean"), kNow)});
    delta.schemaVersion = 140;
    try {
        applyHere(delta);
        FAIL() << "applied";
    } catch (const SyncException& error) {
        EXPECT_EQ(error.message(), QString::fromUtf8(SyncException::kNeedsUpdate));
    }
    EXPECT_EQ(cropName(QStringLiteral("c1")), QStringLiteral("<gone>"));

    // A delta from this very device writes nothing either.
    delta.schemaVersion = 141;
    delta.fromDeviceId = DeviceIdentityRepository(b()).currentId();
    EXPECT_TRUE(applyHere(delta).failures.empty());
    EXPECT_EQ(cropName(QStringLiteral("c1")), QStringLiteral("<gone>"));
}

TEST_F(SyncApplyTest, ARowWhoseParentNeitherSideHasIsLoggedAndTheRestCommits) {
    SyncDelta delta =
        peerDelta(QStringLiteral("crops"), {crop(QStringLiteral("c1"), QStringLiteral("Bean"), kNow)});
    delta.tables[QStringLiteral("plantings")] = {
        SyncJson{{"id", "orphan"},
                 {"variety_id", "nowhere"},
                 {"started_method", "directSow"},
                 {"started_date", kNow},
                 {"updated_at", kNow}},
        SyncJson{{"id", "broken"}, {"started_method", "directSow"}}, // no variety, no date: NOT NULL fails
    };
    const auto report = applyHere(delta);
    ASSERT_EQ(report.failures.size(), 2u);
    EXPECT_EQ(report.failures[0].table, QStringLiteral("plantings"));
    EXPECT_EQ(report.failures[0].rowId, QStringLiteral("broken"));
    EXPECT_EQ(report.failures[1].rowId, QStringLiteral("orphan"));
    EXPECT_TRUE(report.failures[1].error.contains(QStringLiteral("FOREIGN KEY")));
    EXPECT_EQ(cropName(QStringLiteral("c1")), QStringLiteral("Bean"));
    EXPECT_FALSE(rowById(b(), QStringLiteral("plantings"), QStringLiteral("orphan")));

    const auto logged = SyncIssueLog::recent();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[1].failure, report.failures[1]);

    const auto next =
        applyRows(QStringLiteral("crops"), {crop(QStringLiteral("c2"), QStringLiteral("Pea"), kNow)});
    EXPECT_TRUE(next.failures.empty());
    EXPECT_EQ(cropName(QStringLiteral("c2")), QStringLiteral("Pea"));
}

TEST_F(SyncApplyTest, ATombstoneThatWouldOrphanRowsKeptHereIsLeftOut) {
    addVarietyAndPlanting(b(), QStringLiteral("p1"));
    SyncDelta delta =
        peerDelta(QStringLiteral("crops"), {crop(QStringLiteral("c9"), QStringLiteral("Leek"), kNow)});
    delta.tombstones = {tombstone(QStringLiteral("varieties"), QStringLiteral("v-p1"), at(kNow))};
    const auto report = applyHere(delta);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].table, QStringLiteral("varieties"));
    EXPECT_TRUE(rowById(b(), QStringLiteral("varieties"), QStringLiteral("v-p1")));
    EXPECT_EQ(cropName(QStringLiteral("c9")), QStringLiteral("Leek"));
}

TEST_F(SyncApplyTest, DuplicateRemindersFromTwoDevicesCollapseAndTheirNotificationsGo) {
    test::FreshNotificationService notifications;
    const auto reminder = [](const char* id, std::int64_t createdAt) {
        return SyncJson{{"id", id},
                        {"title", "Check the hive"},
                        {"notes", "hive|h1"},
                        {"scheduled_for", kNow},
                        {"status", "pending"},
                        {"created_at", createdAt},
                        {"updated_at", createdAt}};
    };
    insertRow(b(), QStringLiteral("reminders"), reminder("mine", kNow - 100));
    applyRows(QStringLiteral("reminders"), {reminder("theirs", kNow - 50)});
    EXPECT_EQ((*rowById(b(), QStringLiteral("reminders"), QStringLiteral("mine")))["status"], "dismissed");
    EXPECT_EQ((*rowById(b(), QStringLiteral("reminders"), QStringLiteral("theirs")))["status"], "pending");
    EXPECT_EQ(platform.notifications->cancelled,
              std::vector<int>{NotificationService::idFor(QStringLiteral("mine"))});
}

TEST_F(SyncApplyTest, ARepeatedDeltaChangesNoTable) {
    addVarietyAndPlanting(b(), QStringLiteral("p1"));
    SyncDelta delta =
        peerDelta(QStringLiteral("crops"), {crop(QStringLiteral("c1"), QStringLiteral("Bean"), kNow)});
    delta.tables[QStringLiteral("irrigation_logs")] = {
        SyncJson{{"id", "l1"}, {"ran_at", kNow}, {"created_at", kNow}}};
    delta.tables[QStringLiteral("planting_zones")] = {SyncJson{{"planting_id", "p1"}, {"zone_id", "z1"}}};
    delta.tables[QStringLiteral("zones")] = {
        SyncJson{{"id", "z1"}, {"name", "Bed"}, {"property_id", "prop"}, {"updated_at", kNow}}};
    delta.tables[QStringLiteral("user_profile")] = {SyncJson{{"id", "me"}, {"updated_at", kNow}}};
    delta.tables[QStringLiteral("properties")] = {SyncJson{{"id", "prop"},
                                                           {"user_profile_id", "me"},
                                                           {"status", "active"},
                                                           {"created_at", kNow},
                                                           {"updated_at", kNow}}};
    delta.tombstones = {tombstone(QStringLiteral("crops"), QStringLiteral("old"), at(kNow - 5)),
                        SyncTombstone{QStringLiteral("crops"), QStringLiteral("older"), at(kNow - 9),
                                      QStringLiteral("peer-device"), QStringLiteral("{\"id\":\"older\"}")}};
    const auto first = applyHere(delta);
    ASSERT_TRUE(first.failures.empty()) << first.failures[0].error.toStdString();
    test::ChangeRecorder changes(b());
    ASSERT_TRUE(applyHere(delta).failures.empty());
    EXPECT_TRUE(changes.take().isEmpty()) << changes.take().values().join(u',').toStdString();
}

} // namespace
} // namespace vd
