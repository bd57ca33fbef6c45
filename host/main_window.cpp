#include "main_window.h"

#include "platform/plugin_registry.h"
#include "plugins/avahi_dns_sd.h"
#include "plugins/dbus_notifications.h"
#include "plugins/desktop_share_sheet.h"
#include "plugins/desktop_url_launcher.h"
#include "plugins/file_dialog_pickers.h"
#include "plugins/keychain_secret_store.h"
#include "plugins/qt_positioning_location.h"
#include "plugins/settings_preferences.h"
#include "plugins/standard_paths_folders.h"
#include "window_geometry.h"

#include <QIcon>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

MainWindow::MainWindow() {
    setWindowTitle(QStringLiteral("Verdamira"));
    setWindowIcon(QIcon(QStringLiteral(":/branding/emblem.svg")));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSizeConstraint(QLayout::SetNoConstraint);
    setCentralWidget(central);
    // The screen's bounds hold over the content's minimum size: a first page taller than a small
    // screen scrolls or is cut rather than pushing the window past the screen's edges.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    placeOnScreen();
}

void MainWindow::placeOnScreen() {
    // Qt's coordinates are already logical: the scaling by the screen's DPI is its own. The size
    // is the outer one, frame included, where the platform draws a frame.
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setGeometry(hostWindowGeometry(room, 96.0).marginsRemoved(frame));
}

std::vector<HostPlugin> hostPlugins() {
    // Preferences and folders come first: the others and the application read them as they start.
    // Deep links need no plug-in here: the application's single-instance listener takes the
    // arguments of a later start.
    return {
        {QStringLiteral("preferences"),
         [](vd::PluginRegistry& r) { r.add<vd::Preferences>(std::make_shared<SettingsPreferences>()); }},
        {QStringLiteral("folders"),
         [](vd::PluginRegistry& r) { r.add<vd::FoldersPlugin>(std::make_shared<StandardPathsFolders>()); }},
        {QStringLiteral("pickers"),
         [](vd::PluginRegistry& r) {
             const auto pickers = std::make_shared<FileDialogPickers>();
             r.add<vd::FilePicker>(pickers);
             r.add<vd::ImagePicker>(pickers);
         }},
        {QStringLiteral("secrets"),
         [](vd::PluginRegistry& r) { r.add<vd::SecretStore>(std::make_shared<KeychainSecretStore>()); }},
        {QStringLiteral("location"),
         [](vd::PluginRegistry& r) {
             r.add<vd::LocationPlugin>(std::make_shared<vd::QtPositioningLocation>());
         }},
        {QStringLiteral("notifications"),
         [](vd::PluginRegistry& r) {
             r.add<vd::NotificationsPlugin>(std::make_shared<vd::DbusNotifications>());
         }},
        {QStringLiteral("dns-sd"),
         [](vd::PluginRegistry& r) { r.add<vd::DnsSdPlugin>(std::make_shared<AvahiDnsSd>()); }},
        {QStringLiteral("share"),
         [](vd::PluginRegistry& r) { r.add<vd::ShareSheet>(std::make_shared<DesktopShareSheet>()); }},
        {QStringLiteral("url-launcher"),
         [](vd::PluginRegistry& r) { r.add<vd::UrlLauncher>(std::make_shared<DesktopUrlLauncher>()); }},
    };
}
