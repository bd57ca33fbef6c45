#pragma once

#include "data/services/drought/public/drought_level.h"
#include "platform/http_client.h"

#include <QDateTime>
#include <optional>
#include <utility>

namespace vd {

class GardenDatabase;

// The latest Combined Drought Indicator at the point, from the European Drought Observatory's
// web-map services, into the drought state row.
class EuropeDroughtService {
public:
    static constexpr const char* kService = "edoWebServices";
    static constexpr qint64 kRefreshSeconds = 691'200;   // 8 days
    static constexpr qint64 kHistorySeconds = 3'888'000; // 45 days

    explicit EuropeDroughtService(GardenDatabase& database);
    EuropeDroughtService(GardenDatabase& database, HttpClient client);

    bool sync(double latitude, double longitude, bool force = false);

    static HttpClient defaultClient();

private:
    // The last (date, indicator value) of the answer; none when the answer lacks either. Throws
    // HttpError.
    std::optional<std::pair<QDateTime, int>> _latestCdiValue(double latitude, double longitude) const;

    GardenDatabase& m_db;
    HttpClient m_client;
};

// 1 gives d0, 2 gives d2, 3 gives d4; any other value none.
DroughtLevel europeDroughtLevelFromCdi(int value);

} // namespace vd
