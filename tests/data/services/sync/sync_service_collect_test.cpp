#include "data/repositories/device_identity_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/sync/sync_service.h"
#include "sync_devices_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vd {
namespace {

using test::SyncJson;

class SyncCollectTest : public test::SyncDevicesTest {
protected:
    void SetUp() override {
        SyncDevicesTest::SetUp();
        actAs(Device::a);
    }
    static QStringList idsIn(const SyncDelta& delta, const QString& table) {
        QStringList ids;
        const auto it = delta.tables.find(table);
        if (it != delta.tables.end())
            for (const auto& row : it->second)
                ids << QString::fromStdString(row["id"].get<std::string>());
        ids.sort();
        return ids;
    }
    void addCrop(const char* id, std::int64_t updatedAt) {
        insertRow(a(), QStringLiteral("crops"),
                  SyncJson{{"id", id}, {"name", id}, {"updated_at", updatedAt}});
    }
};

TEST_F(SyncCollectTest, SendsRowsStampedFromTheSinceSecondAndTombstonesAfterIt) {
    const std::int64_t since = kNow - 1000;
    addCrop("before", since - 1);
    addCrop("at", since);
    addCrop("after", since + 1);
    insertRow(a(), QStringLiteral("irrigation_logs"),
              SyncJson{{"id", "log"}, {"ran_at", since}, {"created_at", since}});
    for (const auto& [id, when] :
         std::vector<std::pair<const char*, std::int64_t>>{{"gone-at", since}, {"gone-after", since + 1}}) {
        addCrop(id, since - 100);
        setNow(when);
        TombstoneRepository(a()).deleteAndRecord(QStringLiteral("crops"), QString::fromLatin1(id));
    }
    TombstoneRepository(a()).record(QStringLiteral("crops"), QStringLiteral("no-payload"));
    setNow(kNow);

    const SyncCollection collected = SyncService(a()).collectSince(at(since).addMSecs(400));
    const SyncDelta& delta = collected.delta;
    EXPECT_EQ(delta.schemaVersion, 141);
    EXPECT_EQ(delta.fromDeviceId, DeviceIdentityRepository(a()).currentId());
    EXPECT_EQ(idsIn(delta, QStringLiteral("crops")), (QStringList{"after", "at"}));
    EXPECT_EQ(idsIn(delta, QStringLiteral("irrigation_logs")), QStringList{"log"});
    EXPECT_FALSE(delta.tables.count(QStringLiteral("zones")));
    QStringList tombstoned;
    for (const auto& t : delta.tombstones)
        tombstoned << t.rowId;
    tombstoned.sort();
    EXPECT_EQ(tombstoned, (QStringList{"gone-after", "no-payload"}));
    const SyncJson json = delta.toJson();
    for (const auto& t : json["tombstones"])
        EXPECT_EQ(t.contains("payload_json"), t["row_id"] == "gone-after");
    // The next exchange asks from before the first read.
    EXPECT_LT(collected.nextSince, at(kNow));
}

TEST_F(SyncCollectTest, KeepsBuiltInTypesAndTheUsersKeysAtHome) {
    insertRow(a(), QStringLiteral("treatment_types"),
              SyncJson{{"id", "own"},
                       {"name", "Own"},
                       {"target_kind", "hive"},
                       {"source", "user"},
                       {"updated_at", kNow}});
    insertRow(a(), QStringLiteral("treatment_types"),
              SyncJson{{"id", "shipped"},
                       {"name", "Shipped"},
                       {"target_kind", "hive"},
                       {"source", "preset"},
                       {"updated_at", kNow}});
    insertRow(a(), QStringLiteral("user_profile"),
              SyncJson{{"id", "me"}, {"api_keys_json", "{\"plantnet\":\"secret\"}"}, {"updated_at", kNow}});
    const SyncDelta delta = SyncService(a()).collectSince(epoch()).delta;
    EXPECT_TRUE(idsIn(delta, QStringLiteral("treatment_types")).contains(QStringLiteral("own")));
    EXPECT_FALSE(idsIn(delta, QStringLiteral("treatment_types")).contains(QStringLiteral("shipped")));
    const std::string text = delta.toJson().dump();
    EXPECT_EQ(text.find("secret"), std::string::npos);
    for (const auto& row : delta.tables.at(QStringLiteral("user_profile")))
        EXPECT_EQ(row["api_keys_json"], "{}");
}

TEST_F(SyncCollectTest, SendsEveryPhotoRowEvenWithoutItsFileAndAsksForWhatItLacks) {
    const QString withFiles = QStringLiteral("00000000-0000-4000-8000-000000000001");
    const QString without = QStringLiteral("00000000-0000-4000-8000-000000000002");
    for (const QString& id : {withFiles, without})
        insertRow(a(), QStringLiteral("photos"),
                  SyncJson{{"id", id.toStdString()},
                           {"target_type", "planting"},
                           {"target_id", "p1"},
                           {"file_path", ("photos/" + id + ".jpg").toStdString()},
                           {"thumbnail_path", ("photos/" + id + "_thumb.jpg").toStdString()},
                           {"created_at", kNow - 90000}});
    QDir().mkpath(QDir(documents(Device::a)).filePath(QStringLiteral("photos")));
    for (const QString& name :
         {withFiles + QStringLiteral(".jpg"), withFiles + QStringLiteral("_thumb.jpg")}) {
        QFile file(QDir(documents(Device::a)).filePath(QStringLiteral("photos/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8\xFF-bytes");
    }
    const SyncDelta delta = SyncService(a()).collectSince(at(kNow - 10)).delta;
    EXPECT_EQ(idsIn(delta, QStringLiteral("photos")), (QStringList{withFiles, without}));
    ASSERT_EQ(delta.photoBlobs.size(), 1u);
    EXPECT_EQ(QByteArray::fromBase64(delta.photoBlobs.at(withFiles).main.toLatin1()),
              QByteArray("\xFF\xD8\xFF-bytes"));
    EXPECT_EQ(delta.wantPhotoIds, QStringList{without});

    // Asked for photos: only those.
    EXPECT_TRUE(SyncService(a()).collectSince(epoch(), QStringList{without}).delta.photoBlobs.empty());
    EXPECT_EQ(SyncService(a()).collectSince(epoch(), QStringList{withFiles}).delta.photoBlobs.size(), 1u);
}

} // namespace
} // namespace vd
