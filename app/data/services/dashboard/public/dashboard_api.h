#pragma once

#include "data/api/result.h"
#include "data/services/dashboard/public/dashboard_snapshot.h"
#include "data/services/dashboard/public/fertigation_refill.h"
#include "data/services/dashboard/public/irrigation_card_data.h"
#include "data/services/dashboard/public/irrigation_reconcile.h"
#include "data/services/dashboard/public/rainfed_plant.h"
#include "data/services/dashboard/public/weather_poll_status.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// What a refresh needs to tell whether its weather poll worked.
struct WeatherPollCheck {
    std::optional<WeatherPollStatus> poll;
    // Whether the active place has coordinates; only asked when there is no poll since then.
    bool located = false;
};

// The home screen's own data.
class DashboardApi {
public:
    explicit DashboardApi(std::shared_ptr<GardenDatabase> db);

    // Whether the reminder-health banner was closed for this build of the program.
    QFuture<Result<bool>> healthBannerDismissedFor(QString build) const;
    QFuture<Result<void>> dismissHealthBanner(QString build) const;

    QFuture<Result<DashboardSnapshot>> snapshot(SnapshotScope scope) const;
    // The last weather poll the cycle recorded; none before the first.
    QFuture<Result<std::optional<WeatherPollStatus>>> weatherPollStatus() const;
    QFuture<Result<WeatherPollCheck>> weatherPollCheck(QDateTime since) const;

    // The water cards of the active place.
    QFuture<Result<IrrigationCardData>> irrigationCard() const;
    QFuture<Result<std::vector<RainfedPlant>>> rainfedPlants() const;
    QFuture<Result<std::vector<FertigationRefill>>> fertigationRefills() const;
    // The irrigation reconcile when it is due (`reconcile` replaces the built-in one, for tests).
    QFuture<Result<void>> reconcileIrrigationIfDue(IrrigationReconcile reconcile) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
