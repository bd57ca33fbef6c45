#pragma once

#include "platform/http_client.h"

#include <QDateTime>
#include <functional>
#include <map>
#include <optional>

namespace vd {

// What a normal week of reference evapotranspiration is in each calendar month at a pair of
// coordinates: the mean daily ET0 of the five complete calendar years before this one, from the
// Open-Meteo archive (the frost-date service's archive client), times 7, in inches. Answers stay
// in a process-wide cache, shared by every instance under one lock, for 30 days. Blocking; never
// fails: without a usable answer it gives the cached map however old, or nothing.
class ClimateNormalsService {
public:
    using Now = std::function<QDateTime()>;
    static constexpr qint64 kFreshDays = 30;

    ClimateNormalsService();
    // `now` is the clock the cache age and the archive years are read from.
    explicit ClimateNormalsService(HttpClient client, Now now = {});

    // Month (1-12) → inches of ET0 in a week; months without archive days are absent.
    std::optional<std::map<int, double>> weeklyEtByMonth(double latitude, double longitude) const;

    // Forgets every cached answer (tests).
    static void clearCache();

private:
    std::optional<std::map<int, double>> fetch(double latitude, double longitude, const QDateTime& now) const;

    HttpClient m_client;
    Now m_now;
};

} // namespace vd
