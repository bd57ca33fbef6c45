// What the finance area offers the shell: the Finances page and the dashboard card's sheet.

#include "data/services/finance/public/finance_api.h"
#include "features/finance/expansion_planner_screen.h"
#include "features/finance/finance_chart_card.h"
#include "features/finance/finance_screen.h"
#include "features/finance/investment_sheets.h"
#include "features/finance/log_finance_entry_sheet.h"
#include "features/home/home_tab_pages.h"
#include "shared/failure_reason.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"

#include <QCoro/QCoroFuture>
#include <QPointer>

namespace vd {

namespace {

// The QPointer is taken by value, so the coroutine frame owns its copy, which turns null if the
// widget is destroyed. The callers drop the returned task; a QCoro task starts at once and runs on
// without its handle.
QCoro::Task<> openFinanceEntrySheet(QPointer<QWidget> context) {
    if (!context)
        co_return;
    auto sheet = showLogFinanceEntrySheet(context.data());
    co_await sheet;
}

// Calls done with the sheet's answer, or with false when the widget is already gone, so a caller
// that waits for it hears back in that case too. done must hold a callable.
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

// Loads the entry first: the sheet edits what is stored now, not what a report showed.
QCoro::Task<> openFinanceEntryEditor(QPointer<QWidget> context, QString entryId) {
    // Both are needed before the read: the container supplies the finance service, and the widget
    // is what the sheet opens over.
    ProviderContainer* container = ProviderContainer::current();
    if (!context || !container)
        co_return;
    auto loading = container->read(faceProvider<FinanceApi>())->entry(entryId);
    const Result<std::optional<FinanceEntry>> loaded = co_await loading;
    // The widget may have been destroyed while the read was under way, so it is checked again
    // before the sheet or a message is shown.
    if (!context)
        co_return;
    // The answer has two layers: the Result tells whether the read worked, the optional inside it
    // whether an entry with that id is stored. Only the first is reported to the user.
    if (!loaded) {
        showSnackBarNow(SnackBarMessenger::root(), readFailedText(loaded.failure()));
        co_return;
    }
    if (!loaded.value())
        co_return; // deleted meanwhile: the report drops its row by itself
    LogFinanceEntryOptions options;
    options.existing = *loaded.value();
    auto sheet = showLogFinanceEntrySheet(context.data(), std::move(options));
    co_await sheet;
}

QCoro::Task<> openAddInvestment(QPointer<QWidget> context) {
    if (!context)
        co_return;
    auto sheet = showAddInvestmentSheet(context.data());
    co_await sheet;
}

// The constant exists so that its initializer runs: the page and the hooks are registered while
// this file's statics are set up, with no call from elsewhere. The hooks capture nothing, so they
// depend on no other object's lifetime.
const bool kFinancePagesMounted = [] {
    HomeTabPages::mountPage(ShellPage::finances, [] { return new FinanceScreen(); });
    HomeServices::instance().logFinanceEntry = [](QWidget* context) {
        openFinanceEntrySheet(QPointer<QWidget>(context));
    };
    HomeServices::instance().logAnimalSale = [](QWidget* context, const QString& entityType,
                                                const QString& entityId, std::function<void(bool)> done) {
        // A name that matches no EntityType is taken as bird, so the sale sheet opens for an
        // unknown type as well.
        openAnimalSaleSheet(QPointer<QWidget>(context),
                            enumFromName<EntityType>(entityType).value_or(EntityType::bird), entityId,
                            std::move(done));
    };
    HomeServices::instance().editFinanceEntry = [](QWidget* context, const QString& entryId) {
        openFinanceEntryEditor(QPointer<QWidget>(context), entryId);
    };
    HomeServices::instance().addInvestment = [](QWidget* context) {
        openAddInvestment(QPointer<QWidget>(context));
    };
    HomeServices::instance().openInvestments = [](QWidget* context, const QString& domain) {
        // An unknown domain name gives an empty optional, and the planner is opened with that
        // instead of a substitute domain.
        HomeTabPages::pushFrom(context, new ExpansionPlannerScreen(enumFromName<FinanceDomain>(domain)));
    };
    HomeServices::instance().makeFinanceChartCard = [](QWidget* parent) -> QWidget* {
        return new FinanceChartCard(nullptr, parent);
    };
    return true;
}();

} // namespace

} // namespace vd
