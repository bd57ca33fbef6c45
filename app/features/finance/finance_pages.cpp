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

QCoro::Task<> openAnimalSaleSheet(QPointer<QWidget> context, EntityType type, QString id,
                                  std::function<void(bool)> done) {
    bool saved = false;
    if (context) {
        LogFinanceEntryOptions options{.entryContext =
                                           FinanceEntryContext{.entryType = FinanceEntryType::sale,
                                                               .category = FinanceCategory::livestockSale,
                                                               .relatedEntityType = type,
                                                               .relatedEntityId = id},
                                       .skippable = true};
        auto sheet = showLogFinanceEntrySheet(context.data(), std::move(options));
        saved = co_await sheet;
    }
    done(saved);
}

const bool kFinancePagesMounted = [] {
    HomeTabPages::mountPage(ShellPage::finances, [] { return new FinanceScreen(); });
    HomeServices::instance().logFinanceEntry = [](QWidget* context) {
        openFinanceEntrySheet(QPointer<QWidget>(context));
    };
    HomeServices::instance().logAnimalSale = [](QWidget* context, const QString& entityType,
                                                const QString& entityId, std::function<void(bool)> done) {
        openAnimalSaleSheet(QPointer<QWidget>(context),
                            enumFromName<EntityType>(entityType).value_or(EntityType::bird), entityId,
                            std::move(done));
    };
    return true;
}();

} // namespace

} // namespace vd
