// Pictures of the screens a new homesteader meets first, for a person to look at: set
// VD_SCREENSHOTS to a folder and run this suite; without it the test is skipped. Each at
// 1280 × 800 and 1024 × 700 in English, and at 1280 × 800 in Arabic.
#include "data/services/plots/plot_quick_add_service.h"
#include "data/tables/finance_entries_table.h"
#include "features/assistant/assistant_screen.h"
#include "features/compost/compost_list_screen.h"
#include "features/finance/log_finance_entry_sheet.h"
#include "features/home/dashboard_screen.h"
#include "features/journal/journal_screen.h"
#include "features/plants/plant_list_screen.h"
#include "features/plants/plots/catalog_quick_add_dialog.h"
#include "platform/clock.h"
#include "shared/share_choice.h"
#include "support/modal_driver.h"
#include "support/plant_screenshot_test.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace vd {
namespace {

using namespace vd::test;

struct WalkLook {
    const char* suffix;
    const char* language;
    QSize size;
};
constexpr WalkLook kWalkLooks[] = {
    {"1280", "en", {1280, 800}}, {"1024", "en", {1024, 700}}, {"ar", "ar", {1280, 800}}};

class WalkthroughScreenshots : public PlantScreenshotTest {
protected:
    void SetUp() override {
        PlantScreenshotTest::SetUp();
        if (IsSkipped())
            return;
        // Amounts as a US desktop shows them, with their symbols.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        addProfile(db());
        addPlace(db(), QStringLiteral("home"), QStringLiteral("Peach Tree Acre"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Raised bed 1"));
        db().execute(QStringLiteral("UPDATE zones SET width_ft = 8, length_ft = 4 WHERE id = 'bed'"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantVariety(db(), QStringLiteral("cp"), QStringLiteral("tom"), QStringLiteral("Cherokee Purple"));
        addPlantVariety(db(), QStringLiteral("sg"), QStringLiteral("tom"), QStringLiteral("Sun Gold"));
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("cp"),
                           .propertyId = QStringLiteral("home"),
                           .quantity = 6});
        linkPlot(db(), QStringLiteral("p1"), QStringLiteral("bed"));
        const QDateTime at = Clock::now().addDays(-1);
        db().financeEntries().insert(FinanceEntriesCompanion{.id = QStringLiteral("seed"),
                                                             .entryType = FinanceEntryType::expense,
                                                             .amount = 38.55,
                                                             .currencyCode = QStringLiteral("USD"),
                                                             .occurredAt = at,
                                                             .category = FinanceCategory::seed,
                                                             .createdAt = at,
                                                             .updatedAt = at});
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        PlantScreenshotTest::TearDown();
    }
    // `take` once per look, the window at its size and language, settled.
    void each(const QString& name, const std::function<void(const QString&)>& take) {
        for (const WalkLook& look : kWalkLooks) {
            const bool arabic = QLatin1String(look.language) == QLatin1String("ar");
            LocalizationScope::install(QString::fromLatin1(look.language));
            window.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
            window.resize(look.size);
            navigator->resize(look.size);
            for (int i = 0; i < 4; ++i)
                pump();
            take(QDir(looks.folder).filePath(name + u'-' + QString::fromLatin1(look.suffix)));
        }
        LocalizationScope::install(QStringLiteral("en"));
        window.setLayoutDirection(Qt::LeftToRight);
    }
    void shootPage(const QString& name, const std::function<Page*()>& make) {
        each(name, [&](const QString& path) {
            navigator->setRootPage(make());
            for (int i = 0; i < 6; ++i)
                pump();
            window.grab().save(path + QStringLiteral(".png"));
        });
    }
    // A modal opened by `open`, pictured with the window once shown, then closed.
    void shootModal(const QString& name, const std::function<void()>& open) {
        each(name, [&](const QString& path) {
            navigator->setRootPage(new Page(QStringLiteral("Home")));
            pump();
            test::ModalDriver driver([this, path](QWidget* modal) {
                for (int i = 0; i < 6; ++i)
                    pump();
                window.grab().save(path + QStringLiteral(".png"));
                static_cast<QDialog*>(modal)->reject();
            });
            open();
            waitUntilFired(driver);
            pump();
        });
    }
    static void waitUntilFired(const test::ModalDriver& driver) {
        for (int i = 0; i < 200 && !driver.fired(); ++i)
            QTest::qWait(10);
    }
    ScopedClock clock{QDateTime(QDate(2026, 5, 14), QTime(9, 0))};
};

TEST_F(WalkthroughScreenshots, TheFirstScreens) {
    shootPage(QStringLiteral("walk-dashboard"), [this] {
        auto* page = new Page(QStringLiteral("Home"));
        page->setBody(new DashboardScreen(page, container.get()));
        return page;
    });
    shootPage(QStringLiteral("walk-plots"), [this] {
        auto* list = new PlantListScreen(container.get());
        QTimer::singleShot(0, list, [list] {
            if (auto* plots = list->findChild<QAbstractButton*>(QStringLiteral("plotsSegment")))
                plots->click();
        });
        return list;
    });
    each(QStringLiteral("walk-quick-add-form"), [&](const QString& path) {
        navigator->setRootPage(new Page(QStringLiteral("Plants")));
        CatalogQuickAddDialog dialog(
            PlotQuickAddService(db()).catalogEntries(), QStringLiteral("bed"), *container, [] {}, &window);
        dialog.open();
        dialog.setQuery(QStringLiteral("tom"));
        dialog.tapCrop(*dialog.candidates().front());
        for (int i = 0; i < 6; ++i)
            pump();
        window.grab().save(path + QStringLiteral(".png"));
        dialog.reject();
        pump();
    });
    shootPage(QStringLiteral("walk-compost-empty"),
              [this] { return new CompostListScreen(container.get()); });
    shootPage(QStringLiteral("walk-journal-empty"), [this] { return new JournalScreen(container.get()); });
    shootPage(QStringLiteral("walk-assistant-no-key"),
              [this] { return new AssistantScreen(container.get()); });
    shootModal(QStringLiteral("walk-sale-sheet"), [this] {
        LogFinanceEntryOptions sale{.entryContext =
                                        FinanceEntryContext{.entryType = FinanceEntryType::sale,
                                                            .category = FinanceCategory::livestockSale},
                                    .skippable = true};
        [](QWidget* on, LogFinanceEntryOptions options, ProviderContainer* c) -> QCoro::Task<> {
            auto shown = showLogFinanceEntrySheet(on, std::move(options), c);
            co_await shown;
        }(&window, sale, container.get());
    });
    shootModal(QStringLiteral("walk-share-choice"), [this] {
        QTimer::singleShot(0, &window, [this] {
            askShareChoice(&window, QStringLiteral("Verdamira finance report 2026"),
                           QStringLiteral("Verdamira finance report 2026 2026-05-14.pdf"));
        });
    });
}

} // namespace
} // namespace vd
