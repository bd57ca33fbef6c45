#include "shared/setup/wizard_controller.h"

#include "data/helpers/region_rules.h"

namespace vd {

WizardData WizardController::initialData() {
    WizardData data;
    data.units = unitsForCountry();
    data.weekStart = weekStartForCountry();
    return data;
}

WizardData WizardController::build(Ref&) {
    return initialData();
}

void WizardController::setName(const std::optional<QString>& name) {
    WizardData next = state();
    const QString trimmed = name.value_or(QString()).trimmed();
    next.displayName = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    setState(std::move(next));
}

void WizardController::setPropertyKind(PropertyKind kind) {
    apply({.propertyKind = kind});
}
void WizardController::setUnits(Units units) {
    apply({.units = units});
}
void WizardController::setSoilType(SoilType soil) {
    apply({.soilType = soil});
}
void WizardController::setFertilizerStyle(FertilizerStyle style) {
    apply({.fertilizerStyle = style});
}
void WizardController::setIrrigationType(IrrigationType type) {
    apply({.irrigationType = type});
}
void WizardController::setIrrigationMinutes(std::optional<std::int64_t> minutes) {
    apply({.irrigationMinutesPerRun = minutes});
}
void WizardController::setIrrigationRuns(std::optional<std::int64_t> runs) {
    apply({.irrigationRunsPerWeek = runs});
}

void WizardController::setAnimals(const Animals& animals) {
    apply({.hasBees = animals.bees, .hasChickens = animals.chickens, .hasOtherAnimals = animals.other});
}

void WizardController::setLocation(const QString& addressText, const std::optional<QString>& countryCode,
                                   std::optional<double> extremeMinTempC,
                                   const std::optional<QString>& hardinessZone, double latitude,
                                   double longitude) {
    WizardData next = state();
    next.addressText = addressText;
    next.countryCode = countryCode;
    next.extremeMinTempC = extremeMinTempC;
    next.hardinessZone = usdaZoneForEngine(hardinessZone, latitude, longitude);
    next.latitude = latitude;
    next.longitude = longitude;
    next.weekStart = weekStartForCountry(countryCode);
    setState(std::move(next));
}

void WizardController::clearLocation() {
    WizardData next = state();
    next.countryCode.reset();
    next.extremeMinTempC.reset();
    next.hardinessZone.reset();
    next.latitude.reset();
    next.longitude.reset();
    setState(std::move(next));
}

void WizardController::setPolygon(const std::optional<std::vector<OutlineCorner>>& corners) {
    if (corners)
        apply({.polygon = corners});
    else
        apply({.clearPolygon = true});
}

const NotifierProvider<WizardController> wizardControllerProvider(QStringLiteral("wizardControllerProvider"));

} // namespace vd
