#include "plugins/keychain_secret_store.h"

#include "platform/protected_secrets.h"
#include "support/fake_plugins.h"
#include "support/private_bus_test.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

const QString kName = QStringLiteral("apikey.groq");
const QByteArray kSecret = "gsk-keychain-test-secret";

// Every file under `folder` whose bytes hold `needle`.
QStringList filesHolding(const QString& folder, const QByteArray& needle) {
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
            found << file.fileName();
    }
    return found;
}

class KeychainSecretStoreTest : public test::PrivateBusTest {
protected:
    void SetUp() override {
        PrivateBusTest::SetUp();
        if (IsSkipped())
            return;
        m_savedHome = qgetenv("HOME");
        qputenv("HOME", m_home.path().toUtf8());
    }
    void TearDown() override {
        if (!IsSkipped())
            qputenv("HOME", m_savedHome);
        PrivateBusTest::TearDown();
    }
    QTemporaryDir m_home;
    QByteArray m_savedHome;
};

TEST_F(KeychainSecretStoreTest, WithoutAKeyringServiceASaveSaysSoAtOnceAndLeavesNoFile) {
    auto store = std::make_shared<KeychainSecretStore>(connect(QStringLiteral("keychain")));
    auto legacy = std::make_shared<test::FakePreferences>();
    ProtectedSecrets secrets(store, legacy);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(store->isAvailable());
    EXPECT_THROW(secrets.write(kName, QString::fromLatin1(kSecret)), SecretStoreUnavailableError);
    EXPECT_EQ(secrets.read(kName), std::nullopt) << "nothing can have been stored without a keyring";
    EXPECT_LT(clock.elapsed(), 2000) << "said at once, not after the keyring's long wait";
    EXPECT_TRUE(legacy->strings.isEmpty()) << "never a plain copy";
    EXPECT_EQ(filesHolding(m_home.path(), kSecret), QStringList());
}

} // namespace
} // namespace vd
