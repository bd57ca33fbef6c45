#pragma once

#include "data/enums.h"
#include "data/services/apiary/public/honey_harvests_row.h"
#include "data/services/apiary/public/honey_yield_labels.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

struct HiveYieldSummary {
    // None for the apiary-level remainder.
    std::optional<QString> hiveId{};
    QString hiveName{};
    double lb = 0;
    double amount = 0;
    QString unitLabel{};
    bool approximate = false;
    int harvestCount = 0;
};

struct HarvestRow {
    HoneyHarvest harvest{};
    QString hiveName{};
    // The harvest alone in display units: mass in lb or kg, volume in gal or L.
    double amount = 0;
    QString unitLabel{};
};

struct FloralSourceSummary {
    FloralBucketKind kind = FloralBucketKind::unclassified;
    // The source, for `named` only; empty otherwise.
    QString name{};
    double lb = 0;
    double amount = 0;
    QString unitLabel{};
    bool approximate = false;
    int batchCount = 0;
    bool allLabConfirmed = false;
};

struct VarietalYear {
    int year = 0;
    // Floral label to pounds, in the order the labels were first met.
    std::vector<std::pair<QString, double>> lbByLabel{};
    double totalLb() const;
};

struct HoneySeriesPoint {
    QDateTime date{}; // in the property's time zone
    QString hiveName{};
    std::optional<QString> source{};
    double value = 0; // Brix, moisture %, or lb per frame
};

struct HoneyYieldReportData {
    // Whether the two give the same figures atop the report: the totals and the yield by hive.
    bool sameTopAs(const HoneyYieldReportData& other) const;

    int year = 0;
    double totalAmount = 0;
    double totalLb = 0;
    QString unitLabel{};
    bool approximate = false;
    std::optional<double> priorYearAmount{};
    std::optional<QString> priorYearUnitLabel{};
    std::optional<double> priorYearLb{};
    double lifetimeAmount = 0;
    QString lifetimeUnitLabel{};
    bool lifetimeApproximate = false;
    std::optional<double> averagePerYear{};
    int yearsWithData = 0;
    // Heaviest first.
    std::vector<HiveYieldSummary> perHive{};
    // Newest first.
    std::vector<HarvestRow> harvestRows{};
    // Every year of the scope, oldest first.
    std::vector<HoneySeriesPoint> brixSeries{};
    std::vector<HoneySeriesPoint> moistureSeries{};
    std::vector<HoneySeriesPoint> yieldPerFrameSeries{};
    std::map<HoneyColor, int> colorCounts{};
    // Heaviest first.
    std::vector<FloralSourceSummary> floralSources{};
    // Five years, the report year last.
    std::vector<VarietalYear> varietalMix{};
    // Oldest first.
    std::vector<HoneyHarvest> labConfirmedHarvests{};
    double monofloralAmount = 0;
    QString monofloralUnitLabel{};
    int monofloralBatches = 0;
    int monofloralLabConfirmed = 0;
};

} // namespace vd
