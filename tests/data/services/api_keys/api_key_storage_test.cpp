#include "data/services/api_keys/api_key_storage.h"

#include "support/fake_plugins.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class ApiKeyStorageTest : public ::testing::Test {
protected:
    test::FakePlatform platform;
    ApiKeyStorage keys{ApiKeyStorage::defaultBackend()};
    QMap<QString, QString>& secrets() { return platform.secrets->values; }
    QMap<QString, QString>& plain() { return platform.preferences->strings; }
};

TEST_F(ApiKeyStorageTest, WritesTrimmedAndDeletesOnEmpty) {
    keys.write(ApiProvider::groq, QStringLiteral("  gsk_123 \n"));
    EXPECT_EQ(secrets().value(QStringLiteral("apikey.groq")), QStringLiteral("gsk_123"));
    EXPECT_EQ(keys.read(ApiProvider::groq), QStringLiteral("gsk_123"));
    for (const std::optional<QString>& nothing :
         {std::optional<QString>(QString()), std::optional<QString>(QStringLiteral("   ")),
          std::optional<QString>()}) {
        keys.write(ApiProvider::groq, QStringLiteral("k"));
        keys.write(ApiProvider::groq, nothing);
        EXPECT_FALSE(keys.read(ApiProvider::groq).has_value());
    }
}

TEST_F(ApiKeyStorageTest, APlainEntryOfAnEarlierInstallationMovesIntoTheProtectedStore) {
    plain()[QStringLiteral("apikey.trefle")] = QStringLiteral("tr-legacy");
    EXPECT_EQ(keys.read(ApiProvider::trefle), QStringLiteral("tr-legacy"));
    EXPECT_EQ(secrets().value(QStringLiteral("apikey.trefle")), QStringLiteral("tr-legacy"));
    EXPECT_FALSE(plain().contains(QStringLiteral("apikey.trefle")));
    keys.write(ApiProvider::trefle, std::nullopt);
    EXPECT_FALSE(keys.read(ApiProvider::trefle).has_value());
    EXPECT_TRUE(secrets().isEmpty());
}

TEST_F(ApiKeyStorageTest, EveryPlainEntryMovesAtOnceWithoutWaitingForARead) {
    plain()[QStringLiteral("apikey.plantnet")] = QStringLiteral("pn");
    plain()[QStringLiteral("apikey.davisApiSecret")] = QStringLiteral("ds");
    plain()[QStringLiteral("unrelated")] = QStringLiteral("stays");
    ApiKeyStorage::migrateLegacyEntries();
    EXPECT_EQ(secrets().value(QStringLiteral("apikey.plantnet")), QStringLiteral("pn"));
    EXPECT_EQ(secrets().value(QStringLiteral("apikey.davisApiSecret")), QStringLiteral("ds"));
    EXPECT_EQ(plain().keys(), QStringList{QStringLiteral("unrelated")});
}

TEST_F(ApiKeyStorageTest, AFailingProtectedStoreIsReportedAndLosesNothing) {
    plain()[QStringLiteral("apikey.perenual")] = QStringLiteral("pe");
    platform.secrets->available = false;
    EXPECT_THROW(keys.write(ApiProvider::groq, QStringLiteral("k")), SecretStoreError);
    // The plain copy is still read, and kept because it could not be moved.
    EXPECT_EQ(keys.read(ApiProvider::perenual), QStringLiteral("pe"));
    EXPECT_TRUE(plain().contains(QStringLiteral("apikey.perenual")));
}

TEST_F(ApiKeyStorageTest, PresenceCoversEveryProviderAndIgnoresEmptyValues) {
    keys.write(ApiProvider::openai, QStringLiteral("sk"));
    secrets()[QStringLiteral("apikey.netatmoAccessToken")] = QString();
    const auto present = keys.presence();
    EXPECT_EQ(present.size(), 13u);
    EXPECT_TRUE(present.at(ApiProvider::openai));
    EXPECT_FALSE(present.at(ApiProvider::netatmoAccessToken));
    EXPECT_FALSE(present.at(ApiProvider::groq));
}

TEST(ApiProviderInfo, CatalogueEntriesAndLabels) {
    EXPECT_FALSE(apiProviderInfo(ApiProvider::ambientWeatherApp));
    EXPECT_FALSE(apiProviderInfo(ApiProvider::davisApiSecret));
    int entries = 0;
    for (const auto provider : enumValues<ApiProvider>())
        entries += apiProviderInfo(provider) ? 1 : 0;
    EXPECT_EQ(entries, 11);
    const auto openai = apiProviderInfo(ApiProvider::openai);
    EXPECT_EQ(openai->buttonLabel(), QStringLiteral("Get a key · platform.openai.com"));
    EXPECT_EQ(openai->steps.front(), QStringLiteral("Sign up at platform.openai.com"));
    const auto inat = apiProviderInfo(ApiProvider::inaturalistUsername);
    EXPECT_EQ(inat->signupHost(), QStringLiteral("inaturalist.org"));
    EXPECT_EQ(inat->buttonLabel(), QStringLiteral("inaturalist.org"));
    EXPECT_EQ(apiProviderInfo(ApiProvider::davisApiKey)->buttonLabel(),
              QStringLiteral("Get a key · weatherlink.com"));
    EXPECT_EQ(ApiKeyStorage::storageName(ApiProvider::groq), QStringLiteral("apikey.groq"));
}

} // namespace
} // namespace vd
