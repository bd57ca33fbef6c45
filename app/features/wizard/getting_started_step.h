#pragma once

#include "shared/setup/wizard_step.h"

#include <functional>

class QPushButton;

namespace vd {

struct UserProfileData;

// Screens the closing page opens above the wizard. Each area fills its slot; the row of an
// empty slot is not shown, and without any the card is left out.
struct GettingStartedEntries {
    // The settings screen for the profile, scrolled to the connected services.
    std::function<void(QWidget* context, const UserProfileData& profile)> openConnectedServices{};
    // The add-plant screen with its defaults (no plot, no crop chosen).
    std::function<void(QWidget* context)> openAddPlant{};
    std::function<void(QWidget* context)> openManageCrops{};
    // The poultry breed catalogue of one kind ("chicken").
    std::function<void(QWidget* context, const QString& kind)> openPoultryBreeds{};
    std::function<void(QWidget* context)> openLivestockBreeds{};

    static GettingStartedEntries& instance();
};

// Page 8, shown once the profile and the first place exist: a few optional first moves and the
// way into the program.
class GettingStartedStep : public WizardStep {
    Q_OBJECT
public:
    GettingStartedStep(std::function<void()> onDone, ProviderContainer& container, QWidget* parent = nullptr);

    // "Your garden is set up." after the record's kind.
    static QString headlineFor(PropertyKind kind);

private:
    QPushButton* addRow(QVBoxLayout* card, const QString& icon, const QString& title, const QString& subtitle,
                        const char* name, std::function<void()> action);
    void openConnectedServices();
    void browseCatalog();

    std::function<void()> m_onDone;
    QLabel* m_headline;
};

} // namespace vd
