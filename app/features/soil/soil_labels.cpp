/*
 * Turns soil enums and a stored soil test into display text in the current language. The lists
 * pair an optional enum value with its label, where an empty value stands for the choice that sets
 * nothing, and their order is the order in which they are built here. Texts are looked up at each
 * call, so a result kept by a caller stays in the language it was made in. The one-line summary
 * adds just the parts that a test holds.
 */
#include "features/soil/soil_labels.h"
#include "l10n/app_localizations.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/soil/public/soil_api.h"
#include "l10n/date_formats.h"

#include <QStringList>
#include <cmath>

namespace vd {

QString SoilLabels::nutrientStatus(NutrientStatus status) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // The switch has no default, so a value that matches no case, such as an unknown stored number
    // cast to the enum, falls through to an empty string.
    switch (status) {
    case NutrientStatus::low:
        return t.soilLow();
    case NutrientStatus::optimum:
        return t.soilOptimum();
    case NutrientStatus::high:
        return t.soilHigh();
    }
    return {};
}

SoilLabels::Choices<SoilType> SoilLabels::soilTypes() {
    const auto& t = AppLocalizations::ofOrTemplate();
    Choices<SoilType> choices{
        {std::nullopt, t.soilNotSure()},
        {SoilType::sandy, t.soilSandyLoamySand()},
        {SoilType::sandyLoam, t.soilSandyLoam()},
        {SoilType::loam, t.soilLoamSiltLoam()},
        {SoilType::clayLoam, t.soilClayLoam()},
        {SoilType::clay, t.soilClay()},
        {SoilType::raisedBedMix, t.soilRaisedBedMix()},
    };
    return choices;
}

SoilLabels::Choices<SoilNutrientUnit> SoilLabels::reportingUnits() {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Unlike the other lists this one has no entry without a value, so picking from it yields a
    // definite unit.
    Choices<SoilNutrientUnit> choices{
        {SoilNutrientUnit::m3Index, t.soilNcMehlichIndex()},
        {SoilNutrientUnit::m3Ppm, t.soilMehlichPpmMgKg()},
        {SoilNutrientUnit::bray1Ppm, t.soilBrayPPpm()},
        {SoilNutrientUnit::olsenPpm, t.soilOlsenPPpm()},
        {SoilNutrientUnit::lbPerAcre, t.soilLbAcre()},
    };
    return choices;
}

SoilLabels::Choices<NutrientStatus> SoilLabels::statuses() {
    const auto& t = AppLocalizations::ofOrTemplate();
    Choices<NutrientStatus> choices{
        {std::nullopt, t.soilAuto()},
        {NutrientStatus::low, t.soilLow()},
        {NutrientStatus::optimum, t.soilOptimum()},
        {NutrientStatus::high, t.soilHigh()},
    };
    return choices;
}

SoilLabels::Choices<SoilClass> SoilLabels::soilClasses() {
    const auto& t = AppLocalizations::ofOrTemplate();
    // The dash is not ASCII, hence fromUtf8; fromLatin1 would garble it.
    Choices<SoilClass> choices{
        {std::nullopt, QString::fromUtf8("—")},
        {SoilClass::mineral, t.soilMineral()},
        {SoilClass::mineralOrganic, t.soilMineralOrganic()},
        {SoilClass::organic, t.soilOrganic()},
    };
    return choices;
}

QString SoilLabels::phBand(SoilPhBand band) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (band) {
    case SoilPhBand::acidic:
        return t.soilAcidicBelow();
    case SoilPhBand::neutral:
        return t.soilNeutralPh();
    case SoilPhBand::alkaline:
        return t.soilAlkalinePh();
    case SoilPhBand::stronglyAlkaline:
        return t.soilStronglyAlkalineAbove();
    }
    return {};
}

QString SoilLabels::salinity(SoilSalinity salinity) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (salinity) {
    case SoilSalinity::none:
        return t.soilNoneBelowDsM();
    case SoilSalinity::slight:
        return t.soilSlightSalinity();
    case SoilSalinity::moderate:
        return t.soilModerateSalinity();
    case SoilSalinity::high:
        return t.soilHighAboveDsM();
    }
    return {};
}

// Absent values leave no gap or doubled separator, because parts are collected first and joined at
// the end. A test with none of these values gives an empty string.
QString SoilLabels::summary(const SoilTest& test, const QString& localeName) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QStringList parts;
    if (test.sampledAt)
        parts << DateFormats::formatIn(localeName, asPropertyTime(*test.sampledAt),
                                       DateFormats::Skeleton::yMMMd);
    if (test.ph)
        parts << t.soilSummaryPh(DecimalText::fixed(*test.ph, 1));
    // A numeric index wins over a status, and with neither the nutrient is left out. An index of
    // 52.5 is rounded away from zero and reads "P-I 53"; without an index, a low status reads "P "
    // followed by the translated word for low.
    auto nutrient = [&](const char* indexTag, const char* statusTag, std::optional<double> index,
                        std::optional<NutrientStatus> status) {
        if (index)
            parts << QString::fromLatin1(indexTag) +
                         QString::number(static_cast<long long>(std::round(*index)));
        else if (status)
            parts << QString::fromLatin1(statusTag) + nutrientStatus(*status);
    };
    // The tags are fixed text that is not translated, and the trailing space in each is the only
    // gap before the value.
    nutrient("P-I ", "P ", test.phosphorusIndex, test.phosphorusStatus);
    nutrient("K-I ", "K ", test.potassiumIndex, test.potassiumStatus);
    if (test.npkGradeRec)
        parts << t.soilSummaryRecommendation(*test.npkGradeRec);
    return parts.join(QString::fromUtf8(" · "));
}

} // namespace vd
