#pragma once

#include "data/services/sync/public/lan_sync_listener_handle.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vd {

class Preferences;

// The application's lifecycle as the listener sees it. On a desktop, losing the focus keeps the
// application resumed; only a minimised (hidden) or suspended one is not.
enum class AppLifecycle { resumed, inactive, hidden, paused, detached };

// Keeps the local-network sync listener running exactly while the user's switch is on and the
// application is resumed, remembers the switch ("lan_sync.enabled"), and announces each device
// that completes pairing. Observers connect to `changed`. Every start is a new run, with a new
// code and salt.
class LanSyncListenerManager : public QObject {
    Q_OBJECT
public:
    static inline const QString kEnabledKey = QStringLiteral("lan_sync.enabled");
    using Starter = std::function<std::unique_ptr<LanSyncListenerHandle>(
        std::function<void(const QString&)> onPaired, std::function<void()> onChanged)>;

    LanSyncListenerManager(Starter starter, std::shared_ptr<Preferences> preferences,
                           QObject* parent = nullptr);
    ~LanSyncListenerManager() override;

    // The desktop's state: a minimised window is hidden; focus loss alone stays resumed.
    static AppLifecycle lifecycleOf(Qt::ApplicationState state, bool minimised);

    bool enabled() const { return m_enabled; }
    bool foreground() const { return m_foreground; }
    const LanSyncListenerHandle* handle() const { return m_handle.get(); }
    const std::optional<QString>& lastError() const { return m_lastError; }

    void setEnabled(bool value);
    void didChangeAppLifecycleState(AppLifecycle state);
    void dispose();

Q_SIGNALS:
    void changed();
    void pairCompleted(const QString& deviceId);

private:
    void start();
    void stop();

    Starter m_starter;
    std::shared_ptr<Preferences> m_preferences;
    bool m_enabled = false;
    bool m_foreground = true;
    bool m_disposed = false;
    bool m_starting = false;
    std::unique_ptr<LanSyncListenerHandle> m_handle;
    std::optional<QString> m_lastError;
};

} // namespace vd
