#pragma once

#include "data/services/insights/public/pest_alerts_bundle.h"
#include "shared/dashboard_card.h"
#include "shared/providers/consumer_ref.h"
#include "shared/providers/providers.h"

#include <QFuture>

class QPushButton;

namespace vd {

class AppLocalizations;

// The active place's pest alerts; recomputed on a switch of place, a sync and a refresh.
extern const FutureProvider<PestAlertsBundle> pestAlertsProvider;

// "59m ago", "1h ago" … "23h ago", then "1d ago": whole units from `asOf` to `now`.
QString pestRelativeAsOf(const AppLocalizations& t, const QDateTime& asOf, const QDateTime& now);
// The yard sightings and the crops hit, joined by "  ·  ".
QString pestAlertSubtitle(const AppLocalizations& t, const PestAlert& alert);
// The organic claim only when every listed biocontrol is flagged as approved.
bool pestEveryListedControlApproved(const PestAlertsBundle& bundle);
// Opens an alert's source (http and https only); false when nothing was opened.
bool openPestSource(const QString& url);

// The dashboard's last card: the pests seen near the place on crops it grows, or why there are
// none; nothing while the alerts load or when they failed.
class PestAlertsCard : public DashboardCard {
    Q_OBJECT
public:
    explicit PestAlertsCard(ProviderContainer* container, QWidget* parent = nullptr);
    QString text() const;
    // Runs "Sync iNaturalist now"; completes on the UI thread with the snack bar's text.
    QFuture<QString> sync();

private:
    void rebuild();
    QWidget* alertRow(const PestAlert& alert, const std::vector<BiocontrolEntry>& controls);
    ConsumerRef m_ref;
    QWidget* m_body;
    bool m_syncing = false;
};

} // namespace vd
