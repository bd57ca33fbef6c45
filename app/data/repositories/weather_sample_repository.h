#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
class RawRow;
struct WeatherSample;

// Weather samples of a property (with the legacy rows written before there were places).
class WeatherSampleRepository {
public:
    static constexpr std::int64_t kPayloadLifetimeSeconds = 2'592'000; // 30 days

    explicit WeatherSampleRepository(GardenDatabase& database)
        : m_db(database) {}

    // Newest first, from `since` on. A missing property id means the active one.
    std::vector<WeatherSample> forProperty(const std::optional<QString>& propertyId = std::nullopt,
                                           const std::optional<QDateTime>& since = std::nullopt);
    // The same rows with only the time, source, temperature and rain of each read: what the
    // station's daily aggregates are made of.
    std::vector<WeatherSample> readingsForProperty(const std::optional<QString>& propertyId,
                                                   const QDateTime& since);
    // Those rows as they are stepped, newest first: "sampled_at", "source", "temp_f" and
    // "precip_today_in", in that order.
    void forEachReadingRow(const std::optional<QString>& propertyId, const QDateTime& since,
                           const std::function<void(const RawRow&)>& onRow);
    // The active property's newest sample.
    std::optional<WeatherSample> latest();
    // Drops the raw provider payload of samples older than the lifetime; the number of rows changed.
    int stripStalePayloads();

private:
    GardenDatabase& m_db;
};

} // namespace vd
