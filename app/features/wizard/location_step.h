#pragma once

#include "shared/setup/wizard_step.h"

namespace vd {

class AddressLookupForm;
class PlaceFinder;
struct ResolvedLocation;

// Page 3: where the household gardens, from a typed address, typed coordinates or the device's
// position; the hardiness zone and extreme minimum of that place go into the record. Next needs
// coordinates.
class LocationStep : public WizardStep {
    Q_OBJECT
public:
    LocationStep(StepActions actions, ProviderContainer& container, QWidget* parent = nullptr);

    AddressLookupForm* form() const { return m_form; }

Q_SIGNALS:
    // A look-up or position capture ended (the busy state is over).
    void lookUpEnded();

private:
    void store(const ResolvedLocation& place, bool fromDevice);
    void showData(const WizardData& data);

    AddressLookupForm* m_form;
    PlaceFinder* m_finder;
};

} // namespace vd
