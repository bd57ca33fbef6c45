#pragma once

#include "data/services/finance/public/finance_report_data.h"

#include <QByteArray>
#include <QString>
#include <QTimeZone>

namespace vd {

class AppLocalizations;

// The finance ledger of one year as a PDF: the year's sales, expenses and net in the report's
// currency with a line per other currency (never added in), the sales and expenses by category,
// largest first, and the entry log, newest first, each amount in its own currency. Tables go on
// over as many pages as they need. Dates are the entries' days in the place's calendar (`zone`);
// texts, dates and digits follow the language of `texts`, right to left in Arabic.
class FinancePdfReport {
public:
    static QByteArray build(const FinanceReportData& report, const AppLocalizations& texts,
                            const QTimeZone& zone);
    // "verdamira-finance-2025-" and the milliseconds since the epoch, without ".pdf".
    static QString fileBaseName(int year, qint64 msecsSinceEpoch);
};

} // namespace vd
