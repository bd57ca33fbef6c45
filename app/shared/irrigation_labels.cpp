/*
 * Turns an irrigation, soil or mulch enumerator into the text shown for it. Each function looks up
 * the localizations anew on every call and keeps nothing, so a label already on screen stays in
 * the old language until its owner asks again.
 */
#include "shared/irrigation_labels.h"

#include "l10n/app_localizations.h"

namespace vd {

// The switch has no default on purpose of coverage: a compiler that checks enum switches can then
// point out an enumerator without a label.
QString irrigationTypeLabel(IrrigationType type) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    switch (type) {
    case IrrigationType::none:
        return t.plantsIrrTypeNone();
    case IrrigationType::drip:
        return t.plantsIrrTypeDrip();
    case IrrigationType::soakerHose:
        return t.plantsIrrTypeSoakerHose();
    case IrrigationType::sprinkler:
        return t.plantsIrrTypeSprinkler();
    case IrrigationType::microSpray:
        return t.plantsIrrTypeMicroSpray();
    case IrrigationType::handWater:
        return t.plantsIrrTypeHandWater();
    }
    // Reached when no case names the value, for instance a number cast to the enum; the caller
    // gets a null string.
    return {};
}

QString soilTypeLabel(SoilType soil) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    switch (soil) {
    case SoilType::sandy:
        return t.plantsSoilSandy();
    case SoilType::sandyLoam:
        return t.plantsSoilSandyLoam();
    case SoilType::loam:
        return t.plantsSoilLoam();
    case SoilType::clayLoam:
        return t.plantsSoilClayLoam();
    case SoilType::clay:
        return t.plantsSoilClay();
    case SoilType::raisedBedMix:
        return t.plantsSoilRaisedBedMix();
    case SoilType::mixed:
        return t.plantsSoilMixed();
    }
    return {};
}

// The none value has words of its own, so an empty result does not mean "no mulch".
QString mulchTypeLabel(MulchType mulch) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    switch (mulch) {
    case MulchType::none:
        return t.plantsMulchNone();
    case MulchType::light:
        return t.plantsMulchLight();
    case MulchType::moderate:
        return t.plantsMulchModerate();
    case MulchType::heavy:
        return t.plantsMulchHeavy();
    case MulchType::plastic:
        return t.plantsMulchPlastic();
    }
    return {};
}

} // namespace vd
