#pragma once

#include "data/services/animals/public/poultry_breed.h"

class QPushButton;
class QWidget;

namespace vd {

class ProviderContainer;

// One breed of the catalogue and the finder: its name over its one-line summary, opening its
// detail page. The row's object name is "breed_" and the breed's id.
QPushButton* makeBreedListTile(const Breed& breed, ProviderContainer* container, QWidget* parent);

} // namespace vd
