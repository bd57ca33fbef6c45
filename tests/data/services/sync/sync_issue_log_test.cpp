#include "data/services/sync/sync_issue_log.h"

#include "platform/clock.h"
#include "support/fake_plugins.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using Json = nlohmann::ordered_json;

class SyncIssueLogTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(10, 0))); }
    void TearDown() override { Clock::reset(); }

    static std::vector<SyncRowFailure> failures(const QString& prefix, int count) {
        std::vector<SyncRowFailure> out;
        for (int i = 0; i < count; ++i)
            out.push_back({QStringLiteral("plantings"), prefix + QString::number(i), QStringLiteral("boom")});
        return out;
    }
    static QStringList rowIds(const std::vector<SyncIssueEntry>& entries) {
        QStringList ids;
        for (const auto& e : entries)
            ids << e.failure.rowId;
        return ids;
    }
    QString stored() const {
        return platform.preferences->strings.value(QStringLiteral("sync_issue_log.v1"));
    }

    test::FakePlatform platform;
};

TEST_F(SyncIssueLogTest, StoresEachEntryAsCompactJsonTextNewestBatchFirst) {
    SyncIssueLog::record({{QStringLiteral("zones"), QStringLiteral("z1"), QStringLiteral("UNIQUE failed")}});
    Clock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(11, 30)));
    SyncIssueLog::record(failures(QStringLiteral("p"), 2));

    const Json list = Json::parse(stored().toStdString());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(
        list[0].get<std::string>(),
        R"({"table":"plantings","row_id":"p0","error":"boom","occurred_at":"2025-06-15T11:30:00.000"})");
    const auto entries = SyncIssueLog::recent();
    EXPECT_EQ(rowIds(entries), (QStringList{"p0", "p1", "z1"}));
    EXPECT_EQ(entries[2].occurredAt, QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
    EXPECT_EQ(entries[2].failure.error, QStringLiteral("UNIQUE failed"));
}

TEST_F(SyncIssueLogTest, KeepsTheThirtyNewest) {
    SyncIssueLog::record(failures(QStringLiteral("old"), 25));
    SyncIssueLog::record(failures(QStringLiteral("new"), 10));
    QStringList expected;
    for (int i = 0; i < 10; ++i)
        expected << QStringLiteral("new%1").arg(i);
    for (int i = 0; i < 20; ++i)
        expected << QStringLiteral("old%1").arg(i);
    EXPECT_EQ(rowIds(SyncIssueLog::recent()), expected);

    SyncIssueLog::record(failures(QStringLiteral("big"), 40));
    const auto entries = SyncIssueLog::recent();
    ASSERT_EQ(entries.size(), 30u);
    EXPECT_EQ(entries.front().failure.rowId, QStringLiteral("big0"));
    EXPECT_EQ(entries.back().failure.rowId, QStringLiteral("big29"));
}

TEST_F(SyncIssueLogTest, SkipsUnreadableEntriesAndLeavesAWrongKindOfValueAlone) {
    const QString good = QString::fromStdString(
        SyncIssueEntry{{QStringLiteral("crops"), QStringLiteral("c"), QStringLiteral("e")}, Clock::now()}
            .toJson()
            .dump());
    platform.preferences->strings[QStringLiteral("sync_issue_log.v1")] =
        QString::fromStdString(Json::array({"{not json", good.toStdString(), R"({"table":"x"})"}).dump());
    EXPECT_EQ(rowIds(SyncIssueLog::recent()), QStringList{"c"});
    SyncIssueLog::record(failures(QStringLiteral("p"), 1));
    EXPECT_EQ(Json::parse(stored().toStdString()).size(), 2u); // the unreadable ones are dropped

    for (const char* wrong : {"42", "{\"a\":1}", "[1,2]", "not json at all"}) {
        platform.preferences->strings[QStringLiteral("sync_issue_log.v1")] = QString::fromLatin1(wrong);
        EXPECT_TRUE(SyncIssueLog::recent().empty()) << wrong;
        SyncIssueLog::record(failures(QStringLiteral("p"), 1));
        EXPECT_EQ(stored(), QString::fromLatin1(wrong));
    }
}

TEST_F(SyncIssueLogTest, ClearEmptiesTheLogAndNothingBreaksWithoutAStore) {
    SyncIssueLog::record(failures(QStringLiteral("p"), 3));
    SyncIssueLog::clear();
    EXPECT_TRUE(SyncIssueLog::recent().empty());
    EXPECT_FALSE(platform.preferences->strings.contains(QStringLiteral("sync_issue_log.v1")));
    SyncIssueLog::record({});
    EXPECT_FALSE(platform.preferences->strings.contains(QStringLiteral("sync_issue_log.v1")));
}

TEST(SyncRowFailureTest, DescribesTheRecordInPlainWords) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"planting_year_ratings", "a planting's yearly performance rating"},
        {"hive_winter_configs", "a hive's winter record"},
        {"plantings", "a planting"},
        {"varieties", "a variety"},
        {"crops", "a crop"},
        {"reminders", "a reminder"},
        {"zones", "a bed/zone"},
        {"egg_logs", "a egg_logs record"},
    };
    for (const auto& [table, words] : cases)
        EXPECT_EQ((SyncRowFailure{QString::fromLatin1(table), {}, {}}.describe()), QString::fromUtf8(words));
}

} // namespace
} // namespace vd
