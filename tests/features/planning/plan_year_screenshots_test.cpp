// Pictures of next season's plan for a person to look at: set VD_SCREENSHOTS to a folder and run
// this suite; without it the tests are skipped.
#include "data/services/catalogue/seed_loader.h"
#include "data/services/planning/season_plan_service.h"
#include "features/home/home_test_support.h"
#include "features/planning/new_crop_dialog.h"
#include "features/planning/plan_year_screen.h"
#include "features/planning/variety_multi_picker.h"
#include "features/planning/what_to_grow_tab.h"
#include "platform/asset_folder.h"
#include "support/garden_rows.h"
#include "support/screenshot_looks.h"

#include <QDir>

namespace vd {
namespace {

using namespace vd::test;

// Fills a database with the seeded catalogue and a small plan, then photographs the planning
// widgets once for each look. The tests check only that loading ends and that the pictures can be
// written; judging them is left to a person.
class PlanYearScreenshots : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        folder = screenshotFolder();
        // A skip in SetUp also keeps the test body from running, so the tests can rely on a folder
        // name that is not empty.
        if (folder.isEmpty())
            GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
        // The property below refers to the profile by its id, so the profile goes in first.
        addProfile();
        db().execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name, status) "
                                    "VALUES ('home', 'profile', 'Peach Lane', 'active')"));
        // The seed loader needs the asset folder only while seeding, so the override ends with
        // this function.
        ScopedAssetRoot root(AssetFolder::sourceFolder());
        SeedLoader(db()).seedIfEmpty();
        SeasonPlanService plan(db());
        // Seeded ids are not known here, so crops are looked up by name. One that is not found is
        // left out of the plan and does not stop the run.
        const auto tomato = db().selectFirst(QStringLiteral("SELECT id FROM crops WHERE name = 'Tomato'"));
        const auto carrot = db().selectFirst(QStringLiteral("SELECT id FROM crops WHERE name = 'Carrot'"));
        const auto basil = db().selectFirst(QStringLiteral("SELECT id FROM crops WHERE name = 'Basil'"));
        // Tomato gets two variety names without ids, which makes them new names, while carrot is
        // chosen without any variety. The pictures thus show both kinds of choice.
        PlanSelections chosen{};
        if (tomato)
            chosen.push_back(
                {tomato->text(QStringLiteral("id")),
                 {{std::nullopt, QStringLiteral("Sungold")}, {std::nullopt, QStringLiteral("Brandywine")}}});
        if (carrot)
            chosen.push_back({carrot->text(QStringLiteral("id")), {}});
        // Uses the real current time, so planned dates in the pictures depend on the day of the
        // run.
        plan.save(chosen, {}, std::nullopt, QDateTime::currentDateTime(), QDateTime::currentDateTime());
        if (basil)
            plan.pinStaple(basil->text(QStringLiteral("id")));
        // A plan whose crop is perennial: the needs-review box.
        if (const auto asparagus =
                db().selectFirst(QStringLiteral("SELECT v.id AS id FROM varieties v JOIN crops c ON c.id = "
                                                "v.crop_id WHERE c.is_perennial = 1 "
                                                "AND v.is_default = 1 LIMIT 1")))
            addGardenPlanting(db(), {.id = QStringLiteral("orphan"),
                                     .varietyId = asparagus->text(QStringLiteral("id")),
                                     .propertyId = QStringLiteral("home"),
                                     .status = PlantingStatus::planned});
    }
    // Lets the window settle before grabbing it. The suffix of the look becomes part of the file
    // name, so pictures of the same screen in different looks do not overwrite each other:
    // "plan-year" turns into "plan-year-", the suffix and ".png".
    void snap(QWidget& window, const QString& name, const ScreenshotLook& look) {
        settle(8);
        ASSERT_TRUE(window.grab().save(
            QDir(folder).filePath(name + u'-' + QString::fromLatin1(look.suffix) + QStringLiteral(".png"))));
    }
    QString folder;
};

// The timeline over a bed reserved for a planned crop, a plot of the plain kind and a planned crop
// that no window dates yet (the place has no frost dates).
TEST_F(PlanYearScreenshots, TimelineWithPlots) {
    db().zones().insert(ZonesCompanion{.id = QStringLiteral("bed1"),
                                       .propertyId = QStringLiteral("home"),
                                       .name = QStringLiteral("Bed 1"),
                                       .kind = ZoneKind::bed});
    db().zones().insert(ZonesCompanion{.id = QStringLiteral("plot1"),
                                       .propertyId = QStringLiteral("home"),
                                       .name = QStringLiteral("Plot 1"),
                                       .kind = ZoneKind::other});
    // Reserves the bed for the planting that SetUp added. The bed is inserted first because this
    // row refers to it.
    db().plantingZones().insert(
        PlantingZonesCompanion{.plantingId = QStringLiteral("orphan"), .zoneId = QStringLiteral("bed1")});
    for (const ScreenshotLook& look : kScreenshotLooks) {
        // The language is set before the widgets are built, since they take their texts while
        // being built.
        LocalizationScope::install(QString::fromLatin1(look.language));
        QWidget window;
        // Arabic is read from right to left, so its window is mirrored.
        window.setLayoutDirection(QLatin1String(look.language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                      : Qt::LeftToRight);
        window.resize(look.width, 800);
        // The window is the page's parent and deletes it at the end of each round. There is no
        // layout between them, so the page is given its size by hand.
        auto* page = new PlanYearScreen(PlanYearScreen::plotTimeline, {}, &container(), &window);
        page->resize(look.width, 800);
        window.show();
        settle(20);
        snap(window, QStringLiteral("plan-year-timeline-plots"), look);
    }
}

TEST_F(PlanYearScreenshots, WhatToGrowAndItsDialogs) {
    for (const ScreenshotLook& look : kScreenshotLooks) {
        LocalizationScope::install(QString::fromLatin1(look.language));
        QWidget window;
        window.resize(look.width, 800);
        auto* page = new PlanYearScreen(PlanYearScreen::whatToGrow, {}, &container(), &window);
        page->resize(look.width, 800);
        window.show();
        auto* tab = page->findChild<WhatToGrowTab*>();
        // Waits for the plan itself and not just for a number of turns, so the picture shows the
        // list and not its loading state.
        ASSERT_TRUE(settleUntil([&] { return !tab->isLoading(); }));
        snap(window, QStringLiteral("plan-year"), look);
        // The same page is switched over, which builds the timeline tab at this point; snap then
        // gives it time to settle.
        page->showTab(PlanYearScreen::plotTimeline);
        snap(window, QStringLiteral("plan-year-timeline"), look);

        // Declared after the window it belongs to, so it is destroyed first.
        NewCropDialog dialog(&window);
        dialog.resize(400, 700);
        dialog.show();
        settle(8);
        ASSERT_TRUE(dialog.grab().save(
            QDir(folder).filePath(QStringLiteral("new-crop-") + QString::fromLatin1(look.suffix) + ".png")));
        dialog.hide();
        // The picker works on the crop and varieties it is handed, so these are made up here and
        // never stored.
        Crop crop{};
        crop.id = QStringLiteral("c");
        crop.name = QStringLiteral("Tomato");
        std::vector<Variety> varieties(3);
        const char* names[] = {"Brandywine", "Cherokee Purple", "Sungold"};
        for (int i = 0; i < 3; ++i) {
            varieties[std::size_t(i)].id = QString::number(i);
            varieties[std::size_t(i)].name = QString::fromLatin1(names[i]);
            // Gives 60, 70 and 80 days, so the three rows can be told apart.
            varieties[std::size_t(i)].daysToMaturity = 60 + 10 * i;
        }
        // Id "2" matches the third variety, which starts out ticked. Black Krim has no id and so
        // stands for a name the user has added.
        VarietyMultiPicker picker(
            crop, QStringLiteral("Tomato"), varieties,
            {{QStringLiteral("2"), QStringLiteral("Sungold")}, {std::nullopt, QStringLiteral("Black Krim")}});
        picker.resize(look.width, 560);
        picker.show();
        settle(8);
        ASSERT_TRUE(picker.grab().save(QDir(folder).filePath(QStringLiteral("variety-picker-") +
                                                             QString::fromLatin1(look.suffix) + ".png")));
    }
}

} // namespace
} // namespace vd
