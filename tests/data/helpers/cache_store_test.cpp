#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "platform/clock.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace std::chrono_literals;
const QDateTime kNow(QDate(2026, 3, 1), QTime(9, 30, 0));

TEST(CacheStore, SwitchConvention) {
    test::TempDatabase temp;
    CacheStore store(temp.db());
    struct Case {
        const char* stored; // nullptr: no row
        bool on;
    } cases[] = {
        {nullptr, true},
        {"false", false},
        {"true", true},
        {"{\"enabled\":false}", false},
        {"{\"enabled\":true}", true},
        {"\"no\"", true},
        {"{\"enabled\":\"no\"}", true},
        {"0", true},
        {"{}", true},
        {"not json", true},
        {"[false]", true},
    };
    for (const auto& c : cases) {
        const QString key = QStringLiteral("prefs.test");
        temp.db().execute(QStringLiteral("DELETE FROM kv_cache"));
        if (c.stored)
            temp.db().execute(
                QStringLiteral("INSERT INTO kv_cache (key, value, updated_at) VALUES (?, ?, 0)"),
                {key, QString::fromUtf8(c.stored)});
        EXPECT_EQ(store.isSwitchOn(key), c.on) << (c.stored ? c.stored : "(missing)");
    }
}

TEST(CacheStore, PlainTextRowsReadAsNothing) {
    test::TempDatabase temp;
    temp.db().execute(QStringLiteral("INSERT INTO kv_cache (key, value, updated_at) VALUES (?, ?, 0)"),
                      {QStringLiteral("location.activeProperty"), QStringLiteral("prop-1")});
    EXPECT_FALSE(CacheStore(temp.db()).read(QStringLiteral("location.activeProperty")));
}

TEST(CacheStore, WriteTwiceKeepsOneRowWithTheLastValueAndTime) {
    test::TempDatabase temp;
    CacheStore store(temp.db());
    {
        ScopedClock clock(kNow);
        store.write(QStringLiteral("k"), nlohmann::ordered_json{{"a", 1}});
    }
    {
        ScopedClock clock(kNow.addSecs(60));
        store.write(QStringLiteral("k"), nlohmann::ordered_json::array({1, 2}));
    }
    const auto rows = temp.db().select(QStringLiteral("SELECT * FROM kv_cache"));
    ASSERT_EQ(rows.size(), 1u);
    const auto entry = store.read(QStringLiteral("k"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->value, nlohmann::ordered_json::array({1, 2}));
    EXPECT_EQ(entry->updatedAt, kNow.addSecs(60));
    store.remove(QStringLiteral("k"));
    store.remove(QStringLiteral("missing"));
    EXPECT_FALSE(store.read(QStringLiteral("k")));
}

TEST(CacheStore, FreshnessIsStrict) {
    test::TempDatabase temp;
    CacheStore store(temp.db());
    {
        ScopedClock clock(kNow);
        store.setSwitch(CacheStore::kIrrigationResumeEnabled, false);
    }
    const auto entry = store.read(CacheStore::kIrrigationResumeEnabled);
    ASSERT_TRUE(entry);
    {
        ScopedClock clock(kNow.addSecs(6 * 3600));
        EXPECT_FALSE(entry->isFresherThan(6h));
    }
    {
        ScopedClock clock(kNow.addSecs(6 * 3600 - 1));
        EXPECT_TRUE(entry->isFresherThan(6h));
    }
    EXPECT_FALSE(store.flag());
}

} // namespace
} // namespace vd
