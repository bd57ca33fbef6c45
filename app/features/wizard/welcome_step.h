#pragma once

#include "shared/setup/wizard_step.h"

#include <functional>

namespace vd {

// The ways to bring data over from an earlier installation. Their screens fill these slots; a
// slot left empty hides its button, and with both empty the page offers only a new setup.
struct WizardRestoreEntries {
    // Opens the restore-from-another-device screen above the wizard.
    std::function<void(QWidget* context)> openRestoreFromDevice{};
    // Builds the restore-from-file buttons for the page.
    std::function<QWidget*(QWidget* parent)> makeRestoreFromFileButtons{};

    static WizardRestoreEntries& instance();
};

// Page 1: the greeting and the choice between a new setup and bringing data over.
class WelcomeStep : public WizardStep {
    Q_OBJECT
public:
    WelcomeStep(std::function<void()> onNext, ProviderContainer& container, QWidget* parent = nullptr);
};

} // namespace vd
