#pragma once

#include "shared/setup/wizard_step.h"

class QLineEdit;

namespace vd {

class PropertyKindChoice;
class SegmentedButton;

// Page 2: the display name, the kind of place and the unit system.
class ProfileStep : public WizardStep {
    Q_OBJECT
public:
    ProfileStep(StepActions actions, ProviderContainer& container, QWidget* parent = nullptr);

private:
    void showData(const WizardData& data);

    QLineEdit* m_name;
    PropertyKindChoice* m_kind;
    SegmentedButton* m_units;
};

} // namespace vd
