#include "data/services/apiary/bucket_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/tombstone_repository.h"
#include "data/schema/schema_migrator.h"
#include "data/tables/deleted_rows_table.h"
#include "platform/clock.h"
#include "support/temp_database.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QString kSeedPoints = QStringLiteral(
    R"([{"h":2.625,"v":1.0},{"h":5.0,"v":2.0},{"h":7.25,"v":3.0},{"h":9.4375,"v":4.0},{"h":11.625,"v":5.0}])");

struct BucketLookupCase {
    double height;
    double gallons;
    bool extrapolated;
};

TEST(BucketLookup, TheSeedCalibrationInterpolatesFromTheEmptyBucketAndExtrapolatesPastTheTop) {
    const auto points = BucketService::decodePoints(kSeedPoints);
    ASSERT_EQ(points.size(), 5u);
    for (const BucketLookupCase& c :
         {BucketLookupCase{6.0, 2.0 + 1.0 / 2.25, false}, BucketLookupCase{1.0, 1.0 / 2.625, false},
          BucketLookupCase{11.625, 5.0, false}, BucketLookupCase{5.0, 2.0, false},
          BucketLookupCase{13.0, 5.0 + 1.375 / 2.1875, true}, BucketLookupCase{0.0, 0.0, false},
          BucketLookupCase{-2.0, 0.0, false}}) {
        const BucketLookup r = BucketService::lookup(points, c.height);
        EXPECT_NEAR(r.gallons, c.gallons, 1e-12) << c.height;
        EXPECT_EQ(r.extrapolated, c.extrapolated) << c.height;
        EXPECT_FALSE(r.noCalibration);
    }
    EXPECT_NEAR(BucketService::lookup(points, 6.0).gallons, 2.444, 5e-4);
    EXPECT_NEAR(BucketService::lookup(points, 13.0).gallons, 5.629, 5e-4);
    // The caller's order does not matter.
    std::vector<CalibrationPoint> reversed(points.rbegin(), points.rend());
    EXPECT_EQ(BucketService::lookup(reversed, 6.0), BucketService::lookup(points, 6.0));
}

TEST(BucketLookup, OnePointNoPointsAndTwoTopPointsAtOneHeight) {
    const std::vector<CalibrationPoint> one{{4.0, 2.0}};
    EXPECT_DOUBLE_EQ(BucketService::lookup(one, 2.0).gallons, 1.0);
    EXPECT_EQ(BucketService::lookup(one, 6.0), (BucketLookup{.gallons = 3.0, .extrapolated = true}));
    EXPECT_EQ(BucketService::lookup({}, 6.0), (BucketLookup{.gallons = 0, .noCalibration = true}));

    // Two pours read at one height: past them the slope is the last rising segment's.
    const std::vector<CalibrationPoint> flatTop{{5.0, 2.0}, {7.0, 3.0}, {7.0, 3.2}};
    const BucketLookup above = BucketService::lookup(flatTop, 9.0);
    EXPECT_TRUE(std::isfinite(above.gallons));
    EXPECT_TRUE(above.extrapolated);
    EXPECT_NEAR(above.gallons, 3.2 + 2.0 * (1.2 / 2.0), 1e-12);
    EXPECT_TRUE(std::isfinite(BucketService::lookup(flatTop, 7.0).gallons));
    // Every point at one height: from the empty bucket.
    const BucketLookup allFlat = BucketService::lookup({{4.0, 2.0}, {4.0, 2.5}}, 8.0);
    EXPECT_TRUE(std::isfinite(allFlat.gallons));
    EXPECT_NEAR(allFlat.gallons, 5.0, 1e-12);
}

TEST(BucketPoints, DecodingSkipsOddElementsAndAQuotedNumberSpoilsTheText) {
    struct DecodeCase {
        const char* text;
        std::vector<CalibrationPoint> points;
    };
    for (const DecodeCase& c : std::initializer_list<DecodeCase>{
             {"", {}},
             {"[]", {}},
             {"not json", {}},
             {R"({"h":1,"v":1})", {}},
             {R"([{"h":3,"v":1},{"h":0,"v":0},{"v":2}])", {{3.0, 1.0}}},
             {R"([7,{"h":2,"v":-1},{"h":5,"v":2},{"h":1,"v":0.5}])", {{1.0, 0.5}, {5.0, 2.0}}},
             {R"([{"h":"3","v":1}])", {}},
             {R"([{"h":3,"v":1},{"h":4,"v":"2"}])", {}},
         })
        EXPECT_EQ(BucketService::decodePoints(QString::fromUtf8(c.text)), c.points) << c.text;
}

TEST(BucketPoints, EncodingSortsByHeightAndReadsBack) {
    const QString text = BucketService::encodePoints({{5.0, 2.0}, {2.625, 1.0}, {5.0, 2.5}});
    EXPECT_EQ(text, QStringLiteral(R"([{"h":2.625,"v":1.0},{"h":5.0,"v":2.0},{"h":5.0,"v":2.5}])"));
    EXPECT_EQ(BucketService::decodePoints(text).size(), 3u);
    EXPECT_EQ(BucketService::encodePoints(BucketService::decodePoints(kSeedPoints)), kSeedPoints);
}

class BucketServiceTest : public ::testing::Test {
protected:
    GardenDatabase& db() { return temp.db(); }
    TempDatabase temp;
    ScopedClock clock{QDateTime(QDate(2026, 7, 1), QTime(9, 0))};
};

TEST_F(BucketServiceTest, AFreshFileHoldsTheSeedPailAndASaveIsAnUpsertThatKeepsItsCreationTime) {
    BucketService buckets(db());
    const auto seed = buckets.get(QString::fromLatin1(SchemaMigrator::kDefaultBucketId));
    ASSERT_TRUE(seed);
    EXPECT_EQ(BucketService::pointsFor(*seed).size(), 5u);

    const QDateTime created(QDate(2026, 6, 1), QTime(8, 0));
    buckets.save({.id = QStringLiteral("b1"),
                  .name = QStringLiteral("  Tank "),
                  .heightIn = 20,
                  .points = {{10, 5}, {4, 2}},
                  .createdAt = created});
    auto row = buckets.get(QStringLiteral("b1"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name, QStringLiteral("Tank"));
    EXPECT_EQ(row->calibrationPointsJson, QStringLiteral(R"([{"h":4.0,"v":2.0},{"h":10.0,"v":5.0}])"));
    EXPECT_EQ(row->createdAt, created);
    buckets.save({.id = QStringLiteral("b1"), .name = QStringLiteral("Big tank"), .heightIn = 21});
    row = buckets.get(QStringLiteral("b1"));
    EXPECT_EQ(row->name, QStringLiteral("Big tank"));
    EXPECT_EQ(row->createdAt, created);
    EXPECT_EQ(row->updatedAt, Clock::now());
    ASSERT_EQ(buckets.all().size(), 2u);
    EXPECT_EQ(buckets.all().front().name, QStringLiteral("5-gallon pail"));

    EXPECT_THROW(buckets.save({.id = QStringLiteral("b2"), .name = QStringLiteral("  "), .heightIn = 3}),
                 std::invalid_argument);
    EXPECT_THROW(buckets.save({.id = QStringLiteral("b2"), .name = QStringLiteral("Pail"), .heightIn = 0}),
                 std::invalid_argument);
    EXPECT_FALSE(buckets.get(QStringLiteral("b2")));
}

TEST_F(BucketServiceTest, ADeletedBucketLeavesATombstoneWithTheRowAndCanBeRestored) {
    BucketService buckets(db());
    buckets.save(
        {.id = QStringLiteral("b1"), .name = QStringLiteral("Pail"), .heightIn = 12, .points = {{3, 1}}});
    EXPECT_TRUE(buckets.deleteBucket(QStringLiteral("b1")));
    EXPECT_FALSE(buckets.get(QStringLiteral("b1")));
    EXPECT_FALSE(buckets.deleteBucket(QStringLiteral("b1")));
    const auto tombstones = db().deletedRows().select(QStringLiteral("entity_table = 'buckets'"));
    ASSERT_EQ(tombstones.size(), 1u);
    EXPECT_EQ(tombstones.front().rowId, QStringLiteral("b1"));
    ASSERT_TRUE(tombstones.front().payloadJson);
    EXPECT_TRUE(TombstoneRepository(db()).restore(tombstones.front()));
    const auto back = buckets.get(QStringLiteral("b1"));
    ASSERT_TRUE(back);
    EXPECT_EQ(BucketService::pointsFor(*back), (std::vector<CalibrationPoint>{{3, 1}}));
}

TEST_F(BucketServiceTest, AFailedDeleteLeavesNoTombstone) {
    BucketService(db()).save({.id = QStringLiteral("b1"), .name = QStringLiteral("Pail"), .heightIn = 12});
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON buckets BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_ANY_THROW(BucketService(db()).deleteBucket(QStringLiteral("b1")));
    EXPECT_TRUE(BucketService(db()).get(QStringLiteral("b1")));
    EXPECT_TRUE(db().deletedRows().select(QStringLiteral("entity_table = 'buckets'")).empty());
}

} // namespace
} // namespace vd
