#include "data/services/apiary/hive_link_lookup.h"

#include "data/db/garden_database.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(HiveLinkLookupTest, NamesAKeptHiveAndNothingElse) {
    test::TempDatabase temp;
    temp.db().execute(QStringLiteral(
        "INSERT INTO hives (id, name, established_date) VALUES ('h1', 'Queen Bee Row', 1700000000)"));
    EXPECT_EQ(HiveLinkLookup(temp.db()).hiveName(QStringLiteral("h1")), QStringLiteral("Queen Bee Row"));
    EXPECT_EQ(HiveLinkLookup(temp.db()).hiveName(QStringLiteral("h2")), std::nullopt);
}

} // namespace
} // namespace vd
