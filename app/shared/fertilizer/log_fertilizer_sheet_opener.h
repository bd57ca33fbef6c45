#pragma once

#include "data/services/advisories/public/fert_target.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vd {

class ProviderContainer;

// Lets screens outside the plant screens open the plant screens' "Log fertilizer" sheet: the
// plant screens register it once; answers true once a feeding was stored.
using LogFertilizerSheetOpener =
    std::function<QCoro::Task<bool>(QWidget* context, ProviderContainer* container,
                                    std::vector<FertTarget> targets, std::optional<QString> suggestionNote)>;

void setLogFertilizerSheetOpener(LogFertilizerSheetOpener opener);
// Empty until the plant screens registered theirs.
const LogFertilizerSheetOpener& logFertilizerSheetOpener();

} // namespace vd
