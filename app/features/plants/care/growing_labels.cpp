#include "features/plants/care/growing_labels.h"

#include "data/helpers/decimal_text.h"

#include <array>
#include <cmath>

namespace vd {

namespace {

struct HydroSystemTexts {
    HydroSystem system;
    const char* label;
    const char* guidance;
};

constexpr std::array<HydroSystemTexts, 8> kHydroSystems{{
    {HydroSystem::deepWaterCulture, "Deep water culture",
     "Keep the reservoir aerated so dissolved oxygen stays above 4 ppm, and hold the solution near 22 to "
     "24 C (72 to 75 F). Check EC and pH daily; replace the solution about every 2 weeks. (Cornell CEA "
     "Lettuce Handbook; OSU Extension HLA-6722)"},
    {HydroSystem::kratky, "Kratky (passive)",
     "Fill the reservoir once at transplant and do not top it up. The widening air gap between the "
     "falling solution and the roots is intentional. (University of Hawaii CTAHR)"},
    {HydroSystem::nft, "Nutrient film (NFT)",
     "Have a plan for power loss: the film drains within minutes if the pump stops. Check EC and pH "
     "daily; replace the solution about every 2 weeks. (OSU Extension HLA-6722)"},
    {HydroSystem::ebbAndFlow, "Ebb and flow",
     "Have a plan for power loss. Check EC and pH daily and replace the solution about every 2 weeks; "
     "top up with plain water between changes. (OSU Extension HLA-6722)"},
    {HydroSystem::dripMedia, "Drip / media bed",
     "Check EC and pH daily. Keep the root-zone pH at or below 6.5 and replace the reservoir about every "
     "2 weeks; top up with plain water between changes. (OSU Ohioline HYG-1437; OSU Extension HLA-6722)"},
    {HydroSystem::wick, "Wick",
     "A passive wick suits small herbs only. Keep the reservoir from running dry; check the solution "
     "about weekly. (OSU Extension HLA-6722)"},
    {HydroSystem::aeroponics, "Aeroponics",
     "Roots dry out fast if the misters stop, so have a plan for power loss. Check EC and pH daily and "
     "replace the solution about every 2 weeks. (OSU Extension HLA-6722)"},
    {HydroSystem::aquaponics, "Aquaponic system",
     "The fish feed supplies the nutrients, so do not dose EC. Hold pH around 6.8 to 7.2, a compromise "
     "between the fish, the plants and the nitrifying bacteria, and keep the water aerated. (Oklahoma "
     "State Extension, Principles of Small-Scale Aquaponics; Texas A&M AgriLife EHT-147)"},
}};

struct ActionTexts {
    HydroSolutionAction action;
    const char* label;
};

constexpr std::array<ActionTexts, 7> kActions{{
    {HydroSolutionAction::reading, "Reading"},
    {HydroSolutionAction::topUp, "Topped up with water"},
    {HydroSolutionAction::partialChange, "Partial change"},
    {HydroSolutionAction::fullChange, "Full change"},
    {HydroSolutionAction::phAdjust, "pH adjusted"},
    {HydroSolutionAction::ecAdjust, "Nutrients adjusted"},
    {HydroSolutionAction::cleanFlush, "Flushed with plain water"},
}};

struct MethodTexts {
    MushroomMethod method;
    const char* label;
    const char* quantityWord;
    const char* guidance;
};

constexpr std::array<MethodTexts, 3> kMethods{{
    {MushroomMethod::log, "Logs", "logs",
     "Logs colonize over 6–18 months, then a 12–24 h cold soak forces a flush (mushrooms in 7–14 days). "
     "Rest ~7 weeks between soaks; a log keeps producing for 3–4 years. (Cornell Small Farms)"},
    {MushroomMethod::blockBucket, "Block / bucket", "blocks",
     "Blocks ship colonized — open to fresh air and keep humidity above 85% to pin; mushrooms in ~5–10 "
     "days. Expect 2–3 flushes over a few weeks (rest ~10–14 days between), then the block is spent. "
     "(North Spore)"},
    {MushroomMethod::bed, "Outdoor bed", "beds",
     "Beds colonize in 2–6 months, then fruit seasonally after heavy rain when temps drop below 80°F "
     "(27°C) — mostly passive. A bed produces for 3–5+ years with annual fresh wood chips. (North Spore "
     "/ Field & Forest)"},
}};

struct StageTexts {
    MushroomStage stage;
    const char* label;
};

constexpr std::array<StageTexts, 6> kStages{{
    {MushroomStage::inoculated, "Inoculated"},
    {MushroomStage::spawnRun, "Spawn run (colonizing)"},
    {MushroomStage::readyToFruit, "Ready to fruit"},
    {MushroomStage::fruiting, "Fruiting"},
    {MushroomStage::resting, "Resting"},
    {MushroomStage::spent, "Spent"},
}};

} // namespace

QString hydroSystemLabel(HydroSystem system) {
    for (const auto& row : kHydroSystems)
        if (row.system == system)
            return QString::fromUtf8(row.label);
    return enumName(system);
}

QString hydroSystemGuidance(HydroSystem system) {
    for (const auto& row : kHydroSystems)
        if (row.system == system)
            return QString::fromUtf8(row.guidance);
    return {};
}

QString hydroActionLabel(HydroSolutionAction action) {
    for (const auto& row : kActions)
        if (row.action == action)
            return QString::fromUtf8(row.label);
    return enumName(action);
}

QString hydroVolumeUnitLabel(std::optional<HydroVolumeUnit> unit) {
    return unit == HydroVolumeUnit::gallons ? QStringLiteral("gal") : QStringLiteral("L");
}

QString mushroomMethodLabel(MushroomMethod method) {
    for (const auto& row : kMethods)
        if (row.method == method)
            return QString::fromUtf8(row.label);
    return enumName(method);
}

QString mushroomQuantityWord(MushroomMethod method) {
    for (const auto& row : kMethods)
        if (row.method == method)
            return QString::fromUtf8(row.quantityWord);
    return {};
}

QString mushroomMethodGuidance(MushroomMethod method) {
    for (const auto& row : kMethods)
        if (row.method == method)
            return QString::fromUtf8(row.guidance);
    return {};
}

QString mushroomStageLabel(MushroomStage stage) {
    for (const auto& row : kStages)
        if (row.stage == stage)
            return QString::fromUtf8(row.label);
    return enumName(stage);
}

QString mushroomYieldUnitLabel(MushroomYieldUnit unit) {
    switch (unit) {
    case MushroomYieldUnit::grams:
        return QStringLiteral("g");
    case MushroomYieldUnit::ounces:
        return QStringLiteral("oz");
    case MushroomYieldUnit::pounds:
        return QStringLiteral("lb");
    }
    return {};
}

QString trimmedNumber(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return DecimalText::shortest(value);
}

} // namespace vd
