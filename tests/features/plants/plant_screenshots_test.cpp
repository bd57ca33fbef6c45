// Pictures of the plant screens for a person to look at: set VD_SCREENSHOTS to a folder and run
// this suite; without it the tests are skipped.
#include "data/repositories/user_profile_repository.h"
#include "data/services/plants/planting_queries.h"
#include "data/services/plots/plot_quick_add_service.h"
#include "data/tables/inat_observations_table.h"
#include "features/home/home_screen.h"
#include "features/plants/add_plant_screen.h"
#include "features/plants/candidate_plantings_screen.h"
#include "features/plants/edit_plant_screen.h"
#include "features/plants/import/location_dialog.h"
#include "features/plants/plant_detail_screen.h"
#include "features/plants/plant_identification.h"
#include "features/plants/plant_list_screen.h"
#include "features/plants/plot_detail_screen.h"
#include "features/plants/plots/catalog_quick_add_dialog.h"
#include "platform/clock.h"
#include "shared/navigator.h"
#include "support/modal_sequence.h"
#include "support/plant_screenshot_test.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

class PlantScreenshots : public PlantScreenshotTest {
protected:
    void SetUp() override {
        PlantScreenshotTest::SetUp();
        if (IsSkipped())
            return;
        addPlace(db(), QStringLiteral("home"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Raised bed 1"));
        db().execute(QStringLiteral("UPDATE zones SET width_ft = 8, length_ft = 4 WHERE id = 'bed'"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"),
                            .name = QStringLiteral("Tomato"),
                            .latinName = QStringLiteral("Solanum lycopersicum"),
                            .habit = GrowthHabit::vine});
        addPlantVariety(db(), QStringLiteral("sm"), QStringLiteral("tom"), QStringLiteral("San Marzano"));
        addPlantCrop(db(), {.id = QStringLiteral("app"),
                            .name = QStringLiteral("Apple"),
                            .latinName = QStringLiteral("Malus domestica"),
                            .use = PlantUse::fruit,
                            .perennial = true,
                            .habit = GrowthHabit::tree});
        addPlantVariety(db(), QStringLiteral("gala"), QStringLiteral("app"), QStringLiteral("Gala"));
        addPlantCrop(db(),
                     {.id = QStringLiteral("bas"), .name = QStringLiteral("Basil"), .use = PlantUse::herb});
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("sm"),
                           .propertyId = QStringLiteral("home"),
                           .started = day(2023, 4, 10),
                           .locationText = QStringLiteral("By the south fence"),
                           .latitude = 52.52,
                           .longitude = 13.405,
                           .quantity = 6});
        db().plantings().update(
            PlantingsCompanion{.isNative = false,
                               .performanceRating = PerformanceRating::good,
                               .notes = QStringLiteral("Staked and pruned to two leaders.")},
            QStringLiteral("id = 'p1'"));
        linkPlot(db(), QStringLiteral("p1"), QStringLiteral("bed"));
        addPlantRow(db(), {.id = QStringLiteral("p2"),
                           .varietyId = QStringLiteral("sm"),
                           .status = PlantingStatus::archived,
                           .started = day(2022, 4, 2)});
        db().plantings().update(PlantingsCompanion{.archivedReason = ArchivedReason::killedByCold},
                                QStringLiteral("id = 'p2'"));
        addPlantRow(db(), {.id = QStringLiteral("g1"),
                           .varietyId = QStringLiteral("gala"),
                           .started = day(2019, 3, 1),
                           .locationText = QStringLiteral("Orchard, north corner")});
        addPlantRow(
            db(),
            {.id = QStringLiteral("g2"), .varietyId = QStringLiteral("gala"), .started = day(2021, 3, 1)});
        addPlantRow(db(), {.id = QStringLiteral("b1"),
                           .varietyId = QStringLiteral("bas-unspec"),
                           .status = PlantingStatus::planned,
                           .started = day(2025, 7, 1)});
        db().plantingLossEvents().insert(
            PlantingLossEventsCompanion{.id = QStringLiteral("l1"),
                                        .plantingId = QStringLiteral("p1"),
                                        .occurredAt = day(2024, 6, 2),
                                        .quantity = 2,
                                        .reason = ArchivedReason::killedByPests});
        db().inatObservations().insert(
            InatObservationsCompanion{.id = QStringLiteral("o1"),
                                      .propertyId = QStringLiteral("home"),
                                      .inatId = 123456,
                                      .taxonId = 1,
                                      .scientificName = QStringLiteral("Ocimum basilicum"),
                                      .commonName = QStringLiteral("Sweet basil"),
                                      .iconicTaxon = QStringLiteral("Plantae"),
                                      .observedOn = day(2025, 5, 3),
                                      .latitude = 52.5201,
                                      .longitude = 13.4049,
                                      .obscured = true,
                                      .captive = true});
    }
    // The page in each look of the language in use.
    void shoot(QWidget* page, const QString& name) {
        looks.each(name, [page](const QString& path) {
            page->grab().save(path + QStringLiteral(".png"));
            // A long page also whole, as if scrolled through.
            auto* scroll = page->findChild<QScrollArea*>();
            if (scroll && scroll->isVisible() && scroll->widget() &&
                scroll->widget()->height() > scroll->viewport()->height())
                scroll->widget()->grab().save(path + QStringLiteral("-full.png"));
        });
    }
    // The sheet or dialog a click opens, as it shows over its window; then closed.
    void shootModal(const char* opener, const QString& name) {
        auto* button = find<QAbstractButton>(opener);
        ASSERT_TRUE(button) << opener;
        ModalSequence modals({[&](QWidget* modal) {
            QApplication::processEvents();
            window.grab().save(looks.file(name));
            ModalSequence::reject()(modal);
        }});
        button->click();
        // A sheet whose list is read first opens once the data thread answered.
        EXPECT_TRUE(pumpUntil([&] { return modals.finished(); })) << opener;
    }
    // The results sheet's content as it shows in its sheet.
    void shootResults(const QString& name) {
        PlantNetResult result;
        result.remainingIdentificationRequests = 487;
        result.matches = {{.score = 0.876,
                           .scientificName = QStringLiteral("Solanum lycopersicum"),
                           .family = QStringLiteral("Solanaceae"),
                           .commonNames = {QStringLiteral("Garden tomato")}},
                          {.score = 0.31,
                           .scientificName = QStringLiteral("Solanum pimpinellifolium"),
                           .family = QStringLiteral("Solanaceae"),
                           .commonNames = {QStringLiteral("Currant tomato")}},
                          {.score = 0.04,
                           .scientificName = QStringLiteral("Physalis philadelphica"),
                           .family = QStringLiteral("Solanaceae")}};
        PlantNetResultsSheet sheet(result);
        sheet.setLayoutDirection(window.layoutDirection());
        sheet.setAutoFillBackground(true);
        sheet.setContentsMargins(24, 16, 24, 16);
        sheet.resize(560, sheet.sizeHint().height() + 32);
        sheet.grab().save(looks.file(name));
    }
    // The home shell on its Plants tab.
    void shootShell(const QString& name) {
        auto* host = new Page;
        auto* home = new HomeScreen(*UserProfileRepository(db()).loadActiveLocationProfile(), nullptr,
                                    container.get());
        host->setBody(home);
        navigator->setRootPage(host);
        pump();
        home->selectTab(1);
        for (int i = 0; i < 20; ++i)
            pump();
        shoot(host, name);
    }
    void inArabic() { looks.inArabic(); }
    // A plot named at the length limit, open in the shell: its title elides, the window keeps its
    // width; an empty rename says why it is refused; an in-window dialog over the plot.
    void shootLongName(const QString& prefix) {
        db().execute(QStringLiteral(
            "UPDATE zones SET name = 'Raised bed by the south fence, west half, behind the hedge' "
            "WHERE id = 'bed'"));
        looks.each(prefix + QStringLiteral("long-name"), [&](const QString& path) {
            // The shell is built at each width: crossing into the narrow layout rebuilds its tabs.
            auto* host = new Page;
            auto* home = new HomeScreen(*UserProfileRepository(db()).loadActiveLocationProfile(), nullptr,
                                        container.get());
            host->setBody(home);
            navigator->setRootPage(host);
            pump();
            home->selectTab(1);
            pump();
            // Wide, a page opens inside the tab; narrow, over the shell.
            auto* tab = home->findChild<Navigator*>(QStringLiteral("home-tab-1"));
            auto* plot = new PlotDetailScreen(QStringLiteral("bed"), container.get());
            (tab ? tab : navigator)->push(plot);
            for (int i = 0; i < 10; ++i)
                pump();
            window.grab().save(path + QStringLiteral(".png"));
            EXPECT_LE(window.width(), 1280) << "the name does not widen the window";
            plot->startEditingName();
            plot->findChild<QLineEdit*>(QStringLiteral("plotNameField"))->clear();
            plot->findChild<QToolButton*>(QStringLiteral("savePlotName"))->click();
            pumpUntil([&] { return !snack().isEmpty(); });
            for (int i = 0; i < 5; ++i)
                pump();
            window.grab().save(path + QStringLiteral("-refused.png"));
            LocationDialog dialog(QStringLiteral("By the south fence"), &window);
            dialog.open();
            for (int i = 0; i < 5; ++i)
                pump();
            window.grab().save(path + QStringLiteral("-dialog.png"));
            dialog.reject();
            pump();
        });
    }
    // The plot's quick add over the window: blank, with a match, and with none.
    void shootQuickAdd(const QString& prefix) {
        looks.each(prefix + QStringLiteral("quick-add"), [&](const QString& path) {
            CatalogQuickAddDialog dialog(
                PlotQuickAddService(db()).catalogEntries(), QStringLiteral("bed"), *container, [] {},
                &window);
            dialog.open();
            for (const char* query : {"", "tom", "Purple podded pole bean"}) {
                dialog.setQuery(QString::fromLatin1(query));
                for (int i = 0; i < 5; ++i)
                    pump();
                window.grab().save(path + u'-' + QString::number(qstrlen(query)) + QStringLiteral(".png"));
            }
            dialog.reject();
            pump();
        });
    }
    ScopedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0))};
};

TEST_F(PlantScreenshots, English) {
    auto* list = new PlantListScreen(container.get());
    navigator->setRootPage(list);
    shoot(list, QStringLiteral("list"));
    auto* detail = new PlantDetailScreen(QStringLiteral("p1"), container.get());
    navigator->push(detail);
    shoot(detail, QStringLiteral("detail"));
    auto* edit =
        new EditPlantScreen(*PlantingQueries(db()).plantingById(QStringLiteral("p1")), container.get());
    navigator->push(edit);
    shoot(edit, QStringLiteral("edit"));
    navigator->popToRoot();
    auto* add =
        new AddPlantScreen({.initialCrop = *db().crops().findById(QStringLiteral("tom"))}, container.get());
    navigator->push(add);
    shoot(add, QStringLiteral("add"));
    shootModal("cropTile", QStringLiteral("crop-sheet"));
    shootModal("varietyTile", QStringLiteral("variety-sheet"));
    shootModal("plotTile", QStringLiteral("plot-picker"));
    navigator->popToRoot();
    shootModal("filtersButton", QStringLiteral("filter-sheet"));
    auto* candidates = new CandidatePlantingsScreen(container.get());
    navigator->push(candidates);
    shoot(candidates, QStringLiteral("candidates"));
    navigator->popToRoot();
    list->findChild<QAbstractButton*>(QStringLiteral("plotsSegment"))->click();
    shoot(list, QStringLiteral("plots"));
    auto* plot = new PlotDetailScreen(QStringLiteral("bed"), container.get());
    navigator->push(plot);
    shoot(plot, QStringLiteral("plot"));
    navigator->popToRoot();
    shootResults(QStringLiteral("results"));
    shootShell(QStringLiteral("shell"));
}

TEST_F(PlantScreenshots, Arabic) {
    inArabic();
    auto* list = new PlantListScreen(container.get());
    navigator->setRootPage(list);
    shoot(list, QStringLiteral("list"));
    auto* detail = new PlantDetailScreen(QStringLiteral("p1"), container.get());
    navigator->push(detail);
    shoot(detail, QStringLiteral("detail"));
    navigator->popToRoot();
    auto* add = new AddPlantScreen({}, container.get());
    navigator->push(add);
    shoot(add, QStringLiteral("add"));
    shootModal("cropTile", QStringLiteral("ar-crop-sheet"));
    navigator->popToRoot();
    shootModal("filtersButton", QStringLiteral("ar-filter-sheet"));
    auto* plot = new PlotDetailScreen(QStringLiteral("bed"), container.get());
    navigator->push(plot);
    shoot(plot, QStringLiteral("plot"));
    navigator->popToRoot();
    shootResults(QStringLiteral("ar-results"));
    shootShell(QStringLiteral("shell"));
}

TEST_F(PlantScreenshots, LongNamesAndDialogs) {
    shootLongName({});
    inArabic();
    shootLongName(QStringLiteral("ar-"));
}

TEST_F(PlantScreenshots, QuickAdd) {
    shootQuickAdd({});
    inArabic();
    shootQuickAdd(QStringLiteral("ar-"));
}

} // namespace
} // namespace vd
