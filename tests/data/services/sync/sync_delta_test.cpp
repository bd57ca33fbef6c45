#include "data/services/sync/public/sync_delta.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace vd {
namespace {

using Json = nlohmann::ordered_json;

SyncDelta sampleDelta() {
    SyncDelta delta;
    delta.fromDeviceId = QStringLiteral("device-a");
    delta.collectedAt = QDateTime(QDate(2025, 4, 3), QTime(19, 5, 9, 482));
    delta.tables[QStringLiteral("plantings")] = {
        Json{{"id", "p1"}, {"quantity", 9007199254740993LL}, {"spacing", 0.5}, {"notes", nullptr}},
    };
    delta.tables[QStringLiteral("photos")] = {Json{{"id", "ph"}, {"blob", Json::array({0, 255, 7})}}};
    delta.tombstones = {
        {QStringLiteral("zones"), QStringLiteral("z1"), QDateTime(QDate(2025, 4, 1), QTime(8, 0)),
         QStringLiteral("device-c"), std::nullopt},
        {QStringLiteral("crops"), QStringLiteral("c1"), QDateTime(QDate(2025, 4, 2), QTime(9, 30, 15)),
         QStringLiteral("device-a"), QStringLiteral("{\"id\":\"c1\"}")},
    };
    delta.photoBlobs[QStringLiteral("ph")] = SyncPhotoBlob{QStringLiteral("AAEC"), QStringLiteral("AwQ=")};
    return delta;
}

TEST(SyncDeltaTest, JsonHasTheFixedMembersInOrderAndExactIntegers) {
    const Json json = Json::parse(sampleDelta().toJson().dump());
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"schema_version", "from_device_id", "collected_at", "tables",
                                              "tombstones", "photo_blobs"}));
    EXPECT_EQ(json["schema_version"], 141);
    EXPECT_EQ(json["collected_at"], "2025-04-03T19:05:09.482");
    EXPECT_EQ(json["tables"]["plantings"][0]["quantity"].get<std::int64_t>(), 9007199254740993LL);
    EXPECT_EQ(json["tombstones"][0]["deleted_at"], "2025-04-01T08:00:00.000");
    EXPECT_FALSE(json["tombstones"][0].contains("payload_json"));
    EXPECT_EQ(json["tombstones"][1]["payload_json"], "{\"id\":\"c1\"}");
    EXPECT_EQ(json["tombstones"][0]["from_device_id"], "device-c");
    EXPECT_EQ(json["photo_blobs"]["ph"], (Json{{"main", "AAEC"}, {"thumb", "AwQ="}}));
}

TEST(SyncDeltaTest, ReadsBackWhatItWrites) {
    SyncDelta original = sampleDelta();
    original.wantPhotoIds = QStringList{QStringLiteral("6f1d2c1e-6a53-4f0b-9d1e-3b7a2c5e8f41")};
    const SyncDelta read = SyncDelta::fromJson(Json::parse(original.toJson().dump()));
    EXPECT_EQ(read.schemaVersion, 141);
    EXPECT_EQ(read.fromDeviceId, original.fromDeviceId);
    EXPECT_EQ(read.collectedAt, original.collectedAt);
    EXPECT_EQ(read.tables, original.tables);
    ASSERT_EQ(read.tombstones.size(), 2u);
    EXPECT_EQ(read.tombstones[1].deletedAt, original.tombstones[1].deletedAt);
    EXPECT_EQ(read.tombstones[1].payloadJson, original.tombstones[1].payloadJson);
    EXPECT_FALSE(read.tombstones[0].payloadJson);
    EXPECT_EQ(read.photoBlobs.at(QStringLiteral("ph")).thumb, QStringLiteral("AwQ="));
    EXPECT_EQ(read.wantPhotoIds, original.wantPhotoIds);
}

TEST(SyncDeltaTest, OptionalMembersMayBeAbsentOrNull) {
    const SyncDelta bare = SyncDelta::fromJson(Json{{"schema_version", 141.9},
                                                    {"from_device_id", "d"},
                                                    {"collected_at", "2025-04-03T19:05:09.482113"},
                                                    {"tombstones", nullptr}});
    EXPECT_EQ(bare.schemaVersion, 141);
    EXPECT_EQ(bare.collectedAt, QDateTime(QDate(2025, 4, 3), QTime(19, 5, 9, 482)));
    EXPECT_TRUE(bare.tables.empty());
    EXPECT_TRUE(bare.tombstones.empty());
    EXPECT_TRUE(bare.photoBlobs.empty());
    EXPECT_FALSE(bare.wantPhotoIds);
}

TEST(SyncDeltaTest, MalformedInputFailsWhole) {
    const Json good = sampleDelta().toJson();
    const auto without = [&](const char* key) {
        Json j = good;
        j.erase(key);
        return j;
    };
    const auto with = [&](const char* key, Json value) {
        Json j = good;
        j[key] = std::move(value);
        return j;
    };
    Json badTombstone = good;
    badTombstone["tombstones"][0].erase("row_id");
    Json badRow = good;
    badRow["tables"]["plantings"][0] = "p1";
    Json badBlob = good;
    badBlob["photo_blobs"]["ph"].erase("thumb");
    const std::vector<Json> cases{
        Json::array(),
        without("schema_version"),
        without("from_device_id"),
        without("collected_at"),
        with("schema_version", "141"),
        with("collected_at", "yesterday"),
        with("tables", Json::array()),
        with("tables", Json{{"plantings", Json::object()}}),
        with("tombstones", Json::object()),
        with("want_photo_ids", Json::array({1})),
        badTombstone,
        badRow,
        badBlob,
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_THROW(SyncDelta::fromJson(cases[i]), std::invalid_argument) << i;
}

TEST(SyncDeltaTest, WantedPhotosAreUuidsOnlyAndAtMostTwoHundred) {
    Json json = sampleDelta().toJson();
    Json want = Json::array({"../../etc/passwd", "photos/x"});
    for (int i = 0; i < 250; ++i)
        want.push_back(
            QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QChar(u'0')).toStdString());
    json["want_photo_ids"] = want;
    const SyncDelta delta = SyncDelta::fromJson(json);
    ASSERT_TRUE(delta.wantPhotoIds);
    EXPECT_EQ(delta.wantPhotoIds->size(), 200);
    EXPECT_EQ(delta.wantPhotoIds->front(), QStringLiteral("00000000-0000-4000-8000-000000000000"));
}

} // namespace
} // namespace vd
