#pragma once

#include "shared/providers/providers.h"
#include "shared/setup/wizard_data.h"

namespace vd {

// Holds the wizard's record; pages change it only through these setters. Each setter replaces
// the whole record and tells every listener, even when nothing changed.
class WizardController : public Notifier<WizardData> {
public:
    // Units and week start follow the device's country; everything else is the default.
    static WizardData initialData();

    WizardData build(Ref& ref) override;

    // Blank or no text leaves the name absent.
    void setName(const std::optional<QString>& name);
    void setPropertyKind(PropertyKind kind);
    void setUnits(Units units);
    void setSoilType(SoilType soil);
    void setFertilizerStyle(FertilizerStyle style);
    void setIrrigationType(IrrigationType type);
    // None keeps the stored number.
    void setIrrigationMinutes(std::optional<std::int64_t> minutes);
    void setIrrigationRuns(std::optional<std::int64_t> runs);
    // Each given flag replaces its own; the others stay.
    struct Animals {
        std::optional<bool> bees{};
        std::optional<bool> chickens{};
        std::optional<bool> other{};
    };
    void setAnimals(const Animals& animals);
    // Replaces the whole place: an absent value leaves its field absent. The zone is kept only
    // inside the United States boxes; the week start follows the place's country.
    void setLocation(const QString& addressText, const std::optional<QString>& countryCode,
                     std::optional<double> extremeMinTempC, const std::optional<QString>& hardinessZone,
                     double latitude, double longitude);
    // Forgets the place found (a later look-up failed): the step then asks for one again.
    void clearLocation();
    // None removes the outline.
    void setPolygon(const std::optional<std::vector<OutlineCorner>>& corners);

private:
    void apply(const WizardDataChanges& changes) { setState(state().copyWith(changes)); }
};

// The wizard's record for the whole application: it survives page changes and leaving the wizard
// until it is invalidated (the next read then starts from the initial record).
extern const NotifierProvider<WizardController> wizardControllerProvider;

} // namespace vd
