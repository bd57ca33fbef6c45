#pragma once

#include "data/services/apiary/public/honey_yield_report_data.h"

#include <QByteArray>
#include <QString>

namespace vd {

class AppLocalizations;

// One year of honey as a PDF: the total against the year before, the yield by hive and by floral
// source with the monofloral line, the harvest log (newest first) and the lab results, each going
// on over as many pages as it needs, the log's header repeated on each. Dates are the property's;
// texts, dates and digits follow the language of `texts`, right to left in Arabic.
class HoneyYieldPdfReport {
public:
    static QByteArray build(const HoneyYieldReportData& report, const AppLocalizations& texts);
    // "verdamira-honey-2025-" and the milliseconds since the epoch, without ".pdf".
    static QString fileBaseName(int year, qint64 msecsSinceEpoch);
    // "+0% vs 2024", "-13% vs 2024", or "First year recorded".
    static QString versusText(const HoneyYieldReportData& report, const AppLocalizations& texts);
};

} // namespace vd
