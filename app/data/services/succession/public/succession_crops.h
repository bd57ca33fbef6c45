#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>

namespace vd {

class AppLocalizations;

// The built-in succession tables. Lookups take the crop's name trimmed and lower-cased: the exact
// key, else the longest key the name contains (the first in table order on equal length).
std::optional<int> successionIntervalFor(const QString& cropName);
// Days to maturity; 60 when no key matches.
int successionMaturityDaysFor(const QString& cropName);
bool isHeatSensitiveSuccessionCrop(const QString& cropName);

enum class SuccessionAdvice { corn, cucumber, squash, basil, heatSensitive };
std::optional<SuccessionAdvice> successionAdviceFor(const QString& cropName);
// The advice text for a crop (the plant detail screen shows it), in the given language (English
// when none is given).
std::optional<QString> successionGuidanceFor(const QString& cropName,
                                             const AppLocalizations* texts = nullptr);
// Days a crop tolerates past the first fall frost: tender −14, hardy 28, else by season role.
int successionFrostAllowanceFor(const QString& cropName, std::optional<SeasonRole> role);

} // namespace vd
