#pragma once

#include "data/enums.h"
#include "data/services/succession/public/succession_crops.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// One succession sowing that is due.
struct SuccessionDue {
    Crop crop;
    Planting planting; // the crop's latest planting
    int intervalDays = 0;
    QDateTime dueDate;    // local midnight of the planting's start day plus the interval
    int daysUntilDue = 0; // 0 due today, negative overdue
};

// A crop's latest planting: the round whose successor is due next.
struct SuccessionRound {
    QString cropId;
    Planting planting;
};

namespace SuccessionRuleHelpers {
bool sustainedHeatNow(GardenDatabase& db, const QDateTime& date);
} // namespace SuccessionRuleHelpers

// Which quick crops are due to be sown again on the active property, from its latest planting of
// each crop with successions switched on, paused in sustained heat for heat-sensitive crops and
// gated by the frost-free days left in the season.
class SuccessionService {
public:
    explicit SuccessionService(GardenDatabase& db)
        : m_db(db) {}

    // Due within `withinDays` (overdue ones always), soonest first.
    // `rounds`, when given, receives every crop's latest round, due or not.
    std::vector<SuccessionDue> suggestions(int withinDays, std::vector<SuccessionRound>* rounds = nullptr);
    // The latest planting of each crop started within the last 365 days on the active property, in
    // the order the crops were first met; an unreadable planting is logged and left out.
    std::vector<SuccessionRound> latestRounds();

private:
    friend struct SuccessionServiceTestAccess; // the tests check the frost rules directly
    friend bool SuccessionRuleHelpers::sustainedHeatNow(GardenDatabase& db, const QDateTime& date);

    // Days a crop tolerates past the first fall frost: tender −14, hardy 28, else by season role.
    static int _frostAllowanceFor(const QString& cropName, std::optional<SeasonRole> role);
    // Three days of at least 85 °F among the station's last 7 days, or else among the forecast's
    // next 7 days.
    bool _heatPausedNow(const QDateTime& date);
    // Whole days from `today` to this year's first fall frost, negative once it has passed; from
    // 1 January to the spring frost they count to the coming fall, so hardy crops sown early are
    // gated like the rest. South of the equator, where the season runs over the new year, days
    // after this year's spring frost count to the fall frost of the next year. None without frost
    // dates.
    std::optional<int> _daysUntilFirstFallFrost(const QDate& today);

    std::vector<SuccessionRound> latestRoundsOf(const QHash<QString, Variety>& varieties);

    GardenDatabase& m_db;
};

} // namespace vd
