#pragma once

#include "data/services/finance/public/finance_report_data.h"
#include "data/services/reports/public/reports_scope_presence.h"
#include "shared/providers/providers.h"

#include <QDateTime>
#include <QTimeZone>
#include <tuple>

namespace vd {

// Which domains the insights scope has records for. Kept alive once read: it follows the five
// tables (one read per event-loop turn with changes, on the data thread) and starts again when
// the scope changes.
extern const StreamProvider<ReportsScopePresence> reportsScopePresenceProvider;

// The finance ledger of a year in the insights scope and the effective currency; it follows the
// entries while a screen watches it.
extern const Family<StreamProvider<FinanceReportData>, int> financeLedgerProvider;

// The periods of the ledger's highlights.
enum class LedgerPeriod { thisMonth, last30Days, last90Days, thisYear };
inline constexpr LedgerPeriod kLedgerPeriods[] = {LedgerPeriod::thisMonth, LedgerPeriod::last30Days,
                                                  LedgerPeriod::last90Days, LedgerPeriod::thisYear};

struct LedgerRange {
    QDateTime start;
    QDateTime endExclusive;
    bool operator<(const LedgerRange& o) const {
        return std::tie(start, endExclusive) < std::tie(o.start, o.endExclusive);
    }
    bool operator==(const LedgerRange& o) const = default;
};

// The range of a period at `now` in the place's calendar, in whole calendar days (a day of a
// clock change is 23 or 25 hours): this month and the last 30 or 90 days end with today; this
// year is the shown year.
LedgerRange ledgerRangeFor(LedgerPeriod period, int shownYear, const QDateTime& now, const QTimeZone& zone);

// The highlights of a range in the insights scope and the effective currency, following the
// entries while a screen watches them.
extern const Family<StreamProvider<FinanceHighlights>, LedgerRange> financeLedgerHighlightsProvider;

} // namespace vd
