#include "data/services/reports/public/reports_api.h"

#include "data/services/finance/finance_report_service.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/services/apiary/weather/apiary_weather_reads.h"
#include "data/services/drought/drought_service.h"
#include "data/services/reports/apiary_report_service.h"
#include "data/services/reports/finance_pdf_report.h"
#include "data/services/reports/hive_inspection_pdf.h"
#include "data/services/reports/honey_yield_pdf_report.h"
#include "data/services/reports/reports_scope_presence_query.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "platform/report_files.h"

namespace vd {

ReportsApi::ReportsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<ReportsScopePresence>>
ReportsApi::watchScopePresence(std::optional<QString> propertyId) const {
    auto db = m_db;
    return db->watch<ReportsScopePresence>(ReportsScopePresenceQuery::tables(), [db, propertyId] {
        return ReportsScopePresenceQuery::read(*db, propertyId);
    });
}

QFuture<Result<ReportsScopePresence>> ReportsApi::scopePresence(std::optional<QString> propertyId) const {
    return onData([db = m_db, propertyId] { return ReportsScopePresenceQuery::read(*db, propertyId); });
}

QFuture<Result<QImage>> ReportsApi::drawPicture(std::function<QImage()> draw) const {
    return onWorker(std::move(draw));
}

QFuture<Result<QString>> ReportsApi::writeFinancePdf(FinanceReportData report, QString localeName,
                                                     QTimeZone zone) const {
    return onWorker([db = m_db, report = std::move(report), localeName, zone]() mutable {
        // The screen's report counts its entries without holding them: the file lists them all.
        if (report.entries.empty() && report.entryCount > 0)
            report.entries = FinanceReportService(*db, zone).yearEntries(report.year, report.propertyId);
        const AppLocalizations& texts = lookupAppLocalizations(localeName);
        const QByteArray bytes = FinancePdfReport::build(report, texts, zone);
        return ReportFiles::write(
            FinancePdfReport::fileBaseName(report.year, Clock::now().toMSecsSinceEpoch()), bytes);
    });
}

namespace {

// From this many harvests stored on, the apiary report shows its first page before the whole.
constexpr int kApiaryFirstPageHarvests = 200;

struct ApiaryReportRun {
    std::shared_ptr<GardenDatabase> db;
    QDateTime now = Clock::now();
    ApiaryClimateService climate{climateCacheOnDataThread(db)};

    // The apiary's place, and its weather card when asked.
    ApiaryReportWeather weather(bool withCard) const {
        return weatherAt(ApiaryReportService::apiaryPlace(*db, now), withCard);
    }
    ApiaryReportWeather weatherAt(const ResolvedHiveLocation& place, bool withCard) const {
        ApiaryReportWeather out;
        if (!place.noCoordinates && place.latitude && place.longitude) {
            out.latitude = place.latitude;
            out.longitude = place.longitude;
            if (withCard) {
                const HiveWeatherSurface surface =
                    apiaryWeatherSurfaceAt(db, climate, *place.latitude, *place.longitude);
                out.foraging = surface.foraging;
                out.moisture = surface.moisture;
            }
        }
        return out;
    }
    ApiaryReportService service() const {
        auto store = db;
        const DroughtSeries drought = [store](const QDate& start, const QDate& end, double lat, double lon) {
            return DroughtService(*store).severitySeries(start, end, lat, lon);
        };
        return ApiaryReportService(*db, climate, drought);
    }
};

} // namespace

QFuture<Result<ApiaryReportData>> ReportsApi::apiaryReport() const {
    return onWorker([db = m_db] {
        const ApiaryReportRun run{db};
        return run.service().build(run.weather(true), run.now);
    });
}

QFuture<Result<std::shared_ptr<const ApiaryReportData>>> ReportsApi::apiaryReportFirstPage() const {
    return onWorker([db = m_db]() -> std::shared_ptr<const ApiaryReportData> {
        const ApiaryReportRun run{db};
        ApiaryReportService service = run.service();
        // A few harvests cost the whole report little more than its first page.
        const std::optional<ResolvedHiveLocation> place =
            ApiaryReportService::placeUnlessHarvestsBelow(*db, run.now, kApiaryFirstPageHarvests);
        if (!place)
            return std::make_shared<const ApiaryReportData>(service.build(run.weather(true), run.now));
        auto first = std::make_shared<const ApiaryReportData>(
            service.firstPage(run.weatherAt(*place, false), run.now));
        // Without readiness or yards to show, the page is the honey, the weather and the years.
        if (!first->winterRows.empty() || !first->dearthRows.empty() || first->yardRows.size() >= 2)
            return first;
        return std::make_shared<const ApiaryReportData>(service.build(run.weather(true), run.now));
    });
}

QFuture<Result<QString>> ReportsApi::writeHoneyYieldPdf(HoneyYieldReportData report,
                                                        QString localeName) const {
    return onWorker([report = std::move(report), localeName] {
        const QByteArray bytes = HoneyYieldPdfReport::build(report, lookupAppLocalizations(localeName));
        return ReportFiles::write(
            HoneyYieldPdfReport::fileBaseName(report.year, Clock::now().toMSecsSinceEpoch()), bytes);
    });
}

QFuture<Result<QString>> ReportsApi::writeHiveInspectionPdf(QString hiveId, std::optional<QDateTime> start,
                                                            QString languageCode) const {
    return onData([db = m_db, hiveId, start, languageCode] {
        return HiveInspectionPdf::write(HiveInspectionPdf::gather(*db, hiveId, start),
                                        lookupAppLocalizations(languageCode), Clock::now());
    });
}

} // namespace vd
