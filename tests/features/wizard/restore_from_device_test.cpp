#include "data/services/sync/lan_sync_service.h"
#include "data/services/sync/public/lan_sync_listener_manager.h"
#include "features/wizard/restore_from_device_screen.h"
#include "features/wizard/welcome_step.h"
#include "l10n/app_localizations.h"
#include "shared/error_box.h"
#include "support/fake_plugins.h"
#include "support/garden_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"
#include "support/switchable_keyring.h"
#include "support/temp_database.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace vd {
namespace {

// Says yes to every pairing, as the user of the old device would.
class YesToPairing : public PairingConsent {
public:
    void ask(const PairingAsk&, std::function<void(bool)> answer) override {
        ++asked;
        answer(true);
    }
    int asked = 0;
};

class RestoreFromDeviceTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        showRoot(new Page(QStringLiteral("Welcome")));
    }
    std::unique_ptr<LanSyncListenerManager> makeManager() {
        return std::make_unique<LanSyncListenerManager>(
            [this](std::function<void(const QString&)> onPaired,
                   std::function<void()> onChanged) -> std::unique_ptr<LanSyncListenerHandle> {
                if (failStarts)
                    throw std::runtime_error("No port could be bound");
                LanSyncDeps deps{&db(),   ProtectedSecrets(m_secrets, nullptr),   m_prefs, m_consent,
                                 nullptr, {QHostAddress(QHostAddress::LocalHost)}};
                return LanSyncService(deps).startListener(onPaired, onChanged);
            },
            m_prefs);
    }
    RestoreFromDeviceScreen* open(LanSyncListenerManager& manager) {
        auto* screen = new RestoreFromDeviceScreen(&manager, m_container.get());
        m_navigator->push(screen);
        return screen;
    }
    static QString textOf(QWidget* in, const char* name) {
        auto* label = in->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }

    std::shared_ptr<test::SwitchableKeyring> m_secrets = std::make_shared<test::SwitchableKeyring>();
    std::shared_ptr<test::FakePreferences> m_prefs = std::make_shared<test::FakePreferences>();
    std::shared_ptr<YesToPairing> m_consent = std::make_shared<YesToPairing>();
    bool failStarts = false;
};

// The welcome page's slot opens the screen over the program's manager.
TEST_F(RestoreFromDeviceTest, TheWelcomeSlotOpensTheScreen) {
    const WizardRestoreEntries saved = WizardRestoreEntries::instance();
    auto manager = makeManager();
    RestoreFromDeviceScreen::mount([&] { return manager.get(); });
    ASSERT_TRUE(WizardRestoreEntries::instance().openRestoreFromDevice);
    WizardRestoreEntries::instance().openRestoreFromDevice(topPage());
    EXPECT_TRUE(qobject_cast<RestoreFromDeviceScreen*>(topPage()));
    qobject_cast<RestoreFromDeviceScreen*>(topPage())->leave();
    WizardRestoreEntries::instance() = saved;
}

// Two installations on 127.0.0.1: a wrong code keeps the new one waiting; the old one pairing
// with the right code hands over its data, and the new one refreshes and leaves for home.
TEST_F(RestoreFromDeviceTest, TheOldDevicePairsAndTheNewOneHoldsItsData) {
    test::TempDatabase old;
    test::addGardenProfile(old.db());
    old.db().execute(QStringLiteral("INSERT INTO flocks (id, name) VALUES ('f-old', 'Old flock')"));
    auto manager = makeManager();
    auto* screen = open(*manager);
    ASSERT_TRUE(waitFor([&] { return manager->handle() != nullptr; }));
    const int port = manager->handle()->port();
    const QString code = manager->handle()->code();
    LanSyncDeps oldDeps{&old.db(),
                        ProtectedSecrets(std::make_shared<test::FakeSecretStore>(), nullptr),
                        std::make_shared<test::FakePreferences>(),
                        nullptr,
                        nullptr,
                        {QHostAddress(QHostAddress::LocalHost)}};
    const QString wrong =
        code == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    EXPECT_NE(LanSyncService(oldDeps).pair(wrong, QStringLiteral("127.0.0.1"), port, std::nullopt),
              TransferResult::success);
    QTest::qWait(50);
    EXPECT_EQ(topPage(), screen) << "a wrong code keeps it waiting";
    EXPECT_FALSE(screen->pairingCompleted());

    EXPECT_EQ(LanSyncService(oldDeps).pair(code, QStringLiteral("127.0.0.1"), port, std::nullopt),
              TransferResult::success);
    EXPECT_TRUE(waitFor([&] { return topPage()->title() == QStringLiteral("Welcome"); }, 10000));
    EXPECT_EQ(m_consent->asked, 1);
    EXPECT_EQ(db().selectFirst(QStringLiteral("SELECT count(*) AS n FROM flocks WHERE id = 'f-old'"))
                  ->integer(QStringLiteral("n")),
              1);
    EXPECT_EQ(db().selectFirst(QStringLiteral("SELECT count(*) AS n FROM user_profile"))
                  ->integer(QStringLiteral("n")),
              1);
    EXPECT_TRUE(manager->enabled()) << "the pairing's ongoing sync keeps the listener";
}

TEST(RestoreFromDeviceLabels, AnAddressReadsByItsKindAndInterface) {
    EXPECT_EQ(RestoreFromDeviceScreen::addressLabel(
                  {QStringLiteral("192.168.42.7"), QStringLiteral("usb0"), LanAddressKind::usbTether}),
              QStringLiteral("USB tethering  \u00b7  usb0"));
    EXPECT_EQ(RestoreFromDeviceScreen::addressLabel(
                  {QStringLiteral("127.0.0.1"), QStringLiteral("lo"), LanAddressKind::loopback}),
              QStringLiteral("this machine only  \u00b7  lo"));
}

// The screen switches the listener on and shows the code, the port and a link on 127.0.0.1 when
// only loopback is bound; Cancel without a pairing puts the switch back and stops the listener.
TEST_F(RestoreFromDeviceTest, WaitsWithTheCodeAndCancelPutsTheSwitchBack) {
    auto manager = makeManager();
    auto* screen = open(*manager);
    ASSERT_TRUE(waitFor([&] { return screen->findChild<QLabel*>(QStringLiteral("deviceCode")) != nullptr; }));
    ASSERT_NE(manager->handle(), nullptr);
    EXPECT_TRUE(manager->enabled());
    EXPECT_EQ(textOf(screen, "deviceCode"), manager->handle()->code());
    EXPECT_EQ(textOf(screen, "devicePort"), QStringLiteral("Port: %1").arg(manager->handle()->port()));
    EXPECT_TRUE(screen->pairingLink().contains(QStringLiteral("127.0.0.1")))
        << screen->pairingLink().toStdString();
    EXPECT_TRUE(screen->pairingLink().contains(manager->handle()->code()));
    EXPECT_TRUE(textOf(screen, "deviceSteps").contains(QStringLiteral("\"Paste pairing link\"")));
    EXPECT_TRUE(textOf(screen, "deviceSteps").contains(QStringLiteral("\"Enter manually\"")));

    auto* cancel = screen->findChild<QPushButton*>(QStringLiteral("deviceCancel"));
    ASSERT_TRUE(cancel);
    cancel->click();
    EXPECT_FALSE(manager->enabled());
    EXPECT_EQ(manager->handle(), nullptr);
    EXPECT_EQ(topPage()->title(), QStringLiteral("Welcome"));

    // Switched on before: leaving keeps it on.
    manager->setEnabled(true);
    screen = open(*manager);
    QTest::qWait(50);
    screen->leave();
    EXPECT_TRUE(manager->enabled());
    EXPECT_NE(manager->handle(), nullptr);
}

TEST_F(RestoreFromDeviceTest, AFailedStartSaysWhyAndCanBeTriedAgain) {
    failStarts = true;
    auto manager = makeManager();
    auto* screen = open(*manager);
    ASSERT_TRUE(waitFor([&] {
        auto* box = screen->findChild<ErrorBox*>();
        return box && !box->text().isEmpty();
    }));
    EXPECT_TRUE(
        screen->findChild<ErrorBox*>()->text().startsWith(QStringLiteral("Could not start listener: ")));
    auto* startButton = screen->findChild<QPushButton*>(QStringLiteral("startListening"));
    ASSERT_TRUE(startButton);
    EXPECT_TRUE(startButton->isEnabled());
    failStarts = false;
    manager->setEnabled(false);
    startButton->click();
    EXPECT_TRUE(waitFor([&] { return manager->handle() != nullptr; }));
    screen->leave();
    EXPECT_FALSE(manager->enabled()) << "the screen switched it on";
}

// This computer without a keyring, or the old device without one: the pairing is refused before
// anything crosses, and this screen stops waiting and says why; Start tries again with a new run.
TEST_F(RestoreFromDeviceTest, APairingThatCannotBeKeptStopsTheWaitAndSaysWhy) {
    struct Case {
        bool hereNoKeyring;
        TransferResult oldDevice;
        QString said;
    } cases[] = {
        {true, TransferResult::peerNoKeyring, AppLocalizations::ofOrTemplate().syncNoKeyring()},
        {false, TransferResult::noKeyring, AppLocalizations::ofOrTemplate().syncPeerNoKeyring()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        m_secrets->noKeyring = c.hereNoKeyring;
        auto oldSecrets = std::make_shared<test::SwitchableKeyring>();
        oldSecrets->noKeyring = !c.hereNoKeyring;
        auto manager = makeManager();
        auto* screen = open(*manager);
        ASSERT_TRUE(
            waitFor([&] { return screen->findChild<QLabel*>(QStringLiteral("deviceCode")) != nullptr; }));
        test::TempDatabase oldDevice;
        LanSyncDeps deps{&oldDevice.db(), ProtectedSecrets(oldSecrets, nullptr), m_prefs, nullptr, nullptr};
        EXPECT_EQ(LanSyncService(deps).pair(manager->handle()->code(), QStringLiteral("127.0.0.1"),
                                            manager->handle()->port(), std::nullopt),
                  c.oldDevice);
        ASSERT_TRUE(waitFor([&] {
            auto* box = screen->findChild<ErrorBox*>();
            return box && box->text() == c.said;
        }));
        if (const QString folder = test::screenshotFolder(); !folder.isEmpty())
            m_window.grab().save(QDir(folder).filePath(QStringLiteral("restore-from-device-keyring-%1.png")
                                                           .arg(c.hereNoKeyring ? "here" : "there")));
        EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("deviceCode")), nullptr) << "no longer waiting";
        EXPECT_EQ(m_consent->asked, 0);
        auto* startButton = screen->findChild<QPushButton*>(QStringLiteral("startListening"));
        ASSERT_TRUE(startButton);
        startButton->click();
        ASSERT_TRUE(
            waitFor([&] { return screen->findChild<QLabel*>(QStringLiteral("deviceCode")) != nullptr; }));
        EXPECT_FALSE(manager->handle()->keyringRefusal());
        screen->leave();
    }
}

// Two completed pairings give one refresh; data without a profile keeps the screen and says so,
// with one it closes; either way the listener goes on for the ongoing sync.
TEST_F(RestoreFromDeviceTest, OnePairingClosesTheScreenOrSaysWhyItStays) {
    auto manager = makeManager();
    auto* screen = open(*manager);
    ASSERT_TRUE(waitFor([&] { return manager->handle() != nullptr; }));
    QSignalSpy restored(screen, &RestoreFromDeviceScreen::restored);
    Q_EMIT manager->pairCompleted(QStringLiteral("old-device"));
    Q_EMIT manager->pairCompleted(QStringLiteral("old-device"));
    ASSERT_TRUE(waitFor([&] { return restored.count() >= 1; }));
    QTest::qWait(100);
    EXPECT_EQ(restored.count(), 1);
    EXPECT_EQ(topPage(), screen) << "no profile: the screen stays";
    EXPECT_TRUE(snackText().contains(QStringLiteral("holds no profile")));
    screen->leave();
    EXPECT_TRUE(manager->enabled()) << "a completed pairing keeps the listener";

    test::addGardenProfile(db());
    screen = open(*manager);
    QTest::qWait(50);
    Q_EMIT manager->pairCompleted(QStringLiteral("old-device"));
    EXPECT_TRUE(waitFor([&] { return topPage()->title() == QStringLiteral("Welcome"); }));
    EXPECT_TRUE(manager->enabled());
}

} // namespace
} // namespace vd
