#include "data/services/reports/public/reports_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/services/reports/season_in_review_pdf_report.h"
#include "data/services/reports/season_in_review_service.h"
#include "l10n/app_localizations.h"
#include "platform/report_files.h"

namespace vd {

QFuture<Result<SeasonInReviewData>> ReportsApi::seasonReview(int year) const {
    return onData([db = m_db, year] { return SeasonInReviewService(*db).build(year); });
}

QFuture<Result<QString>> ReportsApi::writeSeasonReviewPdf(SeasonInReviewData data, QString localeName) const {
    return onWorker([data = std::move(data), localeName] {
        const AppLocalizations& texts = lookupAppLocalizations(localeName);
        const QByteArray bytes = SeasonInReviewPdfReport::build(data, texts);
        return ReportFiles::write(SeasonInReviewPdfReport::fileBaseName(data.year), bytes);
    });
}

} // namespace vd
