// What the reports area offers the shell: the hub, the finance ledger, the varroa and the honey yield
// reports.

#include "features/home/home_tab_pages.h"
#include "features/reports/finance_report_screen.h"
#include "features/reports/honey_yield_report_screen.h"
#include "features/reports/reports_hub_screen.h"
#include "features/reports/varroa_analysis_screen.h"

namespace vd {

namespace {

const bool kReportsPagesMounted = [] {
    HomeTabPages::mountPage(ShellPage::reports, [] { return new ReportsHubScreen(); });
    HomeTabPages::mountPage(ShellPage::financeReport, [] { return new FinanceReportScreen(); });
    HomeTabPages::mountPage(ShellPage::varroaReport, [] { return new VarroaAnalysisScreen(); });
    HomeTabPages::mountPage(ShellPage::honeyYieldReport, [] { return new HoneyYieldReportScreen(); });
    // The insights tab (app/features/insights) opens the hub from its reports entry.
    return true;
}();

} // namespace

} // namespace vd
