#pragma once

#include "data/enums.h"
#include "data/services/irrigation/public/irrigation_unit.h"

#include <cstdint>
#include <optional>

namespace vd {

// What the zone editor's schedule and injector fields hold while the user types, in stored units
// (US gallons, gallons an hour, square feet, lb per 1000 sq ft). Text that is not a number reads
// as 0, or as none where the field may be left empty.
struct FertigationDraft {
    double tankGal = 0;
    double flowGph = 0;
    std::int64_t dilutionRatio = 0;
    int minutesPerRun = 0;
    int frequency = 0; // days a week, or the interval, by `mode`
    IrrigationFrequencyMode mode = IrrigationFrequencyMode::daysPerWeek;
    int runsPerDay = 1;
    double nFraction = 0;
    std::optional<double> coverageSqft{};
    FertilizerForm form = FertilizerForm::waterSoluble;
    std::optional<double> doseLbPer1000Sqft{};

    double daysPerWeek() const;
    // Irrigation water a week through the injector.
    double weeklyGallons() const;
};

} // namespace vd
