#include "platform/plugin_registry.h"
#include "support/fake_plugins.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// Each plug-in comes back only as the interface it was registered under.
TEST(PluginRegistry, PlugInsAreFoundByTheirInterfaceType) {
    PluginRegistry registry;
    auto secrets = std::make_shared<test::FakeSecretStore>();
    auto preferences = std::make_shared<test::FakePreferences>();
    registry.add<SecretStore>(secrets);
    registry.add<Preferences>(preferences);

    EXPECT_EQ(registry.get<SecretStore>(), secrets);
    EXPECT_EQ(registry.get<Preferences>(), preferences);
    EXPECT_TRUE(registry.has<SecretStore>());
    EXPECT_FALSE(registry.has<NotificationsPlugin>());
    EXPECT_EQ(registry.get<NotificationsPlugin>(), nullptr);
    // The concrete type is not an interface that was registered.
    EXPECT_EQ(registry.get<test::FakeSecretStore>(), nullptr);

    auto replacement = std::make_shared<test::FakeSecretStore>();
    registry.add<SecretStore>(replacement);
    EXPECT_EQ(registry.get<SecretStore>(), replacement);
}

} // namespace
} // namespace vd
