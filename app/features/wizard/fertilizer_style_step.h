/*
 * Declares the page whose tiles show the recorded fertiliser style.
 */
#pragma once

#include "shared/setup/wizard_step.h"

#include <memory>
#include <vector>

namespace vd {

// Page 6: organic or synthetic fertiliser suggestions.
class FertilizerStyleStep : public WizardStep {
    Q_OBJECT
public:
    FertilizerStyleStep(StepActions actions, ProviderContainer& container, QWidget* parent = nullptr);

private:
    struct Tile;
    void addTile(FertilizerStyle style, const QString& icon, const QString& title, const QString& description,
                 bool recommended, const char* name);
    void showStyle(const std::optional<FertilizerStyle>& style);

    // shared_ptr can hold Tile while it is only declared here; its deleter is fixed where the Tile
    // is created, in the source file.
    std::vector<std::shared_ptr<Tile>> m_tiles;
};

} // namespace vd
