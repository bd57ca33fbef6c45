#pragma once

#include "data/services/catalogue/public/dedupe_presenter.h"

#include <QString>
#include <optional>

class QWidget;

namespace vd {

// "Already in the catalog?" for a typed crop or variety name close to an existing one: true uses
// the existing entry, false adds the typed one, none when the dialog was dismissed.
std::optional<bool> askCropDuplicate(QWidget* parent, const QString& typed, const Crop& existing);
std::optional<bool> askVarietyDuplicate(QWidget* parent, const QString& typed, const Variety& existing);

} // namespace vd
