#pragma once

#include "data/services/apiary/public/hives_row.h"
#include "data/services/apiary/public/mite_threshold.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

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

// What the report's first page shows of a yard of many hives, read before the rest: the hives in
// scope (every status) and which of them have mite counts or treatments (their chips).
struct VarroaFirstPage {
    // Only their ids and names are read.
    std::vector<Hive> hives{};
    QSet<QString> withData{};
};

} // namespace vd
