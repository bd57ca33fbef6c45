#include "features/apiary/hive_section_collapsed_notifier.h"

#include "shared/providers/provider_container.h"
#include "support/fake_plugins.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(HiveSectionCollapsedTest, AFoldShowsOnEveryHiveAndAfterARestart) {
    test::FakePlatform platform;
    {
        ProviderContainer app;
        // Nothing stored: every section starts open.
        EXPECT_FALSE(app.read(hiveSectionCollapsedProvider(QStringLiteral("inspections"))));
        EXPECT_FALSE(app.read(hiveSectionCollapsedProvider(QStringLiteral("genetics"))));
        app.notifier(hiveSectionCollapsedProvider(QStringLiteral("inspections"))).toggle();
        // Another hive's page reads the same section provider.
        EXPECT_TRUE(app.read(hiveSectionCollapsedProvider(QStringLiteral("inspections"))));
        EXPECT_FALSE(app.read(hiveSectionCollapsedProvider(QStringLiteral("genetics"))));
    }
    EXPECT_EQ(platform.preferences->getBool(QStringLiteral("hive_section_collapsed_inspections")), true);
    ProviderContainer restarted;
    EXPECT_TRUE(restarted.read(hiveSectionCollapsedProvider(QStringLiteral("inspections"))));
    restarted.notifier(hiveSectionCollapsedProvider(QStringLiteral("inspections"))).toggle();
    EXPECT_FALSE(restarted.read(hiveSectionCollapsedProvider(QStringLiteral("inspections"))));
    EXPECT_EQ(platform.preferences->getBool(QStringLiteral("hive_section_collapsed_inspections")), false);
}

} // namespace
} // namespace vd
