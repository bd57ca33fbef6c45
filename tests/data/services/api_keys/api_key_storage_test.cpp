#include "data/services/api_keys/api_key_storage.h"

#include "support/fake_plugins.h"

#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

namespace vd {
namespace {

class ApiKeyStorageTest : public ::testing::Test {
protected:
    test::FakePlatform platform;
    ApiKeyStorage keys{ProtectedSecrets()};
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
    // The plain copy is still read, and kept because it could not be moved, and said to be so.
    EXPECT_EQ(keys.read(ApiProvider::perenual), QStringLiteral("pe"));
    EXPECT_TRUE(plain().contains(QStringLiteral("apikey.perenual")));
    EXPECT_TRUE(keys.isUnprotected(ApiProvider::perenual));
    EXPECT_FALSE(keys.isUnprotected(ApiProvider::groq));
    platform.secrets->available = true;
    EXPECT_EQ(keys.read(ApiProvider::perenual), QStringLiteral("pe"));
    EXPECT_FALSE(keys.isUnprotected(ApiProvider::perenual));
}

// The key goes through the registered store on a worker, as the key sheet saves it, and comes back.
TEST_F(ApiKeyStorageTest, AKeyRoundTripsThroughTheRegisteredStoreOffTheUiThread) {
    QFuture<std::optional<QString>> back = QtConcurrent::run([] {
        ApiKeyStorage storage;
        storage.write(ApiProvider::plantnet, QStringLiteral(" 2b10abc "));
        return storage.read(ApiProvider::plantnet);
    });
    EXPECT_EQ(back.result(), QStringLiteral("2b10abc"));
    EXPECT_EQ(secrets().value(QStringLiteral("apikey.plantnet")), QStringLiteral("2b10abc"));
    EXPECT_TRUE(plain().isEmpty());
}

// A store that cannot answer is an error, not "no key": the caller must not ask for a new one.
TEST_F(ApiKeyStorageTest, AStoreThatCannotAnswerIsNotTakenForNoKey) {
    keys.write(ApiProvider::groq, QStringLiteral("gsk"));
    platform.secrets->available = false;
    EXPECT_THROW(keys.read(ApiProvider::groq), SecretStoreError);
    EXPECT_THROW(keys.presence(), SecretStoreError);
    EXPECT_THROW(keys.write(ApiProvider::groq, std::nullopt), SecretStoreError);
    platform.secrets->available = true;
    EXPECT_EQ(keys.read(ApiProvider::groq), QStringLiteral("gsk"));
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

// The iNaturalist user name is no secret: it is kept and read without a keyring, and never put
// into one.
TEST_F(ApiKeyStorageTest, TheInaturalistUserNameWorksWithoutAKeyring) {
    platform.secrets->available = false;
    EXPECT_EQ(keys.read(ApiProvider::inaturalistUsername), std::nullopt);
    keys.write(ApiProvider::inaturalistUsername, QStringLiteral("  ana \n"));
    EXPECT_EQ(keys.read(ApiProvider::inaturalistUsername), QStringLiteral("ana"));
    EXPECT_FALSE(keys.isUnprotected(ApiProvider::inaturalistUsername));
    platform.secrets->available = true;
    ApiKeyStorage::migrateLegacyEntries();
    EXPECT_FALSE(secrets().contains(QStringLiteral("apikey.inaturalistUsername")));
    EXPECT_EQ(plain().value(QStringLiteral("apikey.inaturalistUsername")), QStringLiteral("ana"));
    keys.write(ApiProvider::inaturalistUsername, std::nullopt);
    EXPECT_EQ(keys.read(ApiProvider::inaturalistUsername), std::nullopt);
}

// A name an earlier version kept in the keyring moves to the preferences on its first read, once;
// a keyring that cannot answer yet is asked again later.
TEST_F(ApiKeyStorageTest, AUserNameInTheKeyringMovesOverOnce) {
    secrets()[QStringLiteral("apikey.inaturalistUsername")] = QStringLiteral("ben");
    platform.secrets->available = false;
    EXPECT_EQ(keys.read(ApiProvider::inaturalistUsername), std::nullopt);
    platform.secrets->available = true;
    EXPECT_EQ(keys.read(ApiProvider::inaturalistUsername), QStringLiteral("ben"));
    EXPECT_FALSE(secrets().contains(QStringLiteral("apikey.inaturalistUsername")));
    platform.secrets->available = false;
    EXPECT_EQ(keys.read(ApiProvider::inaturalistUsername), QStringLiteral("ben"));
    // Taken off by the user, it does not come back from a stale keyring copy.
    platform.secrets->available = true;
    keys.write(ApiProvider::inaturalistUsername, std::nullopt);
    secrets()[QStringLiteral("apikey.inaturalistUsername")] = QStringLiteral("stale");
    EXPECT_EQ(keys.read(ApiProvider::inaturalistUsername), std::nullopt);
}

TEST(ApiKeyStorage, StorageNamesAreThePrefixAndTheProvidersName) {
    EXPECT_EQ(ApiKeyStorage::storageName(ApiProvider::groq), QStringLiteral("apikey.groq"));
    EXPECT_EQ(ApiKeyStorage::storageName(ApiProvider::davisApiSecret),
              QStringLiteral("apikey.davisApiSecret"));
}

} // namespace
} // namespace vd
