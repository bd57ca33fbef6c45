#include "data/services/api_keys/api_key_pair_writer.h"

#include "support/switchable_keyring.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// A keyring that refuses writes of one entry.
class RefusingStore : public test::SwitchableKeyring {
public:
    bool write(const QString& key, const QString& value) override {
        return key == refused ? false : SwitchableKeyring::write(key, value);
    }
    bool remove(const QString& key) override {
        return key == refused ? false : SwitchableKeyring::remove(key);
    }
    QString refused;
};

class ApiKeyPairWriterTest : public ::testing::Test {
protected:
    std::shared_ptr<RefusingStore> store = std::make_shared<RefusingStore>();
    std::shared_ptr<test::FakePreferences> legacy = std::make_shared<test::FakePreferences>();
    ApiKeyStorage keys{ProtectedSecrets(store, legacy)};
    const QString api = ApiKeyStorage::storageName(ApiProvider::ambientWeatherApi);
    const QString app = ApiKeyStorage::storageName(ApiProvider::ambientWeatherApp);
};

TEST_F(ApiKeyPairWriterTest, BothKeysAreStoredTrimmedAndAnEmptyOneIsDeleted) {
    ApiKeyPairWriter(keys).write(ApiProvider::ambientWeatherApi, QStringLiteral("  one "),
                                 ApiProvider::ambientWeatherApp, QStringLiteral("two"));
    EXPECT_EQ(store->values.value(api), QStringLiteral("one"));
    EXPECT_EQ(store->values.value(app), QStringLiteral("two"));
    ApiKeyPairWriter(keys).write(ApiProvider::ambientWeatherApi, QStringLiteral("one"),
                                 ApiProvider::ambientWeatherApp, QStringLiteral("   "));
    EXPECT_FALSE(store->values.contains(app));
    EXPECT_EQ(store->values.value(api), QStringLiteral("one"));
}

TEST_F(ApiKeyPairWriterTest, WhenTheSecondKeyIsRefusedTheFirstIsPutBack) {
    store->values[api] = QStringLiteral("old-api");
    store->values[app] = QStringLiteral("old-app");
    store->refused = app;
    EXPECT_THROW(ApiKeyPairWriter(keys).write(ApiProvider::ambientWeatherApi, QStringLiteral("new-api"),
                                              ApiProvider::ambientWeatherApp, QStringLiteral("new-app")),
                 SecretStoreError);
    EXPECT_EQ(store->values.value(api), QStringLiteral("old-api"));
    EXPECT_EQ(store->values.value(app), QStringLiteral("old-app"));
    // A first key that was not there before is gone again.
    store->values.remove(api);
    EXPECT_THROW(ApiKeyPairWriter(keys).write(ApiProvider::ambientWeatherApi, QStringLiteral("new-api"),
                                              ApiProvider::ambientWeatherApp, QStringLiteral("new-app")),
                 SecretStoreError);
    EXPECT_FALSE(store->values.contains(api));
}

TEST_F(ApiKeyPairWriterTest, WithoutAKeyringNothingIsAskedAndTheCallerIsToldSo) {
    store->noKeyring = true;
    EXPECT_THROW(ApiKeyPairWriter(keys).write(ApiProvider::ambientWeatherApi, QStringLiteral("a"),
                                              ApiProvider::ambientWeatherApp, QStringLiteral("b")),
                 SecretStoreUnavailableError);
    EXPECT_TRUE(store->asked.isEmpty());
    EXPECT_TRUE(legacy->strings.isEmpty()) << "never a plain copy";
}

} // namespace
} // namespace vd
