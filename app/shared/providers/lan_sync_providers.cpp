/*
 * Creates the sync listener's manager and keeps it informed of the window and application state.
 * Changes of either kind end in the same report, which looks over the top-level windows and passes
 * one lifecycle state on. Disposing the provider disposes the manager.
 */
#include "shared/providers/lan_sync_providers.h"

#include "data/services/sync/public/lan_sync_listener_manager.h"
#include "data/services/sync/public/sync_api.h"
#include "shared/pairing_consent_dialog.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace vd {

namespace {

// Tells the manager when the program is minimised or back, or suspended.
class LanSyncLifecycleWatch : public QObject {
public:
    explicit LanSyncLifecycleWatch(LanSyncListenerManager* manager)
        : QObject(manager)
        , m_manager(manager) {
        // Without a GUI application the cast gives null and nothing is watched.
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            app->installEventFilter(this);
            connect(app, &QGuiApplication::applicationStateChanged, this, [this] { report(); });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application sees the events of every object in its thread, so child
        // widgets and non-widgets are sorted out here, before the cast.
        if (event->type() == QEvent::WindowStateChange && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            report();
        // False lets the event go on to its receiver.
        return false;
    }

private:
    void report() {
        // Ends true only when every counted window is minimised, since the loop stops at the first
        // that is not: one minimised and one normal window give false. With no window shown,
        // anyShown keeps the result false.
        bool minimised = false;
        bool anyShown = false;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip)
                continue;
            anyShown = true;
            minimised = top->isMinimized();
            if (!minimised)
                break;
        }
        if (m_manager)
            m_manager->didChangeAppLifecycleState(LanSyncListenerManager::lifecycleOf(
                QGuiApplication::applicationState(), anyShown && minimised));
    }
    QPointer<LanSyncListenerManager> m_manager;
};

} // namespace

const Provider<std::shared_ptr<LanSyncListenerManager>>
    lanSyncManagerProvider(QStringLiteral("lanSyncManagerProvider"), [](Ref& ref) {
        const auto sync = ref.watch(faceProvider<SyncApi>());
        std::shared_ptr<LanSyncListenerManager> manager =
            sync->makeListenerManager(std::make_shared<DialogPairingConsent>());
        // The manager is the watch's QObject parent and deletes it.
        new LanSyncLifecycleWatch(manager.get());
        ref.onDispose([manager] { manager->dispose(); });
        return manager;
    });

// A handle whose port is 0 counts as not running.
std::optional<int> runningListenerPort(const std::shared_ptr<LanSyncListenerManager>& manager) {
    if (manager && manager->handle() && manager->handle()->port() != 0)
        return int(manager->handle()->port());
    return std::nullopt;
}

} // namespace vd
