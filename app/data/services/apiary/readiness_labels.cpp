#include "data/services/apiary/public/readiness_labels.h"

#include "l10n/app_localizations.h"

namespace vd {

QString ReadinessLabels::verdict(const AppLocalizations& t, WinterReadinessVerdict verdict) {
    switch (verdict) {
    case WinterReadinessVerdict::ready:
        return t.readinessVerdictReady();
    case WinterReadinessVerdict::short_:
        return t.readinessVerdictShort();
    case WinterReadinessVerdict::atRisk:
        return t.readinessVerdictAtRisk();
    case WinterReadinessVerdict::needsCheck:
        break;
    }
    return t.readinessVerdictNeedsCheck();
}

QString ReadinessLabels::winterFactor(const AppLocalizations& t, WinterReadinessFactor factor) {
    switch (factor) {
    case WinterReadinessFactor::lowStores:
        return t.winterFactorLowStores();
    case WinterReadinessFactor::belowGuideline:
        return t.winterFactorBelowGuideline();
    case WinterReadinessFactor::weakCluster:
        return t.winterFactorWeakCluster();
    case WinterReadinessFactor::lightCluster:
        return t.winterFactorLightCluster();
    case WinterReadinessFactor::mites:
        return t.winterFactorMites();
    case WinterReadinessFactor::windExposed:
        return t.winterFactorWindExposed();
    case WinterReadinessFactor::noClusterCount:
        return t.winterFactorNoClusterCount();
    case WinterReadinessFactor::noFrameSizes:
        return t.winterFactorNoFrameSizes();
    case WinterReadinessFactor::equipmentRough:
        return t.winterFactorEquipmentRough();
    case WinterReadinessFactor::noStoresData:
        return t.winterFactorNoStoresData();
    case WinterReadinessFactor::pulledSinceLastCount:
        break;
    }
    return t.winterFactorPulledSinceLastCount();
}

QString ReadinessLabels::dearthFactor(const AppLocalizations& t, DearthReadinessFactor factor) {
    switch (factor) {
    case DearthReadinessFactor::lowStores:
        return t.dearthFactorLowStores();
    case DearthReadinessFactor::noStoresData:
        return t.winterFactorNoStoresData();
    case DearthReadinessFactor::mites:
        break;
    }
    return t.winterFactorMites();
}

QStringList ReadinessLabels::winterReasons(const AppLocalizations& t, const HiveWinterReadiness& row) {
    QStringList out;
    for (WinterReadinessFactor f : row.factors)
        out << winterFactor(t, f);
    for (WinterReadinessFactor f : row.dataNotes)
        out << winterFactor(t, f);
    return out;
}

QStringList ReadinessLabels::dearthReasons(const AppLocalizations& t, const HiveDearthReadiness& row) {
    QStringList out;
    for (DearthReadinessFactor f : row.factors)
        out << dearthFactor(t, f);
    return out;
}

} // namespace vd
