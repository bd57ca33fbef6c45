#pragma once

#include "data/services/apiary/public/mite_threshold.h"
#include "data/services/apiary/public/winter_readiness.h"
#include "data/services/locations/public/season_windows_row.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

// The same four verdicts as the winter check, and the same yard counts.
using DearthReadinessVerdict = WinterReadinessVerdict;
using DearthReadinessYardSummary = WinterReadinessYardSummary;

enum class DearthReadinessFactor { lowStores, noStoresData, mites };

struct HiveDearthReadiness {
    QString hiveId{};
    QString name{};
    DearthReadinessVerdict verdict = DearthReadinessVerdict::needsCheck;
    // Two frames' worth of honey.
    double targetLb = 0;
    WinterStores stores{};
    std::vector<DearthReadinessFactor> factors{};
    friend bool operator==(const HiveDearthReadiness&, const HiveDearthReadiness&) = default;
};

struct DearthReadinessInputs {
    std::vector<Hive> hives{};
    QDateTime dearthStart{};
    std::vector<HiveEvent> events{};
    std::vector<HoneyHarvest> harvests{};
    QHash<QString, QString> names{};
    std::vector<InspectionCounts> inspections{};
    int miteThreshold = MiteThreshold::kDefaultAlert;
    std::vector<Treatment> treatments{};
    // As the winter check's: only these treatment types clear a high mite count.
    QSet<QString> varroaTreatmentTypeIds{};
};

// Where the season is heat-based, the summer dearth lies between its close and its reopening;
// colonies live on their stores then. Computation only, over rows the callers load.
class SummerDearthReadiness {
public:
    // On the property's calendar: close day <= today < open day, for a heat-based window only.
    static bool isWithinSummerDearth(const SeasonWindowRow& window, const QDateTime& now);
    // The first moment of the window's close day in the year of `now` (calendar days, so a
    // clock change does not move it); none for a window without a close day.
    static std::optional<QDateTime> dearthStart(const SeasonWindowRow& window, const QDateTime& now);

    static std::vector<HiveDearthReadiness> buildRows(const DearthReadinessInputs& in);
    static HiveDearthReadiness assess(const QString& hiveId, const QString& name, bool mitesUntreated,
                                      const WinterStores& stores);
    static std::vector<DearthReadinessYardSummary> rollUpByYard(const std::vector<HiveDearthReadiness>& rows,
                                                                const QHash<QString, QString>& yards);
};

} // namespace vd
