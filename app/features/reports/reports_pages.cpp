// What the reports area offers the shell: the hub and the finance ledger.

#include "features/home/home_tab_pages.h"
#include "features/reports/finance_report_screen.h"
#include "features/reports/reports_hub_screen.h"

namespace vd {

namespace {

const bool kReportsPagesMounted = [] {
    HomeTabPages::mountPage(ShellPage::reports, [] { return new ReportsHubScreen(); });
    HomeTabPages::mountPage(ShellPage::financeReport, [] { return new FinanceReportScreen(); });
    // The insights tab (app/features/insights) opens the hub from its reports entry.
    return true;
}();

} // namespace

} // namespace vd
