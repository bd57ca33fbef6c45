#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

class AppLocalizations;

// The texts of the interface language in use (English outside a localisation scope).
const AppLocalizations& plantTexts();

// Label tables of the plant screens, in the interface language.
QString plantUseLabel(PlantUse use);                             // "Vegetable", "Herb/tea", …
QString plantUseFilterLabel(PlantUse use);                       // "Vegetables", "Herbs & tea", …
QString growthHabitLabel(GrowthHabit habit);                     // "Tree", …; empty for unknown
QString growthHabitFilterLabel(GrowthHabit habit);               // "Trees", …
QString startedMethodLabel(StartedMethod method);                // "Direct sow", "Transplant", …
QString archiveReasonLabel(ArchivedReason reason);               // other reasons show their stored name
QString ratingPastLabel(PerformanceRating rating);               // "Did well"
QString ratingNowLabel(PerformanceRating rating, bool finished); // "🙂 Did well" / "🙂 Doing well"
QString ratingEmoji(PerformanceRating rating);
QString growEnvironmentLabel(GrowEnvironment environment);
QString growingMediumLabel(GrowingMedium medium);

// The ten sheltered environments in the order the season model favours.
std::vector<GrowEnvironment> shelterChoices(std::optional<SeasonModel> model);

// Reasons offered when recording a death, an archive, or changing an archive reason.
const std::vector<ArchivedReason>& deathReasons();
const std::vector<ArchivedReason>& archiveReasons();
const std::vector<ArchivedReason>& otherArchiveReasons();

// How the forms offer a start method: a transplant reads "Start indoors, transplant later".
QString startedMethodChoiceLabel(StartedMethod method);
// The choices of the forms' drop-downs, in the order offered.
std::vector<std::pair<MushroomMethod, QString>> mushroomMethodChoices();
std::vector<std::pair<DatePrecision, QString>> datePrecisionChoices();
// A date as precisely as it was recorded: "Apr 10, 2024", "Apr 2024" or "2024".
QString datePrecisionText(const QDateTime& date, DatePrecision precision);

// The Material icon name of a plant use.
QString plantUseIconName(PlantUse use);

} // namespace vd
