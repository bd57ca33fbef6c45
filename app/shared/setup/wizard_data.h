#pragma once

#include "data/enums.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

// One corner of a property outline: latitude, then longitude.
struct OutlineCorner {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const OutlineCorner&, const OutlineCorner&) = default;
};

struct WizardDataChanges;

// The outline as the stores take it: [latitude, longitude] pairs in corner order.
std::optional<std::vector<std::pair<double, double>>>
outlinePairs(const std::optional<std::vector<OutlineCorner>>& corners);

// Everything the first-run wizard has collected, in memory only: nothing reaches the database
// until the wizard finishes. Replaced as a whole on every change.
struct WizardData {
    std::optional<QString> displayName{};
    // As shown to the user: the geocoder's name, or the coordinates as text.
    std::optional<QString> addressText{};
    std::optional<double> latitude{};
    std::optional<double> longitude{};
    // Two letters, upper case.
    std::optional<QString> countryCode{};
    // Only ever set inside the United States boxes.
    std::optional<QString> hardinessZone{};
    std::optional<double> extremeMinTempC{};
    Units units = Units::metric;
    WeekStart weekStart = WeekStart::monday;
    PropertyKind propertyKind = PropertyKind::garden;
    bool hasBees = false;
    bool hasChickens = false;
    bool hasOtherAnimals = false;
    // Absent: the stored profile keeps its default, organic.
    std::optional<FertilizerStyle> fertilizerStyle{};
    // In the order the corners were placed; the first is not repeated at the end.
    std::optional<std::vector<OutlineCorner>> polygon{};
    std::optional<IrrigationType> irrigationType{};
    std::optional<std::int64_t> irrigationMinutesPerRun{};
    std::optional<std::int64_t> irrigationRunsPerWeek{};
    std::optional<SoilType> soilType{};

    bool hasCoordinates() const { return latitude.has_value() && longitude.has_value(); }
    // A copy with the given fields replaced; only the outline can be emptied (clearPolygon).
    WizardData copyWith(const WizardDataChanges& changes) const;

    friend bool operator==(const WizardData&, const WizardData&) = default;
};

// The fields a copyWith replaces: a field left empty keeps its value.
struct WizardDataChanges {
    std::optional<QString> displayName{};
    std::optional<QString> addressText{};
    std::optional<double> latitude{};
    std::optional<double> longitude{};
    std::optional<QString> countryCode{};
    std::optional<QString> hardinessZone{};
    std::optional<double> extremeMinTempC{};
    std::optional<Units> units{};
    std::optional<WeekStart> weekStart{};
    std::optional<PropertyKind> propertyKind{};
    std::optional<bool> hasBees{};
    std::optional<bool> hasChickens{};
    std::optional<bool> hasOtherAnimals{};
    std::optional<FertilizerStyle> fertilizerStyle{};
    std::optional<std::vector<OutlineCorner>> polygon{};
    std::optional<IrrigationType> irrigationType{};
    std::optional<std::int64_t> irrigationMinutesPerRun{};
    std::optional<std::int64_t> irrigationRunsPerWeek{};
    std::optional<SoilType> soilType{};
    bool clearPolygon = false;
};

} // namespace vd
