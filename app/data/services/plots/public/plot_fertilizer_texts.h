#pragma once

#include "data/enums.h"
#include "data/helpers/units.h"
#include "data/services/fertilizer/public/fert_season_summary.h"
#include "data/services/soil/public/soil_test_interpreter.h"

#include <QString>
#include <optional>

namespace vd {

struct Zone;

// The texts of a plot's fertiliser card, in the user's units (fixed English).
class PlotFertilizerTexts {
public:
    // The area the nitrogen figures and the log sheet use: the override whenever it is set (0
    // included), else width times length when both are set.
    static std::optional<double> appliedArea(const Zone& plot);

    static QString guidanceIntro(bool inUs);
    // The pre-plant baseline of 0.1 lb N per 100 sq ft, for the area when known: 1 lb of 10-10-10,
    // or with the organic style 2.5 lb of an all-purpose organic 4-4-4.
    static QString baseline(std::optional<double> areaSqft, UnitSystem units,
                            FertilizerStyle style = FertilizerStyle::synthetic);
    static QString feedingNote(PlantUse use, FertilizerStyle style = FertilizerStyle::synthetic);
    static QString soilTestPointer(bool inUs, const std::optional<QString>& state);
    static QString limeLine(const BedConversion& amount, UnitSystem units);
    static QString fertilizerLine(const QString& grade, const BedConversion& amount, UnitSystem units);
    // "2.50 lb N applied · 12.5 lb N/1,000 sq ft", "Fed 3 times in 2026", "No fertilizer logged
    // yet in 2026." for no summary.
    static QString applied(const std::optional<FertSeasonSummary>& summary, int year, UnitSystem units);

    static constexpr const char* kMetricNote =
        "Metric values here are approximate conversions of the source figures.";
};

} // namespace vd
