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

QFuture<Result<ApiaryReportData>> ReportsApi::apiaryReport() const {
    return onWorker([db = m_db] {
        const QDateTime now = Clock::now();
        const ResolvedHiveLocation place = ApiaryReportService::apiaryPlace(*db, now);
        const ApiaryClimateService climate(climateCacheOnDataThread(db));
        ApiaryReportWeather weather;
        if (!place.noCoordinates && place.latitude && place.longitude) {
            weather.latitude = place.latitude;
            weather.longitude = place.longitude;
            const HiveWeatherSurface surface =
                apiaryWeatherSurfaceAt(db, climate, *place.latitude, *place.longitude);
            weather.foraging = surface.foraging;
            weather.moisture = surface.moisture;
        }
        const DroughtSeries drought = [db](const QDate& start, const QDate& end, double lat, double lon) {
            return DroughtService(*db).severitySeries(start, end, lat, lon);
        };
        return ApiaryReportService(*db, climate, drought).build(weather, now);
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
