// Pictures of the irrigation screens for a person to look at: set VD_SCREENSHOTS to a folder and
// run this suite; without it the tests are skipped. 1280 and 700 px wide, in English and Arabic.
#include "data/tables/fertigation_setups_table.h"
#include "features/irrigation/irrigation_screen_fixture.h"
#include "l10n/localization_scope.h"
#include "platform/asset_folder.h"
#include "shared/toggle_switch.h"
#include "shared/unsaved_input.h"
#include "support/screenshot_looks.h"
#include "support/wait_until.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace vd {
namespace {

using namespace vd::test;

// Each test prepares rows and passes shoot a page factory, so the same page is built again for
// every look. The pictures are not compared with anything; a test fails here only if one cannot be
// saved.
class IrrigationScreenshots : public IrrigationScreenTest {
protected:
    void SetUp() override {
        // The base set-up runs before the skip because GoogleTest still calls TearDown after a
        // skipped SetUp, and that tears the base down again.
        IrrigationScreenTest::SetUp();
        m_folder = screenshotFolder();
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
    }
    void TearDown() override {
        // shoot leaves the language of its last look installed, so English is put back for the
        // tests that follow.
        LocalizationScope::install(QStringLiteral("en"));
        IrrigationScreenTest::TearDown();
    }
    // Shows the page made by `make` in a window of each look, lets `arrange` set it up and saves it.
    void shoot(const QString& name, const std::function<Page*()>& make,
               const std::function<void(Page*)>& arrange = {}, int height = 800) {
        // The window and page are new for each look but the database is shared, so arrange runs
        // once per look and should not save changes that would show in the next picture.
        for (const ScreenshotLook& look : kScreenshotLooks) {
            // The language is installed before make builds the page, so texts set during
            // construction are already in it.
            LocalizationScope::install(QString::fromLatin1(look.language));
            QWidget window;
            window.resize(look.width, height);
            // The window owns the navigator and lives on the stack, so both go at the end of each
            // pass. There is no layout, so the navigator is sized by hand.
            auto* navigator = new Navigator(&window);
            navigator->resize(window.size());
            Page* page = make();
            navigator->setRootPage(page);
            window.show();
            QCoreApplication::processEvents();
            drainData(); // the page's reads
            if (arrange)
                arrange(page);
            // Arranging can start new layout work and new reads, so both are run to the end again
            // before the picture is taken.
            QCoreApplication::processEvents();
            drainData();
            // The look's suffix keeps the files apart, as in zone-editor-unsaved-<suffix>.png. A
            // failed save ends this call, and the remaining looks are not drawn.
            ASSERT_TRUE(window.grab().save(QDir(m_folder).filePath(
                name + u'-' + QString::fromLatin1(look.suffix) + QStringLiteral(".png"))));
        }
    }
    QString m_folder;
};

// The question a close of the window asks over a zone typed and not saved.
TEST_F(IrrigationScreenshots, TheUnsavedZoneQuestion) {
    shoot(
        QStringLiteral("zone-editor-unsaved"),
        [this] {
            return new ZoneIrrigationScreen({.propertyId = QStringLiteral("home")}, m_container.get());
        },
        [](Page* page) {
            // Key events are sent instead of setting the text, so the field sees the name as typed
            // by a user and the zone counts as having unsaved input.
            QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("zoneNameField")),
                             QStringLiteral("Front drip"));
            // The window must be told to ask before close is called. The question is then part of
            // the window that shoot grabs.
            askBeforeClosing(page->window());
            page->window()->close();
            // A few rounds are run because handling one event can queue another, and the question
            // has to be on screen before the grab.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
        });
}

TEST_F(IrrigationScreenshots, ThePages) {
    const ScopedAssetRoot assets(AssetFolder::sourceFolder()); // the fertiliser guide of the nitrogen check
    // Taken before any zone is added, so it shows the screen for a place without zones. The later
    // pictures depend on the rows added between them, so the order of the steps matters.
    shoot(QStringLiteral("irrigation-mode-picker"),
          [this] { return new IrrigationSettingsScreen(m_container.get()); });

    addZone(QStringLiteral("a"), QStringLiteral("Front beds"), 1'700'000'000);
    db().irrigationZones().update(
        IrrigationZonesCompanion{.irrigationRunsPerDay = 2, .soilType = SoilType::clayLoam},
        QStringLiteral("\"id\" = 'a'"));
    db().fertigationSetups().insert(
        FertigationSetupsCompanion{.id = QStringLiteral("s"),
                                   .propertyId = QStringLiteral("home"),
                                   .name = QStringLiteral("Front injector"),
                                   .attachedUnitKey = QStringLiteral("irrigationZone:a"),
                                   .tankGal = 2.5,
                                   .dilutionRatio = 250,
                                   .systemFlowGph = 60,
                                   .fertilizerNPct = 0.2,
                                   .coverageSqft = 400.0});
    db().plantings().update(PlantingsCompanion{.irrigationZoneId = QStringLiteral("a")},
                            QStringLiteral("\"id\" = 'pot'"));
    shoot(
        QStringLiteral("irrigation-single-zone"),
        [this] { return new IrrigationSettingsScreen(m_container.get()); }, {}, 800);
    shoot(
        QStringLiteral("zone-editor-fertigation"),
        [this] {
            return new ZoneIrrigationScreen(
                {.propertyId = QStringLiteral("home"), .zoneId = QStringLiteral("a")}, m_container.get());
        },
        [](Page* page) {
            // The refill card lies down the form, so it is scrolled into view; otherwise the
            // picture could miss it.
            if (auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("zoneForm")))
                scroll->ensureWidgetVisible(page->findChild<QWidget*>(QStringLiteral("refillCard")));
        });

    // The fertigation tools opened: the EZ-FLO chart, the flow calculator and the dose override,
    // then the nitrogen check under the coverage field.
    const auto openTools = [](Page* page) {
        // A click flips a panel, so this is meant to run once on a newly built page. A button the
        // page does not have is skipped.
        for (const char* toggle : {"ezfloHelperToggle", "flowCalculatorToggle", "doseOverrideToggle"})
            if (auto* b = page->findChild<QPushButton*>(QString::fromLatin1(toggle)))
                b->click();
        // Zone a is a drip zone, so the count gives the calculator something to estimate from in
        // the picture.
        if (auto* count = page->findChild<QLineEdit*>(QStringLiteral("flowCountField")))
            count->setText(QStringLiteral("24"));
        QCoreApplication::processEvents();
    };
    const auto editorOf = [this] {
        return new ZoneIrrigationScreen({.propertyId = QStringLiteral("home"), .zoneId = QStringLiteral("a")},
                                        m_container.get());
    };
    const auto scrollTo = [](Page* page, const char* name) {
        // The panels just opened move everything below them, so the layout has to settle before
        // the target's position is used. The 200 keeps a vertical margin around it.
        QCoreApplication::processEvents();
        if (auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("zoneForm")))
            scroll->ensureWidgetVisible(page->findChild<QWidget*>(QString::fromLatin1(name)), 0, 200);
    };
    // Capturing by reference is fine here because shoot calls the function before it returns and
    // does not keep it.
    shoot(QStringLiteral("zone-editor-ratio-tools"), editorOf, [&](Page* page) {
        openTools(page);
        scrollTo(page, "suggestSpeedButton");
    });
    shoot(QStringLiteral("zone-editor-dose-tools"), editorOf, [&](Page* page) {
        openTools(page);
        scrollTo(page, "nitrogenCheckPanel");
    });

    // The list needs rows that differ: a is an enabled drip zone, b a disabled sprinkler zone and
    // c has no system chosen. The creation times are 100 seconds apart, so the three have a
    // definite order.
    addZone(QStringLiteral("b"), QStringLiteral("Orchard sprinklers"), 1'700'000'100,
            IrrigationType::sprinkler, false);
    addZone(QStringLiteral("c"), QStringLiteral("Side strip"), 1'700'000'200, std::nullopt);
    shoot(QStringLiteral("irrigation-zone-list"),
          [this] { return new IrrigationSettingsScreen(m_container.get()); });
}

} // namespace
} // namespace vd
