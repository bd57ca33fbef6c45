#pragma once

#include "data/enums.h"
#include "data/services/planning/zone_family_history.h"
#include "data/tables/zones_table.h"

#include <QDateTime>
#include <optional>
#include <set>
#include <vector>

namespace vd {

class GardenDatabase;

// The families a plot still rests from, for one plot.
struct DueZone {
    QString zoneId{};
    std::vector<ZoneFamilyHistory> families{};
    bool operator==(const DueZone&) const = default;
};

// A plot's crop-rotation history by botanical family, read from the plantings linked to it.
// Planned plantings are never history, and soilless ones (a hydroponic system, or a medium other
// than soil) never count for rotation. Years are the property's calendar years.
class CropRotationService {
public:
    explicit CropRotationService(GardenDatabase& db)
        : m_db(db) {}

    // Active and archived plantings: an archived one counts in the year it was archived, an
    // active one in the year it started. Most recent family first; equal ones in the order met.
    // Without `now`, the clock's.
    std::vector<ZoneFamilyHistory> familyHistoryForZone(const QString& zoneId,
                                                        const std::optional<QDateTime>& now = std::nullopt);
    // Families of the active and planned plantings started in `year` (a reservation commits its
    // family for the year it was made).
    std::set<RotationFamily> familiesCommittedForYear(const QString& zoneId, int year);
    // The plots, in the given order, still resting from a family grown before the year of `now`.
    // A plot with crops committed for `year` is reported only for the committed families it rests
    // from.
    std::vector<DueZone> dueZonesFiltered(const std::vector<Zone>& zones, int year, const QDateTime& now);

private:
    GardenDatabase& m_db;
};

// The property calendar year of a stored time.
int propertyYear(const QDateTime& time);

} // namespace vd
