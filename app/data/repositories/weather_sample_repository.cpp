#include "data/repositories/weather_sample_repository.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/repositories/active_property_repository.h"
#include "data/sql_filter.h"
#include "data/tables/weather_samples_table.h"
#include "platform/clock.h"

namespace vd {

std::vector<WeatherSample> WeatherSampleRepository::forProperty(const std::optional<QString>& propertyId,
                                                                const std::optional<QDateTime>& since) {
    auto filter = ActivePropertyRepository::ownedOrLegacy(
        QStringLiteral("\"property_id\""),
        propertyId ? propertyId : ActivePropertyRepository(m_db).resolveReadOnly());
    if (since) {
        filter.sql += QStringLiteral(" AND \"sampled_at\" >= ?");
        filter.binds.push_back(since->toSecsSinceEpoch());
    }
    return m_db.weatherSamples().select(filter.sql, filter.binds, QStringLiteral("\"sampled_at\" DESC"));
}

std::vector<WeatherSample>
WeatherSampleRepository::readingsForProperty(const std::optional<QString>& propertyId,
                                             const QDateTime& since) {
    // Read straight off the statement: a week is hundreds of samples, and a generic row of each
    // cost more than the query.
    std::vector<WeatherSample> samples;
    forEachReadingRow(propertyId, since, [&](const RawRow& row) {
        WeatherSample s{};
        const RawValue sampledAt = row.stored(0);
        s.sampledAt = sampledAt.type() == RawValue::integer
                          ? QDateTime::fromMSecsSinceEpoch(sampledAt.asInteger() * 1000, Qt::LocalTime)
                          : DateTime::fromSql(sampledAt.value(), "sampled_at");
        s.source = EnumOf<WeatherSource>::fromSql(row.value(1), "source");
        s.tempF = row.realOrNull(2, "temp_f");
        s.precipTodayIn = row.realOrNull(3, "precip_today_in");
        samples.push_back(std::move(s));
    });
    return samples;
}

void WeatherSampleRepository::forEachReadingRow(const std::optional<QString>& propertyId,
                                                const QDateTime& since,
                                                const std::function<void(const RawRow&)>& onRow) {
    SqlFilter filter = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    filter.binds.push_back(since.toSecsSinceEpoch());
    forEachRawRow(m_db,
                  QStringLiteral("SELECT \"sampled_at\", \"source\", \"temp_f\", \"precip_today_in\" FROM "
                                 "\"weather_samples\" WHERE ") +
                      filter.sql + QStringLiteral(" AND \"sampled_at\" >= ? ORDER BY \"sampled_at\" DESC"),
                  filter.binds, onRow);
}

std::optional<WeatherSample> WeatherSampleRepository::latest() {
    const auto filter = ActivePropertyRepository::ownedOrLegacy(
        QStringLiteral("\"property_id\""), ActivePropertyRepository(m_db).resolveReadOnly());
    const auto rows =
        m_db.weatherSamples().select(filter.sql, filter.binds, QStringLiteral("\"sampled_at\" DESC"), 1);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

int WeatherSampleRepository::stripStalePayloads() {
    const std::int64_t cutoff = Clock::nowSeconds() - kPayloadLifetimeSeconds;
    return m_db.execute(QStringLiteral("UPDATE \"weather_samples\" SET \"raw_payload_json\" = NULL "
                                       "WHERE \"raw_payload_json\" IS NOT NULL AND \"sampled_at\" < ?"),
                        {cutoff}, {TableUpdate{QStringLiteral("weather_samples"), UpdateKind::update}});
}

} // namespace vd
