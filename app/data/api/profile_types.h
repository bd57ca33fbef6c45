#pragma once

// The household profile and its places as the rest of the program sees them: the stored rows and
// the values a screen hands to the profile's writes. Holds no database code.
#include "data/enums.h"
#include "data/rows/properties_row.h"
#include "data/services/settings/public/user_profile_row.h"
#include "data/table/column.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

// Regional soil defaults applied once to a place in a Gulf country.
struct GulfSoilDefault {
    SoilType soilType;
    SoilPhBand phBand;
    SoilSalinity salinity;
    bool calcareous;
    bool sodic;
    const char* note;
};

inline constexpr GulfSoilDefault kGulfSoilDefault{
    SoilType::sandy,
    SoilPhBand::stronglyAlkaline,
    SoilSalinity::moderate,
    true,
    true,
    "Typical for the region — Abu Dhabi Soil Survey / Emirates Soil Museum. Correct these for your own plot.",
};

// The answers of the first-run wizard.
struct InitialProfileAnswers {
    std::optional<QString> displayName{};
    std::optional<QString> addressText{};
    std::optional<QString> countryCode{};
    std::optional<QString> hardinessZone{};
    std::optional<double> latitude{};
    std::optional<double> longitude{};
    std::optional<double> extremeMinTempC{};
    Units units = Units::imperial;
    WeekStart weekStart = WeekStart::sunday;
    PropertyKind kind = PropertyKind::garden;
    bool hasBees = false;
    bool hasChickens = false;
    bool hasOtherAnimals = false;
    std::optional<FertilizerStyle> fertilizerStyle{};
    // [latitude, longitude] corners.
    std::optional<std::vector<std::pair<double, double>>> polygon{};
    std::optional<IrrigationType> irrigationType{};
    std::optional<std::int64_t> irrigationMinutesPerRun{};
    std::optional<std::int64_t> irrigationRunsPerWeek{};
    std::optional<SoilType> soilType{};
};

// One settings change: each given value writes its column; a clear flag writes NULL and wins.
struct ProfileUpdate {
    std::optional<QString> displayName{};
    std::optional<bool> hasBees{};
    std::optional<bool> hasChickens{};
    std::optional<bool> hasOtherAnimals{};
    std::optional<Units> units{};
    std::optional<PropertyKind> kind{};
    std::optional<WeekStart> weekStart{};
    std::optional<QString> notificationDefaultTime{};
    std::optional<std::int64_t> hiveVarroaAlertThreshold{};
    std::optional<std::int64_t> hiveBroodPatternAlertMin{};
    std::optional<std::int64_t> hiveTemperamentAlertMax{};
    std::optional<std::int64_t> hiveInspectionStaleDays{};
    std::optional<std::int64_t> hiveTraitMinSamples{};
    std::optional<bool> hiveGeneticsHeritabilityWeighted{};
    std::optional<std::int64_t> hiveMiteFallbackLeadWeeks{};
    std::optional<FertilizerStyle> fertilizerStyle{};
    std::optional<QString> nameRegion{};
    std::optional<QString> currencyCodeOverride{};
    std::optional<bool> showHijriDates{};
    bool clearNameRegion = false;
    bool clearCurrencyCodeOverride = false;
};

// Location and climate values of a place: absent leaves the column, a present null clears it.
struct PropertyLocationUpdate {
    Value<std::optional<QString>> addressText{};
    Value<std::optional<double>> latitude{};
    Value<std::optional<double>> longitude{};
    Value<std::optional<double>> extremeMinTempC{};
    Value<std::optional<QString>> countryCode{};
    Value<std::optional<QString>> hardinessZone{};
    Value<std::optional<QString>> seasonModelOverride{};
    Value<std::optional<QString>> timeZoneName{};
    Value<std::optional<double>> chillHoursMeanAnnual{};
    Value<std::optional<double>> heatDaysMeanAnnual{};
    Value<std::optional<double>> recentWinterMinC{};
    Value<std::optional<QDateTime>> climateStatsComputedAt{};
};

// Whole-place soil settings: a clear flag writes NULL and wins over a value.
struct PropertySoilUpdate {
    std::optional<SoilPhBand> phBand{};
    std::optional<SoilSalinity> salinity{};
    std::optional<bool> calcareous{};
    std::optional<bool> sodic{};
    std::optional<double> waterEc{};
    bool clearPhBand = false;
    bool clearSalinity = false;
    bool clearCalcareous = false;
    bool clearSodic = false;
    bool clearWaterEc = false;
};

} // namespace vd
