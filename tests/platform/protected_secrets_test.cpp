#include "platform/protected_secrets.h"

#include "support/fake_plugins.h"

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
    EXPECT_THROW(none.read(QStringLiteral("k")), SecretStoreError);
    EXPECT_TRUE(plain().isEmpty());
    EXPECT_TRUE(stored().isEmpty());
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
