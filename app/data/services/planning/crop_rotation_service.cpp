/*
 * Derives a plot's rotation state from one shared query over its plantings, run with two different
 * pairs of statuses. Active and archived rows become history grouped by family, while active and
 * planned rows become the families committed for a year. The due list joins the two per plot:
 * history supplies the families still resting, and commitments narrow them. Nothing is cached, so
 * each call reads the database again, with up to two queries per plot for the due list.
 */
#include "data/services/planning/crop_rotation_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "platform/clock.h"

#include <algorithm>

namespace vd {

namespace {

// Plantings linked to the plot, with the crop's family; soilless plantings never count.
const QString kFamilyRows = QStringLiteral(
    "SELECT p.started_date AS started_date, p.archived_at AS archived_at, c.name AS crop_name, "
    "c.rotation_family AS rotation_family "
    "FROM planting_zones AS pz "
    "INNER JOIN plantings AS p ON p.id = pz.planting_id "
    "INNER JOIN varieties AS v ON v.id = p.variety_id "
    "INNER JOIN crops AS c ON c.id = v.crop_id "
    "WHERE pz.zone_id = ? AND p.status IN (?, ?) AND c.rotation_family IS NOT NULL "
    "AND p.hydro_system IS NULL AND (p.growing_medium IS NULL OR p.growing_medium = 'soil')");

// Gives no value for a missing or null column, which lets callers chain a fallback date. Stored
// times are epoch seconds, and the year is taken in the property's time zone, so a time near New
// Year can fall in a different year than it does in UTC.
std::optional<int> yearOf(const ResultRow& row, const QString& column) {
    const SqlValue* v = row.find(column);
    if (!v || isNull(*v))
        return std::nullopt;
    return propertyYear(QDateTime::fromSecsSinceEpoch(row.integer(column)));
}

} // namespace

int propertyYear(const QDateTime& time) {
    return asPropertyTime(time).date().year();
}

std::vector<ZoneFamilyHistory>
CropRotationService::familyHistoryForZone(const QString& zoneId, const std::optional<QDateTime>& now) {
    const int thisYear = propertyYear(now.value_or(Clock::now()));
    std::vector<ZoneFamilyHistory> out{};
    for (const auto& row : m_db.select(
             kFamilyRows, {zoneId, enumName(PlantingStatus::active), enumName(PlantingStatus::archived)})) {
        // A family name that the enum doesn't know is skipped rather than treated as an error.
        const auto family = enumFromName<RotationFamily>(row.text(QStringLiteral("rotation_family")));
        if (!family)
            continue;
        // The archive year wins over the start year. With neither date the year is -9999, which
        // makes yearsSince huge (2024 gives 12023) and sorts the family last.
        const int year = yearOf(row, QStringLiteral("archived_at"))
                             .value_or(yearOf(row, QStringLiteral("started_date")).value_or(-9999));
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& h) { return h.family == *family; });
        if (it == out.end()) {
            // Starting from the same sentinel lets the max below accept any real year. The
            // iterator is taken again because push_back may reallocate the vector.
            out.push_back(ZoneFamilyHistory{.family = *family, .lastYear = -9999});
            it = std::prev(out.end());
        }
        const QString name = row.text(QStringLiteral("crop_name"));
        if (!it->cropNames.contains(name))
            it->cropNames << name;
        it->lastYear = std::max(it->lastYear, year);
    }
    // Computed only after all rows are merged, since a later row can still raise lastYear. Last
    // grown in 2022 and asked in 2024 gives 2.
    for (auto& h : out)
        h.yearsSince = thisYear - h.lastYear;
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.yearsSince < b.yearsSince; });
    return out;
}

std::set<RotationFamily> CropRotationService::familiesCommittedForYear(const QString& zoneId, int year) {
    std::set<RotationFamily> out;
    for (const auto& row : m_db.select(
             kFamilyRows, {zoneId, enumName(PlantingStatus::active), enumName(PlantingStatus::planned)})) {
        // An empty optional compares unequal to any year, so a planting without a start date
        // commits nothing.
        if (yearOf(row, QStringLiteral("started_date")) != year)
            continue;
        if (const auto family = enumFromName<RotationFamily>(row.text(QStringLiteral("rotation_family"))))
            out.insert(*family);
    }
    return out;
}

// `now` sets how long each family has rested, while `year` only selects the commitments, so the
// two may refer to different years.
std::vector<DueZone> CropRotationService::dueZonesFiltered(const std::vector<Zone>& zones, int year,
                                                           const QDateTime& now) {
    std::vector<DueZone> out{};
    for (const Zone& zone : zones) {
        std::vector<ZoneFamilyHistory> due{};
        // Grown this year is current, not due.
        for (auto& h : familyHistoryForZone(zone.id, now))
            if (h.isDue() && h.yearsSince > 0)
                due.push_back(std::move(h));
        if (due.empty())
            continue;
        // No commitments leaves the whole due list standing. Otherwise only the overlap stays: due
        // Brassicas and Legumes with Legumes committed reports Legumes alone, and with only
        // Alliums committed the plot is left out.
        const auto committed = familiesCommittedForYear(zone.id, year);
        if (!committed.empty())
            std::erase_if(due, [&](const auto& h) { return !committed.contains(h.family); });
        if (!due.empty())
            out.push_back(DueZone{zone.id, std::move(due)});
    }
    return out;
}

} // namespace vd
