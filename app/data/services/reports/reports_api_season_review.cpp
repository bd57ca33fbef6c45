#include "data/services/reports/public/reports_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/services/reports/season_in_review_pdf_report.h"
#include "data/services/reports/season_in_review_service.h"
#include "l10n/app_localizations.h"
#include "platform/report_files.h"

#include <QPromise>
#include <memory>

namespace vd {

ReportsApi::SeasonReviewAnswers ReportsApi::seasonReview(int year) const {
    auto first = std::make_shared<QPromise<Result<SeasonInReviewData>>>();
    first->start();
    SeasonReviewAnswers out{first->future(), {}};
    out.whole = onData([db = m_db, year, first]() -> Result<SeasonInReviewData> {
        bool answered = false;
        Result<SeasonInReviewData> whole = caughtFailure([&] {
            return SeasonInReviewService(*db).build(year, [&](const SeasonInReviewData& page) {
                first->addResult(Result<SeasonInReviewData>(page));
                first->finish();
                answered = true;
            });
        });
        // Failed before the first page was read: it fails the same way.
        if (!answered) {
            first->addResult(whole);
            first->finish();
        }
        return whole;
    });
    return out;
}

QFuture<Result<QString>> ReportsApi::writeSeasonReviewPdf(SeasonInReviewData data, QString localeName) const {
    return onWorker([data = std::move(data), localeName] {
        const AppLocalizations& texts = lookupAppLocalizations(localeName);
        const QByteArray bytes = SeasonInReviewPdfReport::build(data, texts);
        return ReportFiles::write(SeasonInReviewPdfReport::fileBaseName(data.year), bytes);
    });
}

} // namespace vd
