#pragma once

// A property with coordinates and the rows the dashboard's water cards read: crops, zones,
// plantings, fertigation set-ups and refills, drought levels and logged waterings.
#include "data/db/garden_database.h"
#include "data/services/irrigation/irrigation_test_weather.h"
#include "platform/clock.h"

#include <QDateTime>
#include <optional>

namespace vd::test {

inline constexpr double kWaterLat = 40.0;
inline constexpr double kWaterLon = -75.0;

class WaterGarden {
public:
    explicit WaterGarden(GardenDatabase& db, bool withCoordinates = true)
        : m_db(db) {
        const QString place = withCoordinates ? QStringLiteral("%1, %2").arg(kWaterLat).arg(kWaterLon)
                                              : QStringLiteral("NULL, NULL");
        m_db.customStatement(
            QStringLiteral("INSERT INTO user_profile (id, display_name, latitude, longitude, "
                           "hardiness_zone) VALUES ('me', 'Ana', %1, '6b')")
                .arg(place));
        m_db.customStatement(
            QStringLiteral("INSERT INTO properties (id, user_profile_id, name, latitude, longitude) "
                           "VALUES ('home', 'me', 'Home', %1)")
                .arg(place));
        addCrop(QStringLiteral("tomato"), QStringLiteral("Tomato"));
        addCrop(QStringLiteral("radish"), QStringLiteral("Radish"));
    }

    void addCrop(const QString& id, const QString& name) {
        m_db.customStatement(
            QStringLiteral("INSERT INTO crops (id, name, plant_use) VALUES (?, ?, 'vegetable')"), {id, name});
        m_db.customStatement(QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES (?, ?, ?)"),
                             {id + QStringLiteral("-v"), id, name + QStringLiteral(" variety")});
        m_db.customStatement(
            QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES (?, ?, 'Unspecified')"),
            {id + QStringLiteral("-u"), id});
    }
    // A drip zone of three half-hour runs a week.
    void addZone(const QString& id, const QString& name, bool enabled = true) {
        m_db.customStatement(
            QStringLiteral("INSERT INTO irrigation_zones (id, property_id, name, irrigation_type, "
                           "irrigation_minutes_per_run, irrigation_runs_per_week, is_enabled) VALUES "
                           "(?, 'home', ?, 'drip', 30, 3, ?)"),
            {id, name, std::int64_t{enabled}});
    }
    void addPlot(const QString& id, const std::optional<QString>& zoneId = std::nullopt,
                 const QString& medium = QString()) {
        m_db.customStatement(
            QStringLiteral("INSERT INTO zones (id, property_id, name, kind, irrigation_zone_id, "
                           "growing_medium) VALUES (?, 'home', ?, 'bed', ?, ?)"),
            {id, id, zoneId ? SqlValue(*zoneId) : SqlValue{},
             medium.isEmpty() ? SqlValue{} : SqlValue(medium)});
    }
    struct PlantingSpec {
        QString id;
        QString varietyId;
        std::optional<QString> irrigationType = std::nullopt; // "drip", "none", …
        std::optional<QString> plotId = std::nullopt;
        std::optional<QString> location = std::nullopt;
        QString status = QStringLiteral("active");
        std::optional<QString> medium = std::nullopt; // "hydroponic", …
    };
    void addPlanting(const PlantingSpec& p) {
        m_db.customStatement(
            QStringLiteral(
                "INSERT INTO plantings (id, variety_id, property_id, started_method, started_date, "
                "irrigation_type, irrigation_minutes_per_run, irrigation_runs_per_week, zone_id, "
                "location_text, status, growing_medium) VALUES (?, ?, 'home', 'directSow', ?, ?, "
                "20, 2, ?, ?, ?, ?)"),
            {p.id, p.varietyId, Clock::nowSeconds() - 40 * 86'400,
             p.irrigationType ? SqlValue(*p.irrigationType) : SqlValue{},
             p.plotId ? SqlValue(*p.plotId) : SqlValue{}, p.location ? SqlValue(*p.location) : SqlValue{},
             p.status, p.medium ? SqlValue(*p.medium) : SqlValue{}});
    }
    void setDrought(const QString& level) {
        m_db.customStatement(
            QStringLiteral("INSERT OR REPLACE INTO drought_sync_state (id, property_id, drought_level) "
                           "VALUES ('home', 'home', ?)"),
            {level});
    }
    void setPropertyIrrigation(const QString& type) {
        m_db.customStatement(QStringLiteral("UPDATE properties SET irrigation_type = ? WHERE id = 'home'"),
                             {type});
    }
    void water(const QString& id, const QDateTime& at, std::optional<double> depthIn,
               const std::optional<QString>& plantingId = std::nullopt) {
        m_db.customStatement(
            QStringLiteral("INSERT INTO watering_events (id, occurred_at, planting_id, depth_inches) "
                           "VALUES (?, ?, ?, ?)"),
            {id, at.toSecsSinceEpoch(), plantingId ? SqlValue(*plantingId) : SqlValue{},
             depthIn ? SqlValue(*depthIn) : SqlValue{}});
    }
    // A one-gallon tank at 1:200 on 60 gal/h: with three half-hour runs a week it lasts 16 days.
    void addSetup(const QString& id, const QString& unitKey, const QString& name = QString(),
                  const std::optional<QString>& brand = std::nullopt,
                  const QDateTime& created = Clock::now()) {
        m_db.customStatement(
            QStringLiteral("INSERT INTO fertigation_setups (id, property_id, name, injector_brand, "
                           "attached_unit_key, tank_gal, dilution_ratio, system_flow_gph, created_at, "
                           "updated_at) VALUES (?, 'home', ?, ?, ?, 1, 200, 60, ?, ?)"),
            {id, name, brand ? SqlValue(*brand) : SqlValue{}, unitKey, created.toSecsSinceEpoch(),
             created.toSecsSinceEpoch()});
    }
    void refill(const QString& id, const QString& setupId, const QDateTime& at) {
        m_db.customStatement(
            QStringLiteral("INSERT INTO fertigation_events (id, setup_id, type, occurred_at) VALUES "
                           "(?, ?, 'refilled', ?)"),
            {id, setupId, at.toSecsSinceEpoch()});
    }

private:
    GardenDatabase& m_db;
};

// Seven past days whose ET adds up to `weekIn` inches (no rain), the coming days as `coming`.
inline void weekOfEt(IrrigationWeather& weather, double weekIn, SeriesDay coming = {}) {
    std::map<int, SeriesDay> days;
    for (int d = -7; d < 0; ++d)
        days[d] = {.etMm = weekIn * kMmPerInch / 7, .rainMm = 0, .highF = 75};
    weather.series(days, coming);
}

} // namespace vd::test
