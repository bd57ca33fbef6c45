// Pictures of the hydroponic and mushroom cards and their log sheets for a person to look at: set
// VD_SCREENSHOTS to a folder and run this suite; without it the tests are skipped.
#include "data/services/hydroponics/hydro_service.h"
#include "data/services/mushrooms/mushroom_service.h"
#include "features/plants/care/log_flush_sheet.h"
#include "features/plants/care/log_solution_sheet.h"
#include "features/plants/plant_detail_screen.h"
#include "platform/clock.h"
#include "shared/in_window_dialog.h"
#include "support/plant_screenshot_test.h"

#include <QApplication>
#include <QDialog>
#include <QScrollArea>

namespace vd {
namespace {

using namespace vd::test;

// Fixture that seeds one hydroponic and one mushroom planting, then saves PNG pictures of their
// care cards and log sheets. SetUp writes all the rows first, and shootAll then takes two card
// pictures and two sheet pictures through looks.each, which hands each step the path to save to.
// Apart from finding the cards widget, nothing is asserted about what is drawn, so a person has to
// judge the result.
class GrowingScreenshots : public PlantScreenshotTest {
protected:
    void SetUp() override {
        PlantScreenshotTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so this check is needed to
        // stop the seeding below from running in a skipped test.
        if (IsSkipped())
            return;
        addPlace(db(), QStringLiteral("home"));
        setActivePlace(*container, QStringLiteral("home"));
        // The plantings name their variety as the crop id plus "-unspec": let gives let-unspec and
        // shi gives shi-unspec. Renaming a crop id means changing both places.
        addPlantCrop(db(), {.id = QStringLiteral("let"), .name = QStringLiteral("lettuce")});
        addPlantRow(db(), {.id = QStringLiteral("hydro"),
                           .varietyId = QStringLiteral("let-unspec"),
                           .propertyId = QStringLiteral("home"),
                           .growEnvironment = GrowEnvironment::indoor});
        // The growing details are written in a second step onto the row just added. The condition
        // is raw SQL text that repeats the planting id, so it must change together with that id.
        db().plantings().update(
            PlantingsCompanion{.growingMedium = GrowingMedium::hydroponic,
                               .hydroSystem = HydroSystem::deepWaterCulture,
                               .reservoirVolume = 20.0,
                               .photoperiodHours = 16.0,
                               .systemStartedDate = QDateTime(QDate(2026, 5, 20), QTime(12, 0))},
            QStringLiteral("\"id\" = 'hydro'"), {});
        // Against the clock fixed at 15 June, the three entries are 14, 3 and 1 days old. They
        // differ in shape on purpose of coverage: a full change with notes, bare readings, and a
        // top-up.
        HydroService hydro(db());
        hydro.addLog({.plantingId = QStringLiteral("hydro"),
                      .action = HydroSolutionAction::fullChange,
                      .loggedAt = QDateTime(QDate(2026, 6, 1), QTime(12, 0)),
                      .volumeAdded = 20.0,
                      .volumeAddedUnit = HydroVolumeUnit::liters,
                      .notes = QStringLiteral("Fresh solution, roots look white")});
        hydro.addLog({.plantingId = QStringLiteral("hydro"),
                      .loggedAt = QDateTime(QDate(2026, 6, 12), QTime(12, 0)),
                      .ec = 1.9,
                      .ph = 6.1,
                      .solutionTempC = 22.5});
        // This volume is in gallons while the full change above is in liters, so the log holds
        // both units.
        hydro.addLog({.plantingId = QStringLiteral("hydro"),
                      .action = HydroSolutionAction::topUp,
                      .loggedAt = QDateTime(QDate(2026, 6, 14), QTime(12, 0)),
                      .volumeAdded = 1.5,
                      .volumeAddedUnit = HydroVolumeUnit::gallons});

        addPlantCrop(
            db(),
            {.id = QStringLiteral("shi"), .name = QStringLiteral("shiitake"), .use = PlantUse::mushroom});
        addPlantRow(db(), {.id = QStringLiteral("mush"),
                           .varietyId = QStringLiteral("shi-unspec"),
                           .propertyId = QStringLiteral("home"),
                           .quantity = 6});
        db().plantings().update(PlantingsCompanion{.mushroomMethod = MushroomMethod::log,
                                                   .substrate = QStringLiteral("Oak logs, 1 m"),
                                                   .mushroomStage = MushroomStage::fruiting},
                                QStringLiteral("\"id\" = 'mush'"), {});
        MushroomService mushrooms(db());
        mushrooms.addFlush({.plantingId = QStringLiteral("mush"),
                            .harvestedDate = QDateTime(QDate(2026, 6, 10), QTime(12, 0)),
                            .yieldAmount = 340.0,
                            .yieldUnit = MushroomYieldUnit::grams,
                            .notes = QStringLiteral("First flush after the soak")});
        // The older flush is added last and has only a date, so insertion order differs from date
        // order and one entry has no yield or notes.
        mushrooms.addFlush({.plantingId = QStringLiteral("mush"),
                            .harvestedDate = QDateTime(QDate(2026, 5, 2), QTime(12, 0))});
    }
    // One detail screen serves every look, so it has to stay on the navigator until looks.each has
    // returned. Only the cards widget is grabbed, not the whole window. A failed ASSERT leaves
    // just the lambda, so popToRoot still runs.
    void shootCards(const QString& plantingId, const QString& name) {
        auto* detail = new PlantDetailScreen(plantingId, container.get());
        navigator->push(detail);
        pump();
        looks.each(name, [detail](const QString& path) {
            auto* cards = detail->findChild<QWidget*>(QStringLiteral("plantCareCards"));
            ASSERT_TRUE(cards);
            cards->grab().save(path + QStringLiteral(".png"));
        });
        navigator->popToRoot();
    }
    // Unlike the cards, a sheet is opened afresh for each look and the whole window is grabbed.
    // The open callable must return while the sheet is still up, since the picture is taken after
    // it. Rejecting the dialog closes it before the next look; the cast gives null when there is
    // no active dialog, and the step is then passed over.
    template <class Open> void shootSheet(const QString& name, Open open) {
        looks.each(name, [&](const QString& path) {
            open();
            pump();
            QApplication::processEvents();
            window.grab().save(path + QStringLiteral(".png"));
            if (auto* modal = qobject_cast<QDialog*>(activeModal()))
                modal->reject();
            pump();
        });
    }
    void shootAll() {
        shootCards(QStringLiteral("hydro"), QStringLiteral("hydro-card"));
        shootCards(QStringLiteral("mush"), QStringLiteral("mushroom-card"));
        shootSheet(QStringLiteral("solution-sheet"), [this] {
            openLogSolutionSheet(&window, container.get(), QStringLiteral("hydro"),
                                 HydroSystem::deepWaterCulture);
            // Pumped here so the sheet is in place before it is searched for; the action is then
            // switched before shootSheet takes the picture.
            pump();
            if (auto* sheet = activeModal()->findChild<LogSolutionSheet*>())
                sheet->setAction(HydroSolutionAction::partialChange);
        });
        shootSheet(QStringLiteral("harvest-sheet"),
                   [this] { openLogFlushSheet(&window, container.get(), QStringLiteral("mush")); });
    }
    // Built with the fixture, before SetUp runs, so both the seeding and the drawing see noon on
    // 15 June 2026. The system started on 20 May then counts as 26 days old, whatever day the
    // suite is run.
    ScopedClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0))};
};

TEST_F(GrowingScreenshots, English) {
    shootAll();
}

TEST_F(GrowingScreenshots, Arabic) {
    // The language has to be switched before shootAll, because the pictures are taken during that
    // call.
    looks.inArabic();
    shootAll();
}

} // namespace
} // namespace vd
