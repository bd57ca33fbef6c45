#pragma once

#include "data/services/weather/public/weather_api.h"
#include "shared/dashboard_card.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <QSet>
#include <memory>
#include <vector>

class QLabel;

namespace vd {

// The alerts in force for the active property (and those stored without one), most severe
// first, then by expiry; follows the weather_alerts table for the whole run.
extern const StreamProvider<std::vector<WeatherAlert>> activeWeatherAlertsProvider;
// The alerts the user closed during this run; nothing is stored.
extern const StateProvider<QSet<QString>> dismissedWeatherAlertIdsProvider;

// Orders alerts by severity (stable, so equal ranks keep their expiry order) and keeps those
// that expire after `now`.
std::vector<WeatherAlert> alertsInForce(std::vector<WeatherAlert> byExpiry, const QDateTime& now);

// The dashboard's first card: up to three alerts with a count of the rest; nothing when no
// alert is left to show.
class WeatherAlertsCard : public DashboardCard {
    Q_OBJECT
public:
    explicit WeatherAlertsCard(QWidget* parent = nullptr, ProviderContainer* container = nullptr);

private:
    void showAlerts(const std::vector<WeatherAlert>& alerts, const QSet<QString>& dismissed);
    void refresh();
    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    QWidget* m_entries = nullptr;
    QLabel* m_heading;
    QLabel* m_headingIcon;
};

} // namespace vd
