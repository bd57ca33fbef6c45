#pragma once

#include "data/enums.h"
#include "data/services/irrigation/public/fertigation_setups_row.h"
#include "data/services/irrigation/public/irrigation_unit.h"
#include "data/services/irrigation/public/irrigation_zones_row.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

// The inline injector of a zone as the editor holds it, in stored units (US gallons, gallons an
// hour, square feet, per 1000 sq ft; N, P and K as fractions).
struct ZoneFertigationEdit {
    QString name{};
    InjectorKind kind = InjectorKind::differentialPressure;
    QString brand{};
    double tankGal = 0;
    std::int64_t dilutionRatio = 0;
    double systemFlowGph = 0;
    QString fertilizerLabel{};
    FertilizerForm form = FertilizerForm::waterSoluble;
    double nFraction = 0, pFraction = 0, kFraction = 0;
    std::optional<double> coverageSqft{};
    std::optional<double> doseLbPer1000Sqft{};
    std::optional<double> doseCupsPer1000Sqft{};
};

// One save of the zone editor.
struct ZoneEdit {
    std::optional<QString> zoneId{}; // the stored zone; none for a new one
    QString propertyId{};
    QString name{};
    std::optional<IrrigationType> irrigationType{};
    std::optional<std::int64_t> minutesPerRun{};
    std::optional<std::int64_t> frequency{}; // days a week or the interval, by `mode`
    IrrigationFrequencyMode mode = IrrigationFrequencyMode::daysPerWeek;
    std::int64_t runsPerDay = 1;
    bool resetCalibration = true;
    std::optional<SoilType> soilType{};
    std::optional<MulchType> mulchType{};
    bool isEnabled = true;
    std::vector<QString> plotIds{};
    std::vector<QString> plantIds{};
    std::optional<ZoneFertigationEdit> fertigation{}; // none: no injector on the zone
    std::optional<QString> fertigationSetupId{};      // the setup the editor holds
};

struct ZoneSaveOutcome {
    bool saved = false;
    QString message{}; // why nothing was saved
    std::optional<IrrigationZone> zone{};
    std::optional<FertigationSetup> fertigationSetup{};
};

} // namespace vd
