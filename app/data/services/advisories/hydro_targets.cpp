#include "data/services/advisories/public/hydro_targets.h"

#include <array>

namespace vd {

namespace {

struct Entry {
    const char* key;
    double ecMin, ecMax, phMin, phMax;
    HydroSuitability suitability;
};

constexpr auto E = HydroSuitability::excellent;
constexpr auto W = HydroSuitability::workable;

// Oklahoma State University Extension HLA-6722.
constexpr std::array<Entry, 12> kTargets{{
    {"lettuce", 1.2, 1.8, 6.0, 7.0, E},
    {"pak choi", 1.5, 2.0, 7.0, 7.0, E},
    {"bok choy", 1.5, 2.0, 7.0, 7.0, E},
    {"spinach", 1.8, 2.3, 6.0, 7.0, E},
    {"basil", 1.0, 1.6, 5.5, 6.0, E},
    {"parsley", 1.8, 2.2, 6.0, 6.5, E},
    {"sage", 1.0, 1.6, 5.5, 6.5, E},
    {"cucumber", 1.7, 2.0, 5.0, 5.5, W},
    {"pepper", 0.8, 1.8, 5.5, 6.0, W},
    {"bell pepper", 0.8, 1.8, 5.5, 6.0, W},
    {"strawberry", 1.8, 2.2, 6.0, 6.0, W},
    {"tomato", 2.0, 4.0, 6.0, 6.5, W},
}};

const QString kCitation = QStringLiteral("Oklahoma State University Extension HLA-6722");

// Tomatoes feed harder as they carry fruit, so the band is a range to move through.
std::optional<QString> noteOf(const Entry& e) {
    if (QLatin1String(e.key) != QLatin1String("tomato"))
        return std::nullopt;
    return QStringLiteral("Run nearer the low end for seedlings and raise toward the high end as trusses set "
                          "fruit (Oklahoma State University Extension HLA-6722; a staged schedule runs about "
                          "EC 2.0 from transplant, 2.2 at first fruit set and 2.4 dS/m at maturity).");
}

HydroCropTargets targetsOf(const Entry& e) {
    return {e.ecMin, e.ecMax, e.phMin, e.phMax, kCitation, e.suitability, noteOf(e)};
}

} // namespace

std::optional<HydroCropTargets> hydroTargetsForCrop(const QString& cropName) {
    const QString name = cropName.trimmed().toLower();
    for (const auto& e : kTargets)
        if (name == QLatin1String(e.key))
            return targetsOf(e);
    for (const auto& e : kTargets) {
        const QString key = QString::fromLatin1(e.key);
        if (name.startsWith(key + u' ') || name.startsWith(key + u',') || name.endsWith(u' ' + key))
            return targetsOf(e);
    }
    return std::nullopt;
}

std::optional<HydroSuitability> hydroSuitabilityFor(const QString& cropName) {
    const auto targets = hydroTargetsForCrop(cropName);
    return targets ? std::optional<HydroSuitability>(targets->suitability) : std::nullopt;
}

} // namespace vd
