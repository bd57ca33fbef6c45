/*
 * Checks the fertilizer advice a card gives for one plot as the profile, soil test, growing medium
 * and logged feedings change. Tests prepare the database, open the card on a stored zone and
 * compare the texts of labels looked up by object name. Amounts depend on the plot's size, so the
 * fixture's bed measures 10 by 10 feet. The last test keeps one card open to show that it reads
 * again when its data changes but not when it is handed the same plot.
 */
#include "data/tables/drought_sync_state_table.h"
#include "features/plants/plots/plot_fertilizer_card.h"

#include "data/tables/fertilizer_applications_table.h"
#include "data/tables/soil_tests_table.h"
#include "data/tables/user_profile_table.h"
#include "features/plants/plots/plot_applied_row.h"
#include "platform/clock.h"
#include "support/plant_screen_fixture.h"

#include <QPushButton>

namespace vd {
namespace {

using namespace vd::test;

class PlotFertilizerCardTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlot(db(), QStringLiteral("b1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        // A hundred square feet keeps the sums simple: an amount given per 1000 square feet is
        // divided by ten.
        db().zones().update(ZonesCompanion{.widthFt = 10.0, .lengthFt = 10.0}, QStringLiteral("id = 'b1'"));
        // One herb grows in the bed, so exactly one crop note is expected and its wording is
        // known.
        addPlantCrop(db(),
                     {.id = QStringLiteral("basil"), .name = QStringLiteral("Basil"), .use = PlantUse::herb});
        addPlantRow(db(), {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("basil-unspec")});
        linkPlot(db(), QStringLiteral("p1"), QStringLiteral("b1"));
    }
    std::unique_ptr<PlotFertilizerCard> open(const QString& id = QStringLiteral("b1")) {
        // The lookup result is dereferenced without a check, so the id must belong to a plot that
        // is already stored.
        auto card = std::make_unique<PlotFertilizerCard>(*db().zones().findById(id), container.get());
        card->show();
        pump();
        return card;
    }
    // Several labels can share one object name, such as one note per crop, so this returns a list.
    // Labels that were hidden themselves are skipped; isHidden does not look at a hidden parent,
    // so a label inside a hidden container would still be listed.
    QStringList texts(QWidget* card, const char* name) {
        QStringList out;
        for (auto* l : card->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (!l->isHidden())
                out << l->text();
        return out;
    }
    // Fixes the season at 2026, the year that the summary texts name.
    ScopedClock clock{QDateTime(QDate(2026, 6, 1), QTime(9, 0))};
};

// The fertiliser style of the profile decides the products the card names (organic by default).
TEST_F(PlotFertilizerCardTest, TheStyleDecidesTheBaselineProduct) {
    // No profile exists yet, so this also covers the default. The grade 4-4-4 is 4 percent
    // nitrogen, so 2.5 lb brings 0.1 lb to the bed.
    auto organic = open();
    ASSERT_EQ(texts(organic.get(), "baselineText").size(), 1);
    EXPECT_TRUE(texts(organic.get(), "baselineText")
                    .front()
                    .contains(QStringLiteral("~5.0 cups (2.5 lb) of 4-4-4 (all-purpose organic)")));
    // The profile has to exist before the update, which changes existing rows and would otherwise
    // match none. A new card is then opened to show the other style.
    addProfile(db());
    db().userProfile().update(UserProfileCompanion{.fertilizerStyle = FertilizerStyle::synthetic},
                              QStringLiteral("1 = 1"));
    auto synthetic = open();
    EXPECT_TRUE(texts(synthetic.get(), "baselineText").front().contains(QStringLiteral("of 10-10-10")));
}

TEST_F(PlotFertilizerCardTest, WithoutATestGivesSizedGuidanceANotePerCropAndTheNonUsPointer) {
    addProfile(db());
    db().userProfile().update(UserProfileCompanion{.fertilizerStyle = FertilizerStyle::synthetic},
                              QStringLiteral("1 = 1"));
    auto card = open();
    EXPECT_EQ(card->caption()->text(), QStringLiteral("FERTILIZER & SOIL"));
    ASSERT_EQ(texts(card.get(), "baselineText").size(), 1);
    // The same 0.1 lb of nitrogen as with the organic product needs just 1.0 lb here, because
    // 10-10-10 holds 10 percent.
    EXPECT_TRUE(texts(card.get(), "baselineText").front().contains(QStringLiteral("~1.5 cups (1.0 lb)")));
    ASSERT_EQ(texts(card.get(), "cropNote").size(), 1);
    EXPECT_TRUE(
        texts(card.get(), "cropNote").front().startsWith(QStringLiteral("\u2022 Basil: Light feeder")));
    // Neither a location nor a drought record is set, so the pointer has to fall back to a general
    // soil-testing lab.
    EXPECT_TRUE(texts(card.get(), "soilTestPointer").front().endsWith(QStringLiteral("soil-testing lab.")));
    EXPECT_EQ(card->findChild<PlotAppliedRow*>()->summaryText(),
              QStringLiteral("No fertilizer logged yet in 2026."));
    // The button exists but is hidden while there is no feeding to look back on.
    EXPECT_TRUE(card->findChild<QPushButton*>(QStringLiteral("fertilizerHistoryButton"))->isHidden());
}

TEST_F(PlotFertilizerCardTest, AUsProfileAndAnNcDroughtRecordAddTheExtensionTexts) {
    addProfile(db());
    // The coordinates place the user in the United States; the state itself comes from the drought
    // record below.
    db().userProfile().update(UserProfileCompanion{.latitude = 35.8, .longitude = -78.6},
                              QStringLiteral("1 = 1"));
    // The abbreviation is stored in lower case, so the state must be recognised whatever the case
    // of its letters.
    db().droughtSyncState().insert(DroughtSyncStateCompanion{.id = QStringLiteral("singleton"),
                                                             .propertyId = QStringLiteral("home"),
                                                             .stateAbbreviation = QStringLiteral("nc")});
    auto card = open();
    EXPECT_TRUE(
        texts(card.get(), "soilTestPointer").front().endsWith(QStringLiteral("free in the off-season.")));
}

TEST_F(PlotFertilizerCardTest, ATaggedTestShowsLimeForThePlotAndADefaultGrade) {
    // The test is tagged with this bed and carries a lime rate but no nutrient values. Fifty
    // pounds per 1000 square feet come to 5.0 lb on 100 square feet.
    db().soilTests().insert(SoilTestsCompanion{.id = QStringLiteral("t1"),
                                               .propertyId = QStringLiteral("home"),
                                               .zoneId = QStringLiteral("b1"),
                                               .sampleLabel = QStringLiteral("Spring sample"),
                                               .limeRecLbPer1000Sqft = 50.0});
    auto card = open();
    EXPECT_TRUE(texts(card.get(), "baselineText").isEmpty()) << "a test replaces the general guidance";
    // Comparing the whole list also shows that there is a single lime line.
    EXPECT_EQ(texts(card.get(), "limeLine"), QStringList{QStringLiteral("Lime: ~7.5 cups (5.0 lb)")});
}

TEST_F(PlotFertilizerCardTest, ASoillessPlotHasNoSoilAdviceButItsSeasonRow) {
    // This plot has no plantings or size, so what the card shows follows from its medium alone.
    addPlot(db(), QStringLiteral("h1"), QStringLiteral("home"), QStringLiteral("System 1"), ZoneKind::bed,
            GrowingMedium::hydroponic);
    auto card = open(QStringLiteral("h1"));
    EXPECT_EQ(card->caption()->text(), QStringLiteral("FERTILIZER"));
    EXPECT_EQ(texts(card.get(), "soillessNote").size(), 1);
    EXPECT_TRUE(texts(card.get(), "baselineText").isEmpty());
    // Feedings can be logged for a soilless plot too, so the season row stays although the soil
    // advice is gone.
    EXPECT_NE(card->findChild<PlotAppliedRow*>(), nullptr);
}

TEST_F(PlotFertilizerCardTest, LoggedFeedingsShowAndTheDataIsReadOncePerChange) {
    auto card = open();
    const int reads = card->reads();
    // Stands for a parent that rebuilds and passes the same plot again, which must not cost
    // another database read.
    card->setPlot(*db().zones().findById(QStringLiteral("b1")));
    card->setPlot(*db().zones().findById(QStringLiteral("b1")));
    EXPECT_EQ(card->reads(), reads) << "a rebuild does not read again";
    // Three feedings on 1, 2 and 3 May, all within the clock's year and aimed at this bed, make up
    // the expected count of 3.
    for (int i = 0; i < 3; ++i)
        db().fertilizerApplications().insert(
            FertilizerApplicationsCompanion{.id = QStringLiteral("a%1").arg(i),
                                            .targetType = EntityType::zone,
                                            .targetId = QStringLiteral("b1"),
                                            .appliedAt = QDateTime(QDate(2026, 5, 1 + i), QTime(9, 0))});
    // The open card has to notice the inserts by itself. The update comes through the event loop,
    // so the test waits for the final text and not for a fixed time.
    ASSERT_TRUE(pumpUntil([&] {
        return card->findChild<PlotAppliedRow*>()->summaryText() == QStringLiteral("Fed 3 times in 2026");
    }));
    EXPECT_FALSE(card->findChild<QPushButton*>(QStringLiteral("fertilizerHistoryButton"))->isHidden());
}

} // namespace
} // namespace vd
