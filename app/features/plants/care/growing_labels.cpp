#include "features/plants/care/growing_labels.h"

#include "data/helpers/decimal_text.h"
#include "l10n/app_localizations.h"

#include <array>
#include <cmath>

namespace vd {

namespace {

// Each row names its messages, never a text: the catalogue is read when a label is asked for.
using Text = QString (AppLocalizations::*)() const;
using QuantityText = QString (AppLocalizations::*)(const QString&) const;

struct HydroSystemTexts {
    HydroSystem system;
    Text label;
    Text guidance;
};

constexpr std::array<HydroSystemTexts, 8> kHydroSystems{{
    {HydroSystem::deepWaterCulture, &AppLocalizations::plantsCareHydroDeepWaterCulture,
     &AppLocalizations::plantsCareHydroDeepWaterCultureGuidance},
    {HydroSystem::kratky, &AppLocalizations::plantsCareHydroKratky,
     &AppLocalizations::plantsCareHydroKratkyGuidance},
    {HydroSystem::nft, &AppLocalizations::plantsCareHydroNft, &AppLocalizations::plantsCareHydroNftGuidance},
    {HydroSystem::ebbAndFlow, &AppLocalizations::plantsCareHydroEbbAndFlow,
     &AppLocalizations::plantsCareHydroEbbAndFlowGuidance},
    {HydroSystem::dripMedia, &AppLocalizations::plantsCareHydroDripMedia,
     &AppLocalizations::plantsCareHydroDripMediaGuidance},
    {HydroSystem::wick, &AppLocalizations::plantsCareHydroWick,
     &AppLocalizations::plantsCareHydroWickGuidance},
    {HydroSystem::aeroponics, &AppLocalizations::plantsCareHydroAeroponics,
     &AppLocalizations::plantsCareHydroAeroponicsGuidance},
    {HydroSystem::aquaponics, &AppLocalizations::plantsCareHydroAquaponics,
     &AppLocalizations::plantsCareHydroAquaponicsGuidance},
}};

struct ActionTexts {
    HydroSolutionAction action;
    Text label;
};

constexpr std::array<ActionTexts, 7> kActions{{
    {HydroSolutionAction::reading, &AppLocalizations::plantsCareActionReading},
    {HydroSolutionAction::topUp, &AppLocalizations::plantsCareActionTopUp},
    {HydroSolutionAction::partialChange, &AppLocalizations::plantsCareActionPartialChange},
    {HydroSolutionAction::fullChange, &AppLocalizations::plantsCareActionFullChange},
    {HydroSolutionAction::phAdjust, &AppLocalizations::plantsCareActionPhAdjust},
    {HydroSolutionAction::ecAdjust, &AppLocalizations::plantsCareActionEcAdjust},
    {HydroSolutionAction::cleanFlush, &AppLocalizations::plantsCareActionCleanFlush},
}};

struct MethodTexts {
    MushroomMethod method;
    Text label;
    QuantityText quantity;
    Text guidance;
};

constexpr std::array<MethodTexts, 3> kMethods{{
    {MushroomMethod::log, &AppLocalizations::plantsCareMushroomLog,
     &AppLocalizations::plantsCareMushroomLogQuantity, &AppLocalizations::plantsCareMushroomLogGuidance},
    {MushroomMethod::blockBucket, &AppLocalizations::plantsCareMushroomBlockBucket,
     &AppLocalizations::plantsCareMushroomBlockBucketQuantity,
     &AppLocalizations::plantsCareMushroomBlockBucketGuidance},
    {MushroomMethod::bed, &AppLocalizations::plantsCareMushroomBed,
     &AppLocalizations::plantsCareMushroomBedQuantity, &AppLocalizations::plantsCareMushroomBedGuidance},
}};

struct StageTexts {
    MushroomStage stage;
    Text label;
};

constexpr std::array<StageTexts, 6> kStages{{
    {MushroomStage::inoculated, &AppLocalizations::plantsCareStageInoculated},
    {MushroomStage::spawnRun, &AppLocalizations::plantsCareStageSpawnRun},
    {MushroomStage::readyToFruit, &AppLocalizations::plantsCareStageReadyToFruit},
    {MushroomStage::fruiting, &AppLocalizations::plantsCareStageFruiting},
    {MushroomStage::resting, &AppLocalizations::plantsCareStageResting},
    {MushroomStage::spent, &AppLocalizations::plantsCareStageSpent},
}};

const AppLocalizations& texts() {
    return AppLocalizations::ofOrTemplate();
}

} // namespace

QString hydroSystemLabel(HydroSystem system) {
    for (const auto& row : kHydroSystems)
        if (row.system == system)
            return (texts().*row.label)();
    return enumName(system);
}

QString hydroSystemGuidance(HydroSystem system) {
    for (const auto& row : kHydroSystems)
        if (row.system == system)
            return (texts().*row.guidance)();
    return {};
}

QString hydroActionLabel(HydroSolutionAction action) {
    for (const auto& row : kActions)
        if (row.action == action)
            return (texts().*row.label)();
    return enumName(action);
}

QString hydroVolumeUnitLabel(std::optional<HydroVolumeUnit> unit) {
    return unit == HydroVolumeUnit::gallons ? QStringLiteral("gal") : QStringLiteral("L");
}

QString mushroomMethodLabel(MushroomMethod method) {
    for (const auto& row : kMethods)
        if (row.method == method)
            return (texts().*row.label)();
    return enumName(method);
}

QString mushroomQuantityText(MushroomMethod method, qint64 quantity) {
    for (const auto& row : kMethods)
        if (row.method == method)
            return (texts().*row.quantity)(QString::number(quantity));
    return QString::number(quantity);
}

QString mushroomMethodGuidance(MushroomMethod method) {
    for (const auto& row : kMethods)
        if (row.method == method)
            return (texts().*row.guidance)();
    return {};
}

QString mushroomStageLabel(MushroomStage stage) {
    for (const auto& row : kStages)
        if (row.stage == stage)
            return (texts().*row.label)();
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
