#pragma once

#include "data/services/sync/public/pair_link.h"
#include "data/services/sync/public/sync_api.h"
#include "shared/page.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vd {

class LanSyncListenerManager;
class OutlinedField;
class ProviderContainer;
class ProviderSubscription;
class SettingsSwitchRow;

// The local-network sync between two installations: the listener's switch, this device's pairing
// values (QR code, link and text), pairing with another device from its link or its values, the
// paired devices with "Sync now" and "Forget", and the rows that did not sync. One pairing or one
// pass at a time: both buttons wait while one runs.
class SyncDevicesScreen : public Page {
    Q_OBJECT
public:
    explicit SyncDevicesScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~SyncDevicesScreen() override;

    // The wait between pairing attempts that could not reach the device (tests shorten it).
    static int& retryWaitMs();

    void pairWith(const ParsedPair& pair);
    void syncNow();
    bool busy() const { return m_busy; }

Q_SIGNALS:
    // A pairing or a pass ended and its message showed.
    void finishedWork();

private:
    void buildUi();
    QWidget* buildEnableCard(QWidget* parent);
    QWidget* buildPeersCard(QWidget* parent);
    QWidget* buildManualEntry(QWidget* parent);
    void showManager();
    void showPairCard();
    void showPeers(const std::vector<SyncPeer>& peers);
    void readIssues();
    void showIssues(int count);
    void openIssuesDialog();
    void forget(const SyncPeer& peer);
    void pasteLink();
    void manualPair();
    void setBusy(bool busy);
    void say(const QString& text, int durationMs = 4000, bool offerIssues = false);
    QCoro::Task<> runPairing(ParsedPair pair);
    QCoro::Task<> runPass();
    QCoro::Task<> askToForget(SyncPeer peer);
    std::shared_ptr<SyncApi> sync() const;

    QPointer<ProviderContainer> m_container;
    std::shared_ptr<LanSyncListenerManager> m_manager;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    bool m_busy = false;
    int m_issuesRead = 0;
    SettingsSwitchRow* m_switch = nullptr;
    QLabel* m_stateLine = nullptr;
    QLabel* m_errorLine = nullptr;
    QPushButton* m_syncNow = nullptr;
    QVBoxLayout* m_peerRows = nullptr;
    QWidget* m_issuesCard = nullptr;
    QPushButton* m_issuesTile = nullptr;
    QWidget* m_pairCard = nullptr;
    QVBoxLayout* m_pairValues = nullptr;
    QWidget* m_waitingCard = nullptr;
    QWidget* m_manualFields = nullptr;
    QPushButton* m_manualOpen = nullptr;
    OutlinedField* m_ip = nullptr;
    OutlinedField* m_port = nullptr;
    OutlinedField* m_code = nullptr;
    QPushButton* m_manualPair = nullptr;
    QPushButton* m_pasteLink = nullptr;
    QString m_link;
};

} // namespace vd
