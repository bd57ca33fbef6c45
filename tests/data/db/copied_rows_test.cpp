#include "data/db/copied_rows.h"

#include "data/db/garden_database.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace vd;
using vd::test::TempDatabase;

namespace {

// Rows copied off the statement answer each value as it was stored, texts beyond a block of their
// own and blobs included, and still do once the copy has been moved to another owner (the thread
// that makes them into values).
TEST(CopiedRowsTest, EachValueIsAsStoredAfterTheCopyIsMoved) {
    TempDatabase temp;
    const QString wide(70 * 1024, u'w');
    const SqlValues stored{std::int64_t{7},
                           QStringLiteral("Hive 007"),
                           2.5,
                           SqlValue{},
                           wide,
                           QStringLiteral("ä ü"),
                           QByteArray("\x01\x00\x02", 3),
                           std::int64_t{-3}};
    CopiedRows copied =
        CopiedRows::of(temp.db(), QStringLiteral("VALUES (?, ?), (?, ?), (?, ?), (?, ?)"), stored, 2, 1);
    const CopiedRows moved = std::move(copied);
    ASSERT_EQ(moved.size(), 4u);
    const RawValue::Type types[] = {RawValue::integer, RawValue::text, RawValue::real, RawValue::null,
                                    RawValue::text,    RawValue::text, RawValue::blob, RawValue::integer};
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const CopiedRows::Value& v = moved.at(i / 2, int(i % 2));
        EXPECT_EQ(v.type(), types[i]) << i;
        EXPECT_EQ(v.value(), stored[i]) << i;
    }
    EXPECT_EQ(moved.at(0, 0).asInteger(), 7);
    EXPECT_EQ(moved.at(1, 0).asReal(), 2.5);
    EXPECT_EQ(moved.at(2, 0).asText().size(), std::size_t(wide.size()));
    EXPECT_EQ(moved.at(2, 1).asText(), std::string_view("\xc3\xa4 \xc3\xbc"));
    EXPECT_TRUE(CopiedRows::of(temp.db(), QStringLiteral("SELECT 1 WHERE 0"), {}, 1).empty());
}

} // namespace
