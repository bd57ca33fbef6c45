#include "features/soil/soil_labels.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/soil/public/soil_api.h"
#include "l10n/date_formats.h"

#include <QStringList>
#include <cmath>

namespace vd {

QString SoilLabels::nutrientStatus(NutrientStatus status) {
    switch (status) {
    case NutrientStatus::low:
        return QStringLiteral("Low");
    case NutrientStatus::optimum:
        return QStringLiteral("Optimum");
    case NutrientStatus::high:
        return QStringLiteral("High");
    }
    return {};
}

const SoilLabels::Choices<SoilType>& SoilLabels::soilTypes() {
    static const Choices<SoilType> choices{
        {std::nullopt, QString::fromUtf8("— not sure")},
        {SoilType::sandy, QStringLiteral("Sandy / loamy sand")},
        {SoilType::sandyLoam, QStringLiteral("Sandy loam")},
        {SoilType::loam, QStringLiteral("Loam / silt loam")},
        {SoilType::clayLoam, QStringLiteral("Clay loam")},
        {SoilType::clay, QStringLiteral("Clay")},
        {SoilType::raisedBedMix, QStringLiteral("Raised bed mix")},
    };
    return choices;
}

const SoilLabels::Choices<SoilNutrientUnit>& SoilLabels::reportingUnits() {
    static const Choices<SoilNutrientUnit> choices{
        {SoilNutrientUnit::m3Index, QStringLiteral("NC Mehlich-3 index (0-100)")},
        {SoilNutrientUnit::m3Ppm, QStringLiteral("Mehlich-3 ppm (mg/kg)")},
        {SoilNutrientUnit::bray1Ppm, QStringLiteral("Bray-1 P ppm")},
        {SoilNutrientUnit::olsenPpm, QStringLiteral("Olsen P ppm")},
        {SoilNutrientUnit::lbPerAcre, QStringLiteral("lb / acre")},
    };
    return choices;
}

const SoilLabels::Choices<NutrientStatus>& SoilLabels::statuses() {
    static const Choices<NutrientStatus> choices{
        {std::nullopt, QStringLiteral("Auto")},
        {NutrientStatus::low, QStringLiteral("Low")},
        {NutrientStatus::optimum, QStringLiteral("Optimum")},
        {NutrientStatus::high, QStringLiteral("High")},
    };
    return choices;
}

const SoilLabels::Choices<SoilClass>& SoilLabels::soilClasses() {
    static const Choices<SoilClass> choices{
        {std::nullopt, QString::fromUtf8("—")},
        {SoilClass::mineral, QStringLiteral("Mineral")},
        {SoilClass::mineralOrganic, QStringLiteral("Mineral & organic")},
        {SoilClass::organic, QStringLiteral("Organic")},
    };
    return choices;
}

QString SoilLabels::phBand(SoilPhBand band) {
    switch (band) {
    case SoilPhBand::acidic:
        return QStringLiteral("Acidic (below 6.5)");
    case SoilPhBand::neutral:
        return QString::fromUtf8("Neutral (6.5–7.3)");
    case SoilPhBand::alkaline:
        return QString::fromUtf8("Alkaline (7.4–8.0)");
    case SoilPhBand::stronglyAlkaline:
        return QStringLiteral("Strongly alkaline (above 8.0)");
    }
    return {};
}

QString SoilLabels::salinity(SoilSalinity salinity) {
    switch (salinity) {
    case SoilSalinity::none:
        return QStringLiteral("None (below 2 dS/m)");
    case SoilSalinity::slight:
        return QString::fromUtf8("Slight (2–4 dS/m)");
    case SoilSalinity::moderate:
        return QString::fromUtf8("Moderate (4–8 dS/m)");
    case SoilSalinity::high:
        return QStringLiteral("High (above 8 dS/m)");
    }
    return {};
}

QString SoilLabels::summary(const SoilTest& test, const QString& localeName) {
    QStringList parts;
    if (test.sampledAt)
        parts << DateFormats::formatIn(localeName, asPropertyTime(*test.sampledAt),
                                       DateFormats::Skeleton::yMMMd);
    if (test.ph)
        parts << QStringLiteral("pH ") + DecimalText::fixed(*test.ph, 1);
    auto nutrient = [&](const char* indexTag, const char* statusTag, std::optional<double> index,
                        std::optional<NutrientStatus> status) {
        if (index)
            parts << QString::fromLatin1(indexTag) +
                         QString::number(static_cast<long long>(std::round(*index)));
        else if (status)
            parts << QString::fromLatin1(statusTag) + nutrientStatus(*status);
    };
    nutrient("P-I ", "P ", test.phosphorusIndex, test.phosphorusStatus);
    nutrient("K-I ", "K ", test.potassiumIndex, test.potassiumStatus);
    if (test.npkGradeRec)
        parts << QStringLiteral("rec: ") + *test.npkGradeRec;
    return parts.join(QString::fromUtf8(" · "));
}

} // namespace vd
