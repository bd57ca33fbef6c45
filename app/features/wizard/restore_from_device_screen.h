#pragma once

#include "shared/page.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace vd {

class LanSyncListenerManager;
class ProviderContainer;
struct LanAddress;

// "Restore from another device": switches the program's local-network sync listener on, shows
// what the other device needs to pair (the pairing link to copy and as a QR code, the addresses,
// the port and the code) and waits. The listener applies the data that comes with the pairing;
// on its first completed pairing the screen refreshes the profile and closes, so the root view
// shows home. Leaving without a pairing puts the sync switch back as it was.
class RestoreFromDeviceScreen : public Page {
    Q_OBJECT
public:
    RestoreFromDeviceScreen(LanSyncListenerManager* manager, ProviderContainer* container,
                            QWidget* parent = nullptr);
    ~RestoreFromDeviceScreen() override;

    QCoro::Task<> start();
    // Cancel and Back: the switch as it was, then the screen closes.
    void leave();

    // Fills the welcome page's "Restore from another device" slot: `manager` gives the program's
    // listener manager (none: the button stays hidden).
    static void mount(std::function<LanSyncListenerManager*()> manager);

    // "USB tethering  ·  usb0".
    static QString addressLabel(const LanAddress& address);
    // The pairing link the QR code and "Copy pairing link" give.
    QString pairingLink() const;
    bool pairingCompleted() const { return m_completed; }

Q_SIGNALS:
    // After the refresh that follows a completed pairing (the screen closes then, unless the data
    // holds no profile).
    void restored();

private:
    void rebuild();
    // Stops waiting when a pairing was refused because one side has no keyring to keep it: the
    // refusal shows with Start, which begins a fresh run.
    void managerChanged();
    void buildIdle(QVBoxLayout* layout);
    void buildWaiting(QVBoxLayout* layout);
    QCoro::Task<> paired();
    void restoreSwitch();

    QPointer<LanSyncListenerManager> m_manager;
    ProviderContainer* m_container;
    QWidget* m_holder = nullptr;
    std::optional<bool> m_switchBefore; // set when this screen switched sync on
    bool m_starting = false;
    bool m_completed = false;
    bool m_refused = false; // the listener's run refused a pairing for want of a keyring
    bool m_subscribed = false;
    std::optional<QString> m_error;
    QString m_notice;
};

} // namespace vd
