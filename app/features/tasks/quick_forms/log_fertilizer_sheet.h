#pragma once

#include "data/services/advisories/public/fert_target.h"

#include <QCoro/QCoroTask>
#include <optional>
#include <vector>

class QWidget;

namespace vd {

class ProviderContainer;

// The log-fertiliser sheet over the targets, with the feeding suggestion when there is one.
// Saving writes one fertilizer_applications row per target; true when it saved, false when the
// sheet was closed without saving.
QCoro::Task<bool> showLogFertilizerSheet(QWidget* context, ProviderContainer* container,
                                         std::vector<FertTarget> targets,
                                         std::optional<QString> suggestionNote);

} // namespace vd
