#include "platform/protected_secrets.h"

#include "support/fake_plugins.h"
#include "support/switchable_keyring.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class ProtectedSecretsTest : public ::testing::Test {
protected:
    test::FakePlatform platform;
    ProtectedSecrets secrets;
    QMap<QString, QString>& stored() { return platform.secrets->values; }
    QMap<QString, QString>& plain() { return platform.preferences->strings; }
};

TEST_F(ProtectedSecretsTest, MovingPlainEntriesKeepsWhatIsAlreadyProtectedAndWhatCannotMove) {
    stored()[QStringLiteral("a")] = QStringLiteral("protected");
    plain()[QStringLiteral("a")] = QStringLiteral("stale");
    plain()[QStringLiteral("b")] = QStringLiteral("legacy");
    plain()[QStringLiteral("other")] = QStringLiteral("stays");
    EXPECT_EQ(secrets.migrateLegacy({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}), 2);
    EXPECT_EQ(stored().value(QStringLiteral("a")), QStringLiteral("protected"));
    EXPECT_EQ(stored().value(QStringLiteral("b")), QStringLiteral("legacy"));
    EXPECT_EQ(plain().keys(), QStringList{QStringLiteral("other")});

    plain()[QStringLiteral("d")] = QStringLiteral("kept");
    platform.secrets->available = false;
    EXPECT_EQ(secrets.migrateLegacy({QStringLiteral("d")}), 0);
    EXPECT_EQ(plain().value(QStringLiteral("d")), QStringLiteral("kept"));
}

TEST_F(ProtectedSecretsTest, WithoutARegisteredStoreNothingIsWrittenInTheClear) {
    ProtectedSecrets none(nullptr, platform.preferences);
    EXPECT_THROW(none.write(QStringLiteral("k"), QStringLiteral("secret")), SecretStoreError);
    EXPECT_EQ(none.read(QStringLiteral("k")), std::nullopt);
    EXPECT_TRUE(plain().isEmpty());
    EXPECT_TRUE(stored().isEmpty());
}

// No keyring running: nothing was ever stored there, so a read is "no entry" (a plain copy from an
// earlier installation still answers); a write says that the keyring is missing and writes nothing.
// A keyring that is there but does not answer stays a failure.
TEST_F(ProtectedSecretsTest, WithoutAKeyringAReadIsNoEntryAndAWriteSaysWhy) {
    auto keyring = std::make_shared<test::SwitchableKeyring>();
    keyring->noKeyring = true;
    ProtectedSecrets none(keyring, platform.preferences);
    EXPECT_FALSE(none.hasKeyring());
    EXPECT_EQ(none.read(QStringLiteral("k")), std::nullopt);
    plain()[QStringLiteral("old")] = QStringLiteral("legacy");
    EXPECT_EQ(none.read(QStringLiteral("old")), QStringLiteral("legacy"));
    EXPECT_EQ(plain().value(QStringLiteral("old")), QStringLiteral("legacy"));
    EXPECT_THROW(none.write(QStringLiteral("k"), QStringLiteral("secret")), SecretStoreUnavailableError);
    EXPECT_FALSE(plain().contains(QStringLiteral("k")));
    EXPECT_TRUE(keyring->asked.isEmpty());

    keyring->noKeyring = false;
    keyring->available = false;
    EXPECT_TRUE(none.hasKeyring());
    EXPECT_THROW(none.read(QStringLiteral("k")), SecretStoreError);
}

TEST_F(ProtectedSecretsTest, TheAsyncFormsAnswerFromAWorker) {
    ASSERT_TRUE(platform.secrets->writeAsync(QStringLiteral("k"), QStringLiteral("v")).result());
    const SecretLookup found = platform.secrets->readAsync(QStringLiteral("k")).result();
    EXPECT_TRUE(found.isFound());
    EXPECT_EQ(found.value, QStringLiteral("v"));
    EXPECT_TRUE(platform.secrets->removeAsync(QStringLiteral("k")).result());
    EXPECT_EQ(platform.secrets->readAsync(QStringLiteral("k")).result().status,
              SecretLookup::Status::missing);
}

} // namespace
} // namespace vd
