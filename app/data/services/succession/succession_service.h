#pragma once

#include "data/enums.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class AppLocalizations;
class GardenDatabase;

// The built-in succession tables. Lookups take the crop's name trimmed and lower-cased: the exact
// key, else the longest key the name contains (the first in table order on equal length).
std::optional<int> successionIntervalFor(const QString& cropName);
// Days to maturity; 60 when no key matches.
int successionMaturityDaysFor(const QString& cropName);
bool isHeatSensitiveSuccessionCrop(const QString& cropName);
// Days a crop tolerates past the first fall frost: tender −14, hardy 28, else by season role.
int _frostAllowanceFor(const QString& cropName, std::optional<SeasonRole> role);

enum class SuccessionAdvice { corn, cucumber, squash, basil, heatSensitive };
std::optional<SuccessionAdvice> successionAdviceFor(const QString& cropName);
// The advice text for a crop (the plant detail screen shows it), in the given language (English
// when none is given).
std::optional<QString> successionGuidanceFor(const QString& cropName, const AppLocalizations* texts = nullptr);

// One succession sowing that is due.
struct SuccessionDue {
    Crop crop;
    Planting planting;  // the crop's latest planting
    int intervalDays = 0;
    QDateTime dueDate;  // local midnight of the planting's start day plus the interval
    int daysUntilDue = 0; // 0 due today, negative overdue
};

// Which quick crops are due to be sown again on the active property, from its latest planting of
// each crop with successions switched on, paused in sustained heat for heat-sensitive crops and
// gated by the frost-free days left in the season.
class SuccessionService {
public:
    explicit SuccessionService(GardenDatabase& db) : m_db(db) {}

    // Due within `withinDays` (overdue ones always), soonest first.
    std::vector<SuccessionDue> suggestions(int withinDays);

    // Three days of at least 85 °F among the station's last 7 days, or else among the forecast's
    // next 7 days.
    bool _heatPausedNow(const QDateTime& date);
    // Whole days from `today` to the end of the frost-free season it lies in; 0 between the first
    // fall frost and the next last spring frost; none without frost dates.
    std::optional<int> _daysUntilFirstFallFrost(const QDate& today);

private:
    GardenDatabase& m_db;
};

namespace SuccessionRuleHelpers {
bool sustainedHeatNow(GardenDatabase& db, const QDateTime& date);
} // namespace SuccessionRuleHelpers

} // namespace vd
