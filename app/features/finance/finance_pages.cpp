// What the finance area offers the shell: the Finances page and the dashboard card's sheet.

#include "features/finance/finance_screen.h"
#include "features/finance/log_finance_entry_sheet.h"
#include "features/home/home_tab_pages.h"

#include <QPointer>

namespace vd {

namespace {

QCoro::Task<> openFinanceEntrySheet(QPointer<QWidget> context) {
    if (!context)
        co_return;
    auto sheet = showLogFinanceEntrySheet(context.data());
    co_await sheet;
}

const bool kFinancePagesMounted = [] {
    HomeTabPages::mountPage(ShellPage::finances, [] { return new FinanceScreen(); });
    HomeServices::instance().logFinanceEntry = [](QWidget* context) {
        openFinanceEntrySheet(QPointer<QWidget>(context));
    };
    return true;
}();

} // namespace

} // namespace vd
