#include "data/services/catalogue/catalog_update_service.h"
#include "support/older_catalogue.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// The whole reconciliation over a database an older release seeded.
TEST(CatalogUpdateOlderCatalogueTest, OneStartUpRunLeavesNothingPending) {
    test::TempDatabase temp;
    test::OlderCatalogue::seed(temp.db());
    test::ShippedAssets shipped;
    CatalogUpdateService service(temp.db());
    ASSERT_GT(service.previewAll().pendingTotal(), 0);

    const std::optional<CatalogUpdateResult> result = service.runIfNeeded();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->failedSteps.isEmpty()) << result->failedSteps.join(", ").toStdString();
    EXPECT_GT(result->cropsAdded, 0);
    EXPECT_GT(result->cropsAfter, result->cropsBefore);
    EXPECT_EQ(service.appliedFingerprint(), service.bundledFingerprint());
    EXPECT_FALSE(service.runIfNeeded().has_value());

    // What later steps uncover (names the renames restore can then be stamped, pruned variety
    // names added back) is done by a second pass of the same run, so nothing is left pending.
    EXPECT_EQ(service.previewAll().pendingTotal(), 0);
    EXPECT_TRUE(service.markCurrent());
}

} // namespace
} // namespace vd
