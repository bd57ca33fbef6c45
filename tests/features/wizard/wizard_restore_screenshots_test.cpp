#include "data/services/sync/lan_sync_service.h"
#include "data/services/sync/public/lan_sync_listener_manager.h"
#include "features/wizard/restore_from_device_screen.h"
#include "features/wizard/welcome_step.h"
#include "l10n/localization_scope.h"
#include "support/fake_plugins.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QLabel>

namespace vd {
namespace {

// Pictures of the wizard's restores in every look: the welcome page with both ways in and the
// device screen waiting for the other device.
class WizardRestoreScreenshots : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        m_looks.folder = test::screenshotFolder();
        if (m_looks.folder.isEmpty())
            GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
        ScreenWindowTest::SetUp();
        m_looks.window = &m_window;
        m_looks.navigator = m_navigator;
        m_saved = WizardRestoreEntries::instance();
        m_manager = std::make_unique<LanSyncListenerManager>(
            [this](std::function<void(const QString&)> onPaired, std::function<void()> onChanged) {
                LanSyncDeps deps{&db(),   ProtectedSecrets(m_secrets, nullptr),   m_prefs, nullptr,
                                 nullptr, {QHostAddress(QHostAddress::LocalHost)}};
                return LanSyncService(deps).startListener(onPaired, onChanged);
            },
            m_prefs);
        RestoreFromDeviceScreen::mount([this] { return m_manager.get(); });
    }
    void TearDown() override {
        if (m_looks.folder.isEmpty())
            return;
        WizardRestoreEntries::instance() = m_saved;
        ScreenWindowTest::TearDown();
    }
    void shootAll(const char* name, const std::function<Page*()>& make) {
        for (const bool arabic : {false, true}) {
            if (arabic) {
                m_looks.inArabic();
            } else {
                m_looks.language = QStringLiteral("en");
                LocalizationScope::install(m_looks.language);
                m_window.setLayoutDirection(Qt::LeftToRight);
            }
            showRoot(make());
            QTest::qWait(100);
            m_looks.shoot(m_navigator, QString::fromLatin1(name));
        }
    }

    test::ScreenshotLooks m_looks;
    WizardRestoreEntries m_saved;
    std::shared_ptr<test::FakeSecretStore> m_secrets = std::make_shared<test::FakeSecretStore>();
    std::shared_ptr<test::FakePreferences> m_prefs = std::make_shared<test::FakePreferences>();
    std::unique_ptr<LanSyncListenerManager> m_manager;
};

TEST_F(WizardRestoreScreenshots, WelcomeAndDevice) {
    shootAll("wizard-welcome-restores", [this] {
        auto* page = new Page(QStringLiteral("Setup"));
        page->setBody(new WelcomeStep([] {}, *m_container));
        return page;
    });
    shootAll("wizard-restore-device",
             [this] { return new RestoreFromDeviceScreen(m_manager.get(), m_container.get()); });
}

} // namespace
} // namespace vd
