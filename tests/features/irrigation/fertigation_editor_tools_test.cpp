// The zone editor's fertigation helpers on a real database: the EZ-FLO chart and speed
// suggestion, the ratio help, the flow-rate calculator, the dose-rate override and the nitrogen
// delivery check, and a failed save that keeps what was typed.
#include "data/tables/fertigation_setups_table.h"
#include "features/irrigation/fertigation_fields.h"
#include "features/irrigation/irrigation_screen_fixture.h"
#include "features/irrigation/nitrogen_check_panel.h"
#include "platform/asset_folder.h"
#include "shared/toggle_switch.h"
#include "support/modal_driver.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

// Each test writes its rows first and then opens a real ZoneIrrigationScreen over them, because
// the screen fills its fields from the database when it is shown. The widgets are then driven by
// object name, and results are read from the fields, the snack text or the stored row.
class FertigationEditorToolsTest : public IrrigationScreenTest {
protected:
    // Without a zone id the screen edits a new zone of the home place; with one it loads that
    // saved zone. A test may call this again to see how changed rows load.
    ZoneIrrigationScreen* edit(std::optional<QString> zoneId = std::nullopt) {
        return showRoot(new ZoneIrrigationScreen({.propertyId = QStringLiteral("home"), .zoneId = zoneId},
                                                 m_container.get()));
    }
    // A saved drip zone of 20 minutes three days a week, watering the basil pot.
    void addHerbZone() {
        // The id has to stay "a": the pot planting updated below and the unit key in addSetup both
        // point to it. The type, 20 minutes and 3 runs come from the defaults of addZone.
        addZone(QStringLiteral("a"), QStringLiteral("Herbs"), 1'700'000'000);
        db().plantings().update(PlantingsCompanion{.irrigationZoneId = QStringLiteral("a")},
                                QStringLiteral("\"id\" = 'pot'"));
    }
    void addSetup(InjectorKind kind, std::optional<double> doseLb = std::nullopt) {
        // The key irrigationZone:a attaches the setup to the zone from addHerbZone. The nitrogen
        // share is stored as a fraction, so 0.2 here is 20 in the editor's field. A null dose
        // means no override is stored.
        db().fertigationSetups().insert(
            FertigationSetupsCompanion{.id = QStringLiteral("s"),
                                       .propertyId = QStringLiteral("home"),
                                       .name = QStringLiteral("Injector"),
                                       .injectorKind = kind,
                                       .attachedUnitKey = QStringLiteral("irrigationZone:a"),
                                       .tankGal = 1,
                                       .dilutionRatio = 200,
                                       .systemFlowGph = 60,
                                       .fertilizerNPct = 0.2,
                                       .coverageSqft = 400.0,
                                       .doseLbPer1000Sqft = doseLb});
    }
    static void chooseSystem(QWidget* screen, IrrigationType type) {
        auto* combo = find<QComboBox>(screen, QStringLiteral("zoneSystemCombo"));
        combo->setCurrentIndex(combo->findData(enumIndex(type)));
        // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so
        // the signal is sent by hand to make the screen react as it would to a real choice.
        Q_EMIT combo->activated(combo->currentIndex());
    }
    static QString text(QWidget* screen, const char* field) {
        return find<QLineEdit>(screen, QString::fromLatin1(field))->text();
    }
    static bool shown(QWidget* screen, const char* name) {
        auto* w = find<QWidget>(screen, QString::fromLatin1(name));
        // isVisible is also false when a parent is hidden, so a field inside a folded panel counts
        // as not shown. A null widget gives false too.
        return w && w->isVisible();
    }
    // A new drip zone with fertigation switched on.
    ZoneIrrigationScreen* newFertigatedZone() {
        auto* screen = edit();
        chooseSystem(screen, IrrigationType::drip);
        find<ToggleSwitch>(screen, QStringLiteral("fertigationEnabledSwitch"))->click();
        return screen;
    }
};

TEST_F(FertigationEditorToolsTest, DialAndBrandChipsWriteTheRatio) {
    auto* screen = newFertigatedZone();
    EXPECT_FALSE(shown(screen, "ezfloChart"));
    find(screen, QStringLiteral("ezfloHelperToggle"))->click();
    ASSERT_TRUE(shown(screen, "ezfloChart"));
    EXPECT_EQ(find<QPushButton>(screen, QStringLiteral("ezfloHelperToggle"))->text(),
              QStringLiteral("Hide EZ-FLO helper"));
    EXPECT_EQ(find<QPushButton>(screen, QStringLiteral("dialChip0"))->text(),
              QStringLiteral("Slow (1000:1)"));
    find(screen, QStringLiteral("dialChip2"))->click();
    EXPECT_EQ(text(screen, "ratioField"), QStringLiteral("250"));
    find<ToggleSwitch>(screen, QStringLiteral("floDiscSwitch"))->click();
    // The switch relabels the chips at once: 250 / 4 = 62.5, which is shown as 63. The ratio field
    // is read again only after the chip is clicked a second time.
    EXPECT_EQ(find<QPushButton>(screen, QStringLiteral("dialChip2"))->text(), QStringLiteral("#2 (63:1)"));
    EXPECT_EQ(
        find<QLabel>(find<QWidget>(screen, QStringLiteral("floDisc")), QStringLiteral("rowSubtitle"))->text(),
        QStringLiteral("4× stronger concentration"));
    find(screen, QStringLiteral("dialChip2"))->click();
    EXPECT_EQ(text(screen, "ratioField"), QStringLiteral("63"));
    // The disc is still switched on here, so 30 is what the brand chip writes in that state.
    find(screen, QStringLiteral("brandChip2"))->click();
    EXPECT_EQ(text(screen, "ratioField"), QStringLiteral("30"));

    // The help dialog, closed by its one action.
    QString title;
    // The driver must exist before the click that opens the dialog. The title is copied inside the
    // callback, since the dialog is closed there, and the string is declared first because the
    // lambda keeps a reference to it.
    ModalDriver driver([&](QWidget* modal) {
        title = modal->windowTitle();
        modal->findChild<QPushButton*>(QStringLiteral("ratioHelpClose"))->click();
    });
    find(screen, QStringLiteral("ratioHelpButton"))->click();
    EXPECT_TRUE(driver.fired());
    EXPECT_EQ(title, QStringLiteral("Dilution ratio"));
}

TEST_F(FertigationEditorToolsTest, SpeedSuggestionFromTheZonesCropsOrTheFeederQuestion) {
    addHerbZone();
    addSetup(InjectorKind::differentialPressure);
    auto* saved = edit(QStringLiteral("a"));
    find(saved, QStringLiteral("ezfloHelperToggle"))->click();
    {
        // Herbs alone pick Slow without asking.
        ModalDriver unexpected([](QWidget* modal) { modal->close(); });
        // If a question did open, the driver would close it so that the test could go on, and the
        // check on fired would then report it.
        find(saved, QStringLiteral("suggestSpeedButton"))->click();
        EXPECT_FALSE(unexpected.fired());
    }
    EXPECT_EQ(text(saved, "ratioField"), QStringLiteral("1000"));
    // 1 gallon at 60 GPH, 20 minutes three days a week: 60 gallons a week.
    EXPECT_EQ(snackText(),
              QStringLiteral("Recommended: Slow (1000:1) (driven by herbs & tea on this zone). ~117 "
                             "days per refill."));

    // This zone is unsaved and has no crops to judge by, which is why the feeder question comes up
    // once the other inputs are filled in.
    auto* fresh = newFertigatedZone();
    find(fresh, QStringLiteral("ezfloHelperToggle"))->click();
    // Without the schedule and flow the suggestion cannot be worked out.
    find(fresh, QStringLiteral("suggestSpeedButton"))->click();
    // The missing inputs are reported before any question is asked; no driver is waiting for a
    // dialog at this point.
    EXPECT_EQ(snackText(),
              QStringLiteral("Set tank size + irrigation schedule + system flow rate first — the "
                             "suggestion math needs all three."));
    type(fresh, QStringLiteral("minutesField"), QStringLiteral("20"));
    type(fresh, QStringLiteral("frequencyField"), QStringLiteral("3"));
    type(fresh, QStringLiteral("tankField"), QStringLiteral("1"));
    type(fresh, QStringLiteral("flowField"), QStringLiteral("60"));
    // The earlier message is cleared so that the empty snack text checked after the cancel proves
    // that cancelling showed nothing.
    m_messenger->removeCurrent();
    {
        ModalDriver cancel([](QWidget* modal) {
            EXPECT_EQ(modal->windowTitle(), QStringLiteral("How heavy a feeder is this zone?"));
            modal->findChild<QPushButton*>(QStringLiteral("feederCancel"))->click();
        });
        find(fresh, QStringLiteral("suggestSpeedButton"))->click();
        EXPECT_TRUE(cancel.fired());
    }
    // Nothing in this test has typed a ratio into the new zone, so cancelling has to leave the
    // 1000 it already held.
    EXPECT_EQ(text(fresh, "ratioField"), QStringLiteral("1000"));
    EXPECT_TRUE(snackText().isEmpty());
    {
        ModalDriver heavy(
            [](QWidget* modal) { modal->findChild<QPushButton*>(QStringLiteral("feederOption2"))->click(); });
        find(fresh, QStringLiteral("suggestSpeedButton"))->click();
    }
    // The third answer picks 250:1. One gallon then treats 250 gallons, which at 60 a week lasts
    // 4.17 weeks, or about 29 days. With no crops behind the choice, the message names none.
    EXPECT_EQ(text(fresh, "ratioField"), QStringLiteral("250"));
    EXPECT_EQ(snackText(), QStringLiteral("Recommended: #2 (250:1). ~29 days per refill."));
}

TEST_F(FertigationEditorToolsTest, FlowCalculatorEstimatesAndApplies) {
    auto* screen = newFertigatedZone();
    EXPECT_FALSE(shown(screen, "flowPickSystemNote"));
    find(screen, QStringLiteral("flowCalculatorToggle"))->click();
    ASSERT_TRUE(shown(screen, "flowCalculatorPanel"));
    // With no count typed there is no estimate to apply, so the button stays disabled.
    EXPECT_FALSE(find<QPushButton>(screen, QStringLiteral("useFlowEstimateButton"))->isEnabled());
    type(screen, QStringLiteral("flowCountField"), QStringLiteral("24"));
    // A new drip calculator counts 1 GPH for each emitter: 24 x 1 = 24.0.
    EXPECT_EQ(find<QLabel>(screen, QStringLiteral("flowEstimate"))->text(),
              QStringLiteral("Estimated flow: <b>24.0 GPH</b>"));
    // The first chip stands for half a gallon an hour, so the same 24 emitters give 24 x 0.5 =
    // 12.0 without the count being typed again.
    find(screen, QStringLiteral("emitterGph0"))->click();
    EXPECT_EQ(find<QLabel>(screen, QStringLiteral("flowEstimate"))->text(),
              QStringLiteral("Estimated flow: <b>12.0 GPH</b>"));
    find(screen, QStringLiteral("useFlowEstimateButton"))->click();
    EXPECT_EQ(text(screen, "flowField"), QStringLiteral("12.0"));
    EXPECT_FALSE(shown(screen, "flowCalculatorPanel")) << "folds after applying";

    find(screen, QStringLiteral("flowCalculatorToggle"))->click();
    // The system is changed while the panel is open, so the calculator has to switch its rate in
    // place. Sprinklers count 120 GPH each: 3 x 120 = 360.0.
    chooseSystem(screen, IrrigationType::sprinkler);
    type(screen, QStringLiteral("flowCountField"), QStringLiteral("3"));
    EXPECT_EQ(find<QLabel>(screen, QStringLiteral("flowEstimate"))->text(),
              QStringLiteral("Estimated flow: <b>360.0 GPH</b>"));
    // Hand watering has no flow to estimate. The open panel gives way to the note without the
    // toggle being pressed.
    chooseSystem(screen, IrrigationType::handWater);
    EXPECT_TRUE(shown(screen, "flowPickSystemNote"));
    EXPECT_FALSE(shown(screen, "flowCalculatorPanel"));
}

TEST_F(FertigationEditorToolsTest, AMetricUserAppliesLitresAndEditsTheDoseInGramsPerSquareMetre) {
    // The units are changed before the editor is built, so its fields are filled and labelled in
    // metric from the start.
    db().execute(QStringLiteral("UPDATE user_profile SET units = 'metric'"));
    addHerbZone();
    addSetup(InjectorKind::differentialPressure, 1.0);
    auto* screen = edit(QStringLiteral("a"));
    chooseSystem(screen, IrrigationType::soakerHose);
    find(screen, QStringLiteral("flowCalculatorToggle"))->click();
    EXPECT_TRUE(shown(screen, "flowMetricNote"));
    type(screen, QStringLiteral("flowCountField"), QStringLiteral("50"));
    find(screen, QStringLiteral("useFlowEstimateButton"))->click();
    // The soaker hose estimate is 50 x 0.7 = 35 GPH. A metric user gets it in litres: 35 x 3.785 =
    // 132.5.
    EXPECT_EQ(text(screen, "flowField"), QStringLiteral("132.5"));

    // An override is set: the panel starts open, in g per m².
    EXPECT_TRUE(shown(screen, "doseOverridePanel"));
    // One pound is 453.59 g and 1000 sq ft is 92.90 m², so the stored 1.0 becomes 453.59 / 92.90 =
    // 4.88.
    EXPECT_EQ(text(screen, "doseLbField"), QStringLiteral("4.88"));
    type(screen, QStringLiteral("doseLbField"), QStringLiteral("4.9"));
    // Liquid shows the mL field; the g text stays and is saved too.
    find<QToolButton>(screen, QStringLiteral("formLiquid"))->click();
    EXPECT_FALSE(shown(screen, "doseLbField"));
    EXPECT_TRUE(shown(screen, "doseCupsField"));
    type(screen, QStringLiteral("doseCupsField"), QStringLiteral("5.1"));
    find(screen, QStringLiteral("saveZoneAction"))->click();
    // The save finishes through queued work, so it has to be drained before the row is read back.
    drainData();
    const FertigationSetup setup = db().fertigationSetups().all().at(0);
    ASSERT_TRUE(setup.doseLbPer1000Sqft);
    // The typed 4.9 is divided by the unrounded factor 4.88243, which gives 1.00360. Dividing by
    // the 4.88 on screen would give 1.00410 and miss the tolerance.
    EXPECT_NEAR(*setup.doseLbPer1000Sqft, 1.00360, 1e-5);
    ASSERT_TRUE(setup.doseCupsPer1000Sqft);
    // One US cup is 236.588 mL, and spread over 92.903 m² that is 2.546598 mL per m², the divisor
    // used here.
    EXPECT_NEAR(*setup.doseCupsPer1000Sqft, 5.1 / 2.546598, 1e-9);
    // The field holds one decimal, so 132.5 litres converts back to 35.003 GPH and not exactly 35.
    // The tolerance covers that rounding.
    EXPECT_NEAR(setup.systemFlowGph, 35.0, 0.01);
}

TEST_F(FertigationEditorToolsTest, TheDoseOverrideOpensForInjectorsWithTheirOwnDose) {
    addHerbZone();
    addSetup(InjectorKind::venturi);
    auto* venturi = edit(QStringLiteral("a"));
    EXPECT_TRUE(shown(venturi, "doseOverridePanel")) << "a venturi setup opens it at once";
    EXPECT_EQ(find<QLineEdit>(venturi, QStringLiteral("doseLbField"))->placeholderText(),
              QStringLiteral("Mazzei range: 0.5–1.0"));

    // The stored row is changed under the same id and a second editor is opened, so the folded
    // panel comes from loading a tank setup with no dose, not from a click.
    db().fertigationSetups().update(
        FertigationSetupsCompanion{.injectorKind = InjectorKind::differentialPressure},
        QStringLiteral("\"id\" = 's'"));
    auto* tank = edit(QStringLiteral("a"));
    EXPECT_FALSE(shown(tank, "doseOverridePanel"));
    EXPECT_EQ(find<QPushButton>(tank, QStringLiteral("doseOverrideToggle"))->text(),
              QStringLiteral("Customize dose rate (advanced)"));
    // Choosing the venturi kind in the form opens the panel just as loading one does.
    find<QToolButton>(tank, QStringLiteral("kindVenturi"))->click();
    EXPECT_TRUE(shown(tank, "doseOverridePanel"));
    find<QToolButton>(tank, QStringLiteral("kindTank"))->click();
    EXPECT_TRUE(shown(tank, "doseOverridePanel")) << "going back never folds it";
    // For the other form the whole dose section goes away, including the toggle, not just the
    // panel inside it.
    find<QToolButton>(tank, QStringLiteral("formOther"))->click();
    EXPECT_FALSE(shown(tank, "doseRateOverride"));
}

TEST_F(FertigationEditorToolsTest, TheNitrogenCheckFollowsWhatIsTyped) {
    // The guide has to be reachable before the editor is built, and the scoped root keeps it so
    // until the test ends.
    const ScopedAssetRoot assets(AssetFolder::sourceFolder()); // the shipped fertiliser guide
    addHerbZone();
    addSetup(InjectorKind::differentialPressure);
    auto* screen = edit(QStringLiteral("a"));
    auto* panel = find<NitrogenCheckPanel>(screen, QStringLiteral("nitrogenCheckPanel"));
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->isVisible()) << "the saved setup has every input";
    EXPECT_FALSE(find<QLabel>(screen, QStringLiteral("nitrogenCheckHeadline"))->text().isEmpty());
    // Text that is not a number counts as a missing input, so the check hides instead of keeping
    // its last result.
    type(screen, QStringLiteral("nField"), QStringLiteral("x"));
    EXPECT_FALSE(panel->isVisible());
    // This field is in percent: 20 matches the 0.2 stored by addSetup and brings the check back
    // without a save.
    type(screen, QStringLiteral("nField"), QStringLiteral("20"));
    EXPECT_TRUE(panel->isVisible());
    type(screen, QStringLiteral("minutesField"), QString());
    EXPECT_FALSE(panel->isVisible()) << "the schedule is an input";
    type(screen, QStringLiteral("minutesField"), QStringLiteral("20"));
    find<QToolButton>(screen, QStringLiteral("formLiquid"))->click();
    EXPECT_FALSE(panel->isVisible()) << "never for a liquid product";

    // A new zone has no saved crops: no check.
    auto* fresh = newFertigatedZone();
    // These values match the saved setup that did show the check, so the lack of saved crops is
    // what keeps it hidden here.
    for (const auto& [field, value] :
         {std::pair{"minutesField", "20"}, std::pair{"frequencyField", "3"}, std::pair{"flowField", "60"},
          std::pair{"nField", "20"}, std::pair{"coverageField", "400"}})
        type(fresh, QString::fromLatin1(field), QString::fromLatin1(value));
    EXPECT_FALSE(find<NitrogenCheckPanel>(fresh, QStringLiteral("nitrogenCheckPanel"))->isVisible());
}

TEST_F(FertigationEditorToolsTest, AFailedSaveKeepsWhatWasTypedAndTheStoredSetup) {
    addHerbZone();
    addSetup(InjectorKind::venturi, 0.75);
    auto* screen = edit(QStringLiteral("a"));
    type(screen, QStringLiteral("doseLbField"), QStringLiteral("0.9"));
    type(screen, QStringLiteral("ratioField"), QStringLiteral("125"));
    // Both triggers are created after addSetup, whose own insert would otherwise be refused.
    // Blocking UPDATE and INSERT makes the save fail whichever way it writes the setup.
    for (const char* when : {"UPDATE", "INSERT"})
        db().execute(QStringLiteral("CREATE TRIGGER refuse%1 BEFORE %1 ON fertigation_setups BEGIN "
                                    "SELECT RAISE(ABORT, 'disk is full'); END")
                         .arg(QString::fromLatin1(when)));
    find(screen, QStringLiteral("saveZoneAction"))->click();
    drainData();
    // Only the start of the message is compared, since the rest carries the error text from the
    // database.
    EXPECT_TRUE(snackText().startsWith(QStringLiteral("Save failed: "))) << snackText().toStdString();
    EXPECT_EQ(text(screen, "doseLbField"), QStringLiteral("0.9"));
    EXPECT_EQ(text(screen, "ratioField"), QStringLiteral("125"));
    // The row is read afresh to show that neither typed value reached it: the dose is still 0.75,
    // not 0.9, and the ratio 200, not 125.
    const FertigationSetup stored = *db().fertigationSetups().findById(QStringLiteral("s"));
    EXPECT_EQ(stored.doseLbPer1000Sqft, 0.75);
    EXPECT_EQ(stored.dilutionRatio, 200);
}

} // namespace
} // namespace vd
