#pragma once

#include "data/api/result.h"

#include <QFuture>
#include <QString>
#include <memory>

namespace vd {

class GardenDatabase;

// The home screen's own data.
class DashboardApi {
public:
    explicit DashboardApi(std::shared_ptr<GardenDatabase> db);

    // Whether the reminder-health banner was closed for this build of the program.
    QFuture<Result<bool>> healthBannerDismissedFor(QString build) const;
    QFuture<Result<void>> dismissHealthBanner(QString build) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
