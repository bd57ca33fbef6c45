#pragma once

#include "data/services/natives/public/flora_native_plant.h"

#include <optional>

class QWidget;

namespace vd {

class ProviderContainer;

enum class NativeAddChoice { cancel, catalogOnly, addAndPlant };

// "Add <plant>?" with Cancel, "Just to catalog" and "Add & plant"; none when dismissed.
std::optional<NativeAddChoice> askNativeAdd(QWidget* parent, const FloraNativePlant& plant);

// Asks how to add the plant, offers a likely duplicate crop, writes the crop and its default
// variety in one go and either names the crop in a snack bar or opens "Add plant" with it. Nothing
// is written once the user cancels a dialog or the view is gone.
void addNativeToCatalogFlow(QWidget* context, ProviderContainer& container, const FloraNativePlant& plant);

} // namespace vd
