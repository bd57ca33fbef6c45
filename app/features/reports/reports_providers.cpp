/*
 * Joins the insights scope, the currency and the place's time zone to the streams of the reports
 * and finance services, and works out the date ranges that the highlights are asked for. Because
 * the inputs are read with ref.watch, a change in one of them opens a new stream with the new
 * value. A LedgerRange from ledgerRangeFor() can serve as the key of the highlights family.
 */
#include "features/reports/reports_providers.h"

#include "data/services/finance/public/finance_api.h"
#include "data/services/reports/public/reports_api.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/finance_providers.h"
#include "shared/providers/insights_scope.h"

namespace vd {

const StreamProvider<ReportsScopePresence>
    reportsScopePresenceProvider(QStringLiteral("reportsScopePresenceProvider"), [](Ref& ref) {
        const auto scope = ref.watch(insightsScopePropertyIdProvider);
        return ref.watch(faceProvider<ReportsApi>())->watchScopePresence(scope);
    });

const Family<StreamProvider<FinanceReportData>, int> financeLedgerProvider(
    QStringLiteral("financeLedgerProvider"),
    [](Ref& ref, const int& year) -> std::shared_ptr<QueryStream<FinanceReportData>> {
        // The zone is dereferenced below, so while it is absent the provider gives no stream.
        const auto zone = ref.watch(financeZoneProvider);
        if (!zone)
            return nullptr;
        const QString currency = ref.watch(effectiveCurrencyProvider);
        const auto scope = ref.watch(insightsScopePropertyIdProvider);
        return ref.watch(faceProvider<FinanceApi>())->watchReport(*zone, year, currency, scope);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<FinanceHighlights>, LedgerRange> financeLedgerHighlightsProvider(
    QStringLiteral("financeLedgerHighlightsProvider"),
    [](Ref& ref, const LedgerRange& range) -> std::shared_ptr<QueryStream<FinanceHighlights>> {
        const auto zone = ref.watch(financeZoneProvider);
        if (!zone)
            return nullptr;
        const QString currency = ref.watch(effectiveCurrencyProvider);
        const auto scope = ref.watch(insightsScopePropertyIdProvider);
        return ref.watch(faceProvider<FinanceApi>())
            ->watchHighlights(*zone, range.start, range.endExclusive, currency, scope);
    },
    Lifetime::autoDispose);

LedgerRange ledgerRangeFor(LedgerPeriod period, int shownYear, const QDateTime& now, const QTimeZone& zone) {
    // The day is taken in the place's zone, not in that of `now`: 02:30 UTC on 1 March 2023 is
    // still 28 February at UTC-5, so thisMonth runs from 1 February to 1 March there.
    const QDate today = now.toTimeZone(zone).date();
    const auto midnight = [&zone](const QDate& day) { return QDateTime(day, QTime(0, 0), zone); };
    const QDateTime tomorrow = midnight(today.addDays(1));
    switch (period) {
    case LedgerPeriod::thisMonth:
        return {midnight(QDate(today.year(), today.month(), 1)), tomorrow};
    case LedgerPeriod::last30Days:
        return {midnight(today.addDays(-30)), tomorrow};
    case LedgerPeriod::last90Days:
        return {midnight(today.addDays(-90)), tomorrow};
    case LedgerPeriod::thisYear:
        break;
    }
    // For thisYear, 2024 gives 1 January 2024 up to, not including, 1 January 2025, whatever `now`
    // is.
    return {midnight(QDate(shownYear, 1, 1)), midnight(QDate(shownYear + 1, 1, 1))};
}

} // namespace vd
