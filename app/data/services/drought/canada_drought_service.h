#pragma once

#include "data/services/drought/public/drought_level.h"
#include "platform/http_client.h"

#include <QDateTime>
#include <optional>

namespace vd {

class GardenDatabase;

// The drought class of the Canadian Drought Monitor raster at the point (Agriculture and
// Agri-Food Canada's image service) and the date of the latest report, into the drought state row.
class CanadaDroughtService {
public:
    static constexpr const char* kService = "aafcWebServices";
    static constexpr qint64 kRefreshSeconds = 1'728'000; // 20 days

    explicit CanadaDroughtService(GardenDatabase& database);
    CanadaDroughtService(GardenDatabase& database, HttpClient client);

    // True when fresh or refreshed; false after a recent error (unless forced) or a failed run.
    bool sync(double latitude, double longitude, bool force = false);

    static HttpClient defaultClient();

private:
    // The raster's class at the point as text; none when the answer has no value. Throws HttpError.
    std::optional<QString> _identifyDroughtClass(double latitude, double longitude) const;
    // The end date of the latest report; none (logged) on any failure.
    std::optional<QDateTime> _latestReportDate() const;

    GardenDatabase& m_db;
    HttpClient m_client;
};

// "0" to "4" give d0 to d4, as do the same whole numbers written with decimals ("2.0"); empty,
// "nodata" or any other text gives none.
DroughtLevel canadaDroughtLevelFromCdmValue(const QString& classText);

} // namespace vd
