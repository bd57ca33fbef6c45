#include "data/services/sync/public/sync_api.h"

#include "data/services/sync/sync_exception.h"
#include "sync_devices_fixture.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::SyncJson;

class SyncApiTest : public test::SyncDevicesTest {
protected:
    SyncApi api() {
        actAs(Device::b);
        return SyncApi(std::shared_ptr<GardenDatabase>(&b(), [](GardenDatabase*) {}));
    }
};

TEST_F(SyncApiTest, AppliesAndCollectsOnTheDataThreadAndRefusesAnotherSchemaWithItsMessage) {
    SyncDelta delta =
        peerDelta(QStringLiteral("crops"), {SyncJson{{"id", "c1"}, {"name", "Bean"}, {"updated_at", kNow}},
                                            SyncJson{{"id", "c2"}, {"name", nullptr}, {"updated_at", kNow}}});
    auto applied = api().applyDelta(delta);
    const Result<SyncApplyReport> report = applied.result();
    ASSERT_TRUE(report.ok());
    ASSERT_EQ(report->failures.size(), 1u);
    EXPECT_EQ(report->failures[0].rowId, QStringLiteral("c2"));

    auto issues = api().recentIssues();
    EXPECT_EQ(issues.result()->size(), 1u);
    auto cleared = api().clearIssues();
    EXPECT_TRUE(cleared.result().ok());
    auto none = api().recentIssues();
    EXPECT_TRUE(none.result()->empty());

    auto collected = api().collectSince(epoch());
    const Result<SyncCollection> collection = collected.result();
    ASSERT_TRUE(collection.ok());
    EXPECT_EQ(collection->delta.tables.at(QStringLiteral("crops")).size(), 1u);

    delta.schemaVersion = 142;
    auto refused = api().applyDelta(delta);
    const Result<SyncApplyReport> answer = refused.result();
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.failure().kind, FailureKind::refused);
    EXPECT_EQ(answer.failure().message, QString::fromUtf8(SyncException::kNeedsUpdate));
}

} // namespace
} // namespace vd
