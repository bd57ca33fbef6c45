/*
 * Supplies the plantings and weather samples that the irrigation card and the rain-fed list both
 * start from. Plantings come from a select of ten columns, so the rows returned are partial: a
 * caller that needs another field must read the whole row from the table, as the irrigation card
 * does for units of their own.
 */
#include "data/services/dashboard/water_card_reads.h"

#include "data/db/garden_database.h"
#include "data/enums/column_converters.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/sql_filter.h"

namespace vd {

namespace {

// Null is caught here, before the converter, so an absent value and an empty text stay distinct.
std::optional<QString> optText(const SqlValue& v, const char* column) {
    if (isNull(v))
        return std::nullopt;
    return Text::fromSql(v, column);
}

template <class E> std::optional<E> optEnum(const SqlValue& v, const char* column) {
    if (isNull(v))
        return std::nullopt;
    return EnumOf<E>::fromSql(v, column);
}

} // namespace

std::vector<Planting> WaterCardReads::activePlantings(GardenDatabase& db,
                                                      const std::optional<QString>& propertyId) {
    const SqlFilter owned =
        ActivePropertyRepository::ownedOrLegacy(QStringLiteral("property_id"), propertyId);
    // The column order is tied to the row.at() indexes below, from id at 0 to location_text at 9;
    // a column inserted in the middle shifts every later index.
    const auto rows =
        db.select(QStringLiteral("SELECT id, variety_id, zone_id, irrigation_zone_id, irrigation_type, "
                                 "growing_medium, hydro_system, started_date, transplanted_date, "
                                 "location_text FROM plantings WHERE status = 'active' AND ") +
                      owned.sql + QStringLiteral(" ORDER BY rowid"),
                  owned.binds);
    std::vector<Planting> plantings;
    plantings.reserve(rows.size());
    for (const auto& row : rows) {
        // Value-initialised, so plain fields outside the select do not hold indeterminate values.
        Planting p{};
        p.id = Text::fromSql(row.at(0), "id");
        p.varietyId = Text::fromSql(row.at(1), "variety_id");
        p.zoneId = optText(row.at(2), "zone_id");
        p.irrigationZoneId = optText(row.at(3), "irrigation_zone_id");
        p.irrigationType = optEnum<IrrigationType>(row.at(4), "irrigation_type");
        if (!isNull(row.at(5)))
            p.growingMedium = GrowingMediumConverter::fromSql(Text::fromSql(row.at(5), "growing_medium"));
        p.hydroSystem = optEnum<HydroSystem>(row.at(6), "hydro_system");
        p.startedDate = DateTime::fromSql(row.at(7), "started_date");
        if (!isNull(row.at(8)))
            p.transplantedDate = DateTime::fromSql(row.at(8), "transplanted_date");
        p.locationText = optText(row.at(9), "location_text");
        // Not selected, but certain: the WHERE clause admits active rows only.
        p.status = PlantingStatus::active;
        plantings.push_back(std::move(p));
    }
    return plantings;
}

std::vector<WeatherSample> WaterCardReads::recentSamples(GardenDatabase& db,
                                                         const std::optional<QString>& propertyId,
                                                         const QDateTime& since) {
    return WeatherSampleRepository(db).readingsForProperty(propertyId, since);
}

} // namespace vd
