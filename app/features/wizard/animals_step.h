#pragma once

#include "shared/setup/wizard_step.h"

namespace vd {

class ToggleSwitch;

// Page 4: which animals the household keeps (bees, poultry, other livestock).
class AnimalsStep : public WizardStep {
    Q_OBJECT
public:
    AnimalsStep(StepActions actions, ProviderContainer& container, QWidget* parent = nullptr);

private:
    ToggleSwitch* addTile(const QString& icon, const QString& title, const QString& subtitle,
                          const char* name, std::function<void(bool)> changed);

    ToggleSwitch* m_bees;
    ToggleSwitch* m_poultry;
    ToggleSwitch* m_other;
};

} // namespace vd
