// What the reports area offers the shell: the hub, its reports and the season in review.

#include "features/home/home_tab_pages.h"
#include "features/reports/apiary_report_screen.h"
#include "features/reports/crop_intelligence_screen.h"
#include "features/reports/egg_production_report_screen.h"
#include "features/reports/finance_report_screen.h"
#include "features/reports/honey_yield_report_screen.h"
#include "features/reports/livestock_production_report_screen.h"
#include "features/reports/reports_hub_screen.h"
#include "features/reports/season_in_review_screen.h"
#include "features/reports/varroa_analysis_screen.h"

namespace vd {

namespace {

// The constant exists for its initializer, which registers the pages during static initialization,
// normally before main() has made an application object. Only factories may be registered at that
// point: a widget is constructed when a factory is called, not here.
const bool kReportsPagesMounted = [] {
    // A report needs its page mounted here as well as an entry in hubGroups(); the hub leaves out
    // the row of a page that is not mounted.
    HomeTabPages::mountPage(ShellPage::reports, [] { return new ReportsHubScreen(); });
    HomeTabPages::mountPage(ShellPage::financeReport, [] { return new FinanceReportScreen(); });
    HomeTabPages::mountPage(ShellPage::varroaReport, [] { return new VarroaAnalysisScreen(); });
    HomeTabPages::mountPage(ShellPage::honeyYieldReport, [] { return new HoneyYieldReportScreen(); });
    HomeTabPages::mountPage(ShellPage::apiaryReport, [] { return new ApiaryReportScreen(); });
    HomeTabPages::mountPage(ShellPage::seasonInReview, [] { return new SeasonInReviewScreen(); });
    HomeTabPages::mountPage(ShellPage::cropIntelligenceReport, [] { return new CropIntelligenceScreen(); });
    HomeTabPages::mountPage(ShellPage::eggProductionReport, [] { return new EggProductionReportScreen(); });
    HomeTabPages::mountPage(ShellPage::livestockProductionReport,
                            [] { return new LivestockProductionReportScreen(); });
    // The mounted factory opens the current year, while this hook lets a caller choose the year to
    // open.
    HomeServices::instance().makeSeasonInReviewScreen = [](int year) {
        return new SeasonInReviewScreen(year);
    };
    // The insights tab (app/features/insights) opens the hub from its reports entry.
    return true;
}();

} // namespace

} // namespace vd
