#pragma once

#include "data/api/result.h"
#include "data/services/apiary/public/honey_yield_report_data.h"
#include "data/services/finance/public/finance_report_data.h"
#include "data/services/reports/public/apiary_report_data.h"
#include "data/services/reports/public/crop_intelligence_data.h"
#include "data/services/reports/public/crop_report_rows.h"
#include "data/services/reports/public/egg_production_report.h"
#include "data/services/reports/public/livestock_production.h"
#include "data/services/reports/public/livestock_production_tallies.h"
#include "data/services/reports/public/postmortem_finding.h"
#include "data/services/reports/public/reports_scope_presence.h"
#include "data/services/reports/public/season_in_review_data.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <QImage>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The reports: which domains a location scope has records for, the season in review, the production
// reports of the garden and the livestock, the apiary report, and the report files (each PDF
// written to an owner-only report file).
class ReportsApi {
public:
    explicit ReportsApi(std::shared_ptr<GardenDatabase> db);

    // Follows the plantings, hives, flocks, birds and livestock; one read per event-loop turn
    // with changes, on the data thread. `propertyId` none: every location.
    std::shared_ptr<QueryStream<ReportsScopePresence>>
    watchScopePresence(std::optional<QString> propertyId) const;
    QFuture<Result<ReportsScopePresence>> scopePresence(std::optional<QString> propertyId) const;

    // Draws a picture of a report (a chart's lines at the size it is shown) on a worker, off the
    // UI thread, while the rest of the page is laid out and painted; it reads nothing.
    QFuture<Result<QImage>> drawPicture(std::function<QImage()> draw) const;

    // Builds the year's PDF on a worker of its own (it reads nothing) in the language named and
    // writes it as a report file; answers its path.
    QFuture<Result<QString>> writeFinancePdf(FinanceReportData report, QString localeName,
                                             QTimeZone zone) const;

    // The detailed apiary report over every place, with the weather of the apiary's place. Built
    // on a worker of its own: the climate figures and the drought history may call out, and a
    // service that does not answer costs its client's limits, then the cached figures serve.
    QFuture<Result<ApiaryReportData>> apiaryReport() const;
    // Its first page the same way: the readiness and the yards alone while they are there to show
    // (ApiaryReportService::firstPage), else the whole report. Shared, not copied, on its way to
    // the screen: thousands of readiness rows.
    QFuture<Result<std::shared_ptr<const ApiaryReportData>>> apiaryReportFirstPage() const;

    // The honey yield year's PDF the same way: built on a worker, written as a report file.
    QFuture<Result<QString>> writeHoneyYieldPdf(HoneyYieldReportData report, QString localeName) const;
    // A hive's inspection report as a PDF in the reports folder (its earlier ones removed), in the
    // language's texts; the file's path. Inspections before `start` are left out. Read and built on
    // the data thread.
    QFuture<Result<QString>> writeHiveInspectionPdf(QString hiveId, std::optional<QDateTime> start,
                                                    QString languageCode) const;

    // The season in review: one calendar year of every location. Read once, in one transaction on
    // the data thread; later writes show when it is asked again. Answered twice: its first page
    // (the domains and the weather, the journal and the counts empty) as soon as that is read,
    // then the whole; the first page fails only when the whole does.
    struct SeasonReviewAnswers {
        QFuture<Result<SeasonInReviewData>> firstPage;
        QFuture<Result<SeasonInReviewData>> whole;
    };
    SeasonReviewAnswers seasonReview(int year) const;
    // Its PDF, built on a worker of its own (it reads nothing) in the language named and written as
    // a report file; answers its path.
    QFuture<Result<QString>> writeSeasonReviewPdf(SeasonInReviewData data, QString localeName) const;

    // The production reports: one calendar year of the garden or the livestock records of a place.
    // `propertyId` none: every place. Read once on the data thread.
    QFuture<Result<CropIntelligenceData>> cropReport(int year, std::optional<QString> propertyId) const;
    // The crop report's Soil & Inputs and Weather figures, which cropReport leaves out.
    QFuture<Result<CropReportDetails>> cropReportDetails(int year, std::optional<QString> propertyId) const;
    // A window of the crop report's plantings in the order asked, after `after` (none: the first).
    QFuture<Result<std::vector<CropReportRow>>>
    cropReportRows(CropRowsQuery query, std::optional<CropRowKey> after, int limit) const;
    // What may have stressed a planting that died, worked out on the data thread.
    QFuture<Result<std::vector<PostmortemFinding>>> postmortem(PlantingWithContext planting) const;
    // The livestock report of a year, read once on the data thread and answered twice: the herd
    // (the animals the report names) as soon as it is read, then the whole, shared; the herd fails
    // only when the whole does.
    struct LivestockReportAnswers {
        QFuture<Result<std::shared_ptr<const std::vector<LivestockData>>>> herd;
        QFuture<Result<std::shared_ptr<const LivestockProductionData>>> whole;
    };
    LivestockReportAnswers livestockReport(int year, std::optional<QString> propertyId) const;
    // The egg production report of one flock (none: every flock) of a place; read once on the
    // data thread and shared, as a future's continuation is given a copy of its answer and ten
    // years of days are some thousands of map entries. The last 7 and 30 days' hens are left to
    // eggReportRecentBirds (recentBirdsRead false): the year's first page does without them.
    QFuture<Result<std::shared_ptr<const EggProductionReportData>>>
    eggReport(std::optional<QString> flockId, std::optional<QString> propertyId) const;
    QFuture<Result<EggRecentBirds>> eggReportRecentBirds(std::optional<QString> flockId,
                                                         std::optional<QString> propertyId) const;
    // A window of one of its per-bird lists.
    QFuture<Result<std::vector<BirdEggSummary>>>
    eggReportBirds(EggBirdsQuery query, std::optional<EggBirdKey> after, int limit) const;
    // What the animals produced lately, for the dashboard; one read per event-loop turn with
    // changes, on the data thread.
    std::shared_ptr<QueryStream<LivestockProductionTallies>> watchLivestockTallies() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
