#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

struct SoilTest;

// The choice lists and labels of the soil screens from the soil tables, in the current language.
class SoilLabels {
public:
    template <class E> using Choices = std::vector<std::pair<std::optional<E>, QString>>;

    static QString nutrientStatus(NutrientStatus status);
    // "— not sure" first; the stored `mixed` is not offered.
    static Choices<SoilType> soilTypes();
    static Choices<SoilNutrientUnit> reportingUnits();
    // "Auto" first.
    static Choices<NutrientStatus> statuses();
    // "—" first.
    static Choices<SoilClass> soilClasses();
    static QString phBand(SoilPhBand band);
    static QString salinity(SoilSalinity salinity);

    // The list's one-line summary of a test: date · pH · P · K · lab recommendation.
    static QString summary(const SoilTest& test, const QString& localeName);
};

} // namespace vd
