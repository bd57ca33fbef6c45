#include "main_window.h"

#include "platform/plugin_registry.h"
#include "plugins/avahi_dns_sd.h"
#include "plugins/dbus_notifications.h"
#include "plugins/desktop_share_sheet.h"
#include "plugins/keychain_secret_store.h"
#include "plugins/qt_positioning_location.h"
#include "plugins/settings_preferences.h"
#include "plugins/standard_paths_folders.h"

#include <QScreen>
#include <QVBoxLayout>

MainWindow::MainWindow() {
    setWindowTitle(QStringLiteral("Verdamira"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(central);
    // Within the screen, as no window manager may be there to fit it: 1280 x 800 where it fits,
    // centred.
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    const QSize size = QSize(1280, 800).boundedTo(room.size());
    resize(size);
    move(room.x() + (room.width() - size.width()) / 2, room.y() + (room.height() - size.height()) / 2);
}

void registerPlugins(vd::PluginRegistry& registry) {
    registry.add<vd::Preferences>(std::make_shared<SettingsPreferences>());
    registry.add<vd::FoldersPlugin>(std::make_shared<StandardPathsFolders>());
    registry.add<vd::SecretStore>(std::make_shared<KeychainSecretStore>());
    registry.add<vd::NotificationsPlugin>(std::make_shared<vd::DbusNotifications>());
    registry.add<vd::LocationPlugin>(std::make_shared<vd::QtPositioningLocation>());
    registry.add<vd::ShareSheet>(std::make_shared<DesktopShareSheet>());
    registry.add<vd::DnsSdPlugin>(std::make_shared<AvahiDnsSd>());
}
