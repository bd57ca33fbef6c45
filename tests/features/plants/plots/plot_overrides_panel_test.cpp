/*
 * Changes a plot's settings through the panel's combo boxes and checks the stored zone after each
 * choice. A choice is written on the data thread, so the helper pumps before the test reads the
 * plot again, and the test hands the new zone to the panel where it checks the fields afterwards.
 * One test makes the database refuse the write to see the old choice come back. The last one
 * covers the rotation card, which appears once a planting in the bed gives it something to report.
 */
#include "features/plants/plots/plot_overrides_panel.h"

#include "features/plants/plots/plot_irrigation_zone_picker.h"
#include "features/plants/plots/rotation_history_card.h"
#include "platform/clock.h"
#include "support/plant_screen_fixture.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace vd {
namespace {

using namespace vd::test;

class PlotOverridesPanelTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        addPlace(db(), QStringLiteral("farm"), QStringLiteral("Farm"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlot(db(), QStringLiteral("b1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        ZonesCompanion sized;
        // The override of 30 differs from 4 by 8, which is 32, so it is a value of its own. Sizes,
        // override and soil type are all set so that a test can see them being cleared.
        sized.widthFt = 4.0;
        sized.lengthFt = 8.0;
        sized.areaSqftOverride = 30.0;
        sized.soilType = SoilType::clay;
        db().zones().update(sized, QStringLiteral("id = 'b1'"));
        // One irrigation line in each place; the farm's line must not be offered for a plot at
        // home.
        for (const auto& [id, place] : {std::pair{"z1", "home"}, std::pair{"z2", "farm"}})
            db().irrigationZones().insert(
                IrrigationZonesCompanion{.id = QString::fromLatin1(id),
                                         .propertyId = QString::fromLatin1(place),
                                         .name = QStringLiteral("Line ") + QLatin1String(id)});
    }
    // Reads the plot afresh at each call, so assertions see what was stored and not what the panel
    // shows.
    Zone plot() { return *db().zones().findById(QStringLiteral("b1")); }
    // Changing the index in code does not emit activated, which Qt sends only for a user's choice,
    // so it is emitted by hand. The index must be valid; findText returns -1 when the text is
    // missing.
    void pick(QComboBox* combo, int index) {
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        // The write runs on the data thread.
        pump();
    }
    QStringList items(QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    ScopedClock clock{QDateTime(QDate(2026, 6, 1), QTime(9, 0))};
};

TEST_F(PlotOverridesPanelTest, ASoillessMediumClearsSoilAndSizesAndHidesTheSoilFields) {
    PlotOverridesPanel panel(plot(), *container);
    panel.show();
    pump();
    EXPECT_EQ(panel.soil()->currentText(), QStringLiteral("Clay"));
    // The panel has to clear the sizes and the soil type in the same step, as they describe a soil
    // bed and would be left behind as stale values.
    pick(panel.medium(), panel.medium()->findText(QStringLiteral("Aquaponic")));
    const Zone after = plot();
    EXPECT_EQ(after.growingMedium, GrowingMedium::aquaponic);
    EXPECT_EQ(after.widthFt, std::nullopt);
    EXPECT_EQ(after.areaSqftOverride, std::nullopt);
    EXPECT_EQ(after.soilType, std::nullopt);
    panel.setPlot(after);
    // Accepts a field that was hidden itself or one that sits in a hidden container; isVisibleTo
    // covers the second case.
    EXPECT_TRUE(panel.soil()->isHidden() || !panel.soil()->isVisibleTo(&panel));
    // The first entry is soil, which is stored as null.
    pick(panel.medium(), 0);
    EXPECT_EQ(plot().growingMedium, std::nullopt) << "soil is stored as no medium";
    panel.setPlot(plot());
    // Going back to soil does not bring Clay back, because it was erased from the row; the field
    // falls to its inherited default.
    EXPECT_EQ(panel.soil()->currentText(), QStringLiteral("Inherit from property"));
}

TEST_F(PlotOverridesPanelTest, ShelterAndIrrigationZonesOfThePlotsPlaceOnly) {
    PlotOverridesPanel panel(plot(), *container);
    panel.show();
    pump();
    EXPECT_EQ(panel.shelter()->itemText(0), QStringLiteral("Open, no shelter (default)"));
    auto* zones = panel.irrigation()->combo();
    EXPECT_EQ(items(zones), (QStringList{"Not on irrigation", "Line z1"}));
    pick(zones, 1);
    EXPECT_EQ(plot().irrigationZoneId, QStringLiteral("z1"));
    // Which shelter this is does not matter here, just that a value is stored. The first entry
    // then has to remove it again and not store a default.
    pick(panel.shelter(), 1);
    EXPECT_TRUE(plot().growEnvironment.has_value());
    pick(panel.shelter(), 0);
    EXPECT_EQ(plot().growEnvironment, std::nullopt);
}

TEST_F(PlotOverridesPanelTest, AFailedWriteSaysSoAndPutsTheStoredChoiceBack) {
    PlotOverridesPanel panel(plot(), *container);
    panel.show();
    pump();
    // The trigger aborts each update on zones, so the panel's write fails inside SQLite while
    // reads go on working.
    db().execute(QStringLiteral("CREATE TRIGGER no_plot_writes BEFORE UPDATE ON zones "
                                "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    pick(panel.soil(), panel.soil()->findText(QStringLiteral("Loam")));
    // The combo already showed Loam when the write failed. It must return to Clay, or it would
    // claim something that is not stored.
    EXPECT_EQ(panel.soil()->currentText(), QStringLiteral("Clay"));
    EXPECT_EQ(plot().soilType, SoilType::clay);
    EXPECT_TRUE(snack().contains(QStringLiteral("disk is full"))) << snack().toStdString();
}

TEST_F(PlotOverridesPanelTest, TheRotationCardShowsDueFamiliesOnlyAndHidesWithout) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    // The card hides itself, so it sits in a page that stays shown; its own hidden state can then
    // be told from that of a window. The page owns it and deletes it.
    auto* cardPtr = new RotationHistoryCard(QStringLiteral("b1"), *container, &page);
    layout->addWidget(cardPtr);
    page.show();
    pump();
    RotationHistoryCard& card = *cardPtr;
    // The bed has no plantings yet, so there is no family to wait for.
    EXPECT_TRUE(card.isHidden());
    addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
    db().crops().update(CropsCompanion{.rotationFamily = RotationFamily::solanaceae},
                        QStringLiteral("id = 'tom'"));
    // Started in April 2026, two months before the fixed clock, so the family is recent enough to
    // be listed with that year.
    addPlantRow(db(), {.id = QStringLiteral("t1"),
                       .varietyId = QStringLiteral("tom-unspec"),
                       .started = QDateTime(QDate(2026, 4, 1), QTime(12, 0))});
    linkPlot(db(), QStringLiteral("t1"), QStringLiteral("b1"));
    // The card is already open and has to pick up the new planting from the database by itself,
    // then show itself again.
    ASSERT_TRUE(pumpUntil([&] { return !card.lines().isEmpty(); }));
    EXPECT_FALSE(card.isHidden());
    EXPECT_TRUE(card.lines().front().startsWith(
        QStringLiteral("Nightshades (Tomato) grew here as recently as 2026")));
    EXPECT_TRUE(RotationHistoryCard::sourceUrl().endsWith(QStringLiteral("/rotating-vegetables-by-family")));
}

} // namespace
} // namespace vd
