#pragma once

#include "data/services/apiary/public/mite_threshold.h"
#include "data/tables/hives_table.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The varroa report's count (the hive detail has its own record, with a source).
struct VarroaCountPoint {
    QDateTime date{};
    int count = 0;
    friend bool operator==(const VarroaCountPoint&, const VarroaCountPoint&) = default;
};

struct TreatmentMarker {
    QString hiveId{};
    // In the property's time zone when one is set.
    QDateTime date{};
    // The treatment type's name; "Treatment" when its type row is gone; "Manual treatment".
    QString label{};
    friend bool operator==(const TreatmentMarker&, const TreatmentMarker&) = default;
};

struct TreatmentEffectiveness {
    TreatmentMarker marker{};
    // The hive's nearest counts strictly before and strictly after the treatment, however far.
    std::optional<int> before{};
    std::optional<int> after{};
};

struct WinterOutcomePoint {
    QString hiveName{};
    int winterStartYear = 0;
    WinterOutcome outcome = WinterOutcome::unknown;
    // The last count before the winter's pre-winter cut (1 November north, 1 May south).
    std::optional<int> preWinterCount{};
};

struct InspectionGap {
    QString hiveName{};
    int daysSince = 0;
    QDateTime lastInspection{};
};

struct VarroaAnalysisData {
    // The hives in scope, every status.
    std::vector<Hive> hives{};
    // Every hive in scope has an entry; each list in ascending date order.
    QHash<QString, std::vector<VarroaCountPoint>> miteCountsByHive{};
    QHash<QString, std::vector<TreatmentMarker>> treatmentsByHive{};
    // Newest treatment first.
    std::vector<TreatmentEffectiveness> effectiveness{};
    // Newest winter first.
    std::vector<WinterOutcomePoint> winterOutcomes{};
    // Overdue active hives, most overdue first.
    std::vector<InspectionGap> inspectionGaps{};
    int varroaThreshold = MiteThreshold::kDefaultAlert;
    int staleDays = 14;

    bool hasMiteData() const;
    bool hasTreatments() const;
    bool hasWinterData() const { return !winterOutcomes.empty(); }
    bool hasGaps() const { return !inspectionGaps.empty(); }
};

// Everything the varroa report shows for a scope (one place, or every place with none): counts,
// treatments and what followed them, pre-winter loads beside winter outcomes, overdue hives. A hive
// without a place belongs to every scope. Always the whole history; holds nothing between calls.
class VarroaAnalysisService {
public:
    explicit VarroaAnalysisService(GardenDatabase& db);

    // `latitude` (the place's) decides the hemisphere of a hive that has no position of its own.
    VarroaAnalysisData build(const std::optional<QString>& scopePropertyId,
                             std::optional<double> latitude = std::nullopt);

    // The moment before which a count is a winter's pre-winter load: 00:00 local on 1 November
    // of the winter's start year in the north, on 1 May in the south.
    static QDateTime preWinterCut(int winterStartYear, std::optional<double> latitude);

private:
    GardenDatabase& m_db;
};

} // namespace vd
