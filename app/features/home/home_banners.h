#pragma once

#include "features/home/home_services.h"
#include "shared/providers/providers.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace vd {

// The newer release the update check found and the user has not put off; none otherwise.
class UpdateNotifier : public Notifier<std::optional<HomeServices::UpdateOffer>> {
public:
    std::optional<HomeServices::UpdateOffer> build(Ref& ref) override;
    // "Later": remembers the version and hides the banner.
    void dismiss();

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

public:
    ~UpdateNotifier() override { *m_alive = false; }
};

// A notice that the platform probe raised; false until the probe answered.
class ProbeNotifier : public Notifier<bool> {
public:
    using Probe = std::function<QFuture<Result<bool>>(const Apis&)>;
    explicit ProbeNotifier(Probe probe)
        : m_probe(std::move(probe)) {}
    bool build(Ref& ref) override;

private:
    Probe m_probe;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

public:
    ~ProbeNotifier() override { *m_alive = false; }
};

// Reminders may be held back by the system; false once dismissed for this build.
class ReminderHealthNotifier : public Notifier<bool> {
public:
    bool build(Ref& ref) override;
    void dismiss();
    // The version and build number of the running program ("0.1.0+0").
    static QString buildText();

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

public:
    ~ReminderHealthNotifier() override { *m_alive = false; }
};

// Each is computed once per run and kept.
extern const NotifierProvider<UpdateNotifier> updateNotifierProvider;
extern const NotifierProvider<ProbeNotifier> directInstallNoticeProvider;
extern const NotifierProvider<ReminderHealthNotifier> reminderHealthNotifierProvider;

// The three notices above the tab content, in order: update, direct install, reminder health.
// Each takes no room while it has nothing to say.
class HomeBanners : public QWidget {
    Q_OBJECT
public:
    explicit HomeBanners(QWidget* parent = nullptr, ProviderContainer* container = nullptr);
    // Takes the texts of the interface language in use (the shell calls it when that changes).
    void retranslate();

private:
    QWidget* m_update;
    QLabel* m_updateText;
    QPushButton* m_download;
    QPushButton* m_later;
    QWidget* m_directInstall;
    QLabel* m_directText;
    QPushButton* m_openApps;
    QPushButton* m_gotIt;
    QWidget* m_reminderHealth;
    QLabel* m_healthText;
    QPushButton* m_fix;
    QPushButton* m_dismiss;
    QString m_offerVersion;
    bool m_directInstallClosed = false;
    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
};

} // namespace vd
