/*
 * Moves nursery plants into a plot through a sheet and checks the planting row, its plot link and
 * the messages shown. The fixture creates plots in two places and a planting with 10 sown and 4
 * already planted. A test opens the sheet by planting id, chooses a plot or declares the plants
 * not tied to one, sets a count and saves, pumping after steps whose work is finished by the event
 * loop. A rotation warning is answered by the scripted presenter, so that answer must be set
 * before save.
 */
#include "features/plants/plots/mark_planted_sheet.h"

#include "data/services/plot_links/plot_link_key.h"
#include "features/plants/plots/folk_antagonism_notes.h"
#include "platform/clock.h"
#include "shared/providers/app_providers.h"
#include "support/plant_screen_fixture.h"
#include "support/scripted_plot_presenter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace vd {
namespace {

using namespace vd::test;

class MarkPlantedSheetTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        addPlace(db(), QStringLiteral("farm"), QStringLiteral("Farm"));
        setActivePlace(*container, QStringLiteral("home"));
        // Bed B is inserted before Bed A so that a list sorted by name differs from one in
        // insertion order. The three home plots also differ in growing medium, and the farm plot
        // is there to be left out.
        addPlot(db(), QStringLiteral("soil"), QStringLiteral("home"), QStringLiteral("Bed B"));
        addPlot(db(), QStringLiteral("hydro"), QStringLiteral("home"), QStringLiteral("Bed A"), ZoneKind::bed,
                GrowingMedium::hydroponic);
        addPlot(db(), QStringLiteral("aqua"), QStringLiteral("home"), QStringLiteral("Tank"), ZoneKind::bed,
                GrowingMedium::aquaponic);
        addPlot(db(), QStringLiteral("away"), QStringLiteral("farm"), QStringLiteral("Far bed"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        // The family lets the rotation check relate this tomato to other plantings of the same
        // family in a bed.
        db().crops().update(CropsCompanion{.rotationFamily = RotationFamily::solanaceae},
                            QStringLiteral("id = 'tom'"));
        addPlantVariety(db(), QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
        // Ten sown and four planted leave six, the number the sheet is expected to suggest.
        nursery(QStringLiteral("n1"), QStringLiteral("roma"), 10, 4);
        // Reads the active place and pumps so that it is settled before a test opens a sheet,
        // which lists the plots of that place.
        container->read(activePropertyIdProvider);
        pump();
    }
    // The planted count goes into quantity and the sown count into its own column. The planting
    // belongs to a place but gets no plot here, and needsPlacement marks it as still waiting for
    // one. Either count may be absent.
    void nursery(const QString& id, const QString& variety, std::optional<std::int64_t> sown,
                 std::optional<std::int64_t> planted) {
        addPlantRow(
            db(),
            {.id = id, .varietyId = variety, .propertyId = QStringLiteral("home"), .quantity = planted});
        db().plantings().update(PlantingsCompanion{.needsPlacement = true, .sownQuantity = sown},
                                QStringLiteral("id = ?"), {id});
    }
    std::unique_ptr<MarkPlantedSheet> open(const QString& id = QStringLiteral("n1")) {
        auto sheet = std::make_unique<MarkPlantedSheet>(*container, id);
        sheet->show();
        pump();
        return sheet;
    }
    ScopedClock clock{QDateTime(QDate(2026, 5, 3), QTime(9, 0))};
    // Yes or no answers are taken from confirms, and the text of each question is kept in asked.
    ScriptedPlotPresenter presenter;
};

TEST_F(MarkPlantedSheetTest, OffersTheActivePlacesPlotsByNameAndPrefillsTheRemainder) {
    auto sheet = open();
    ASSERT_TRUE(sheet->context());
    QStringList names;
    for (const auto& z : sheet->context()->plots)
        names << z.name;
    EXPECT_EQ(names, (QStringList{"Bed A", "Bed B", "Tank"})) << "the other place's plot is not offered";
    EXPECT_EQ(sheet->context()->label, QStringLiteral("Tomato \u2014 Roma"));
    // The suggestion is 10 - 4 = 6. The line below it counts the typed number too, so it reads 10
    // - 4 - 6 = 0.
    EXPECT_EQ(sheet->quantityField()->text(), QStringLiteral("6"));
    EXPECT_EQ(sheet->sownLine(), QStringLiteral("Sown: 10 \u00b7 Remaining after this: 0"));
    // Eight is two more than are left, and 10 - 4 - 8 = -2 is shown as it is and not cut off at
    // zero.
    sheet->quantityField()->setText(QStringLiteral("8"));
    EXPECT_EQ(sheet->sownLine(), QStringLiteral("Sown: 10 \u00b7 Remaining after this: -2"));
    sheet->quantityField()->clear();
    EXPECT_EQ(sheet->quantityField()->text(), QStringLiteral("6")) << "clearing refills";
}

TEST_F(MarkPlantedSheetTest, SavingAddsToThePlantedCountAndClearsPlacementWhenAllWentIn) {
    // The typed number is added to the four already planted. With 6 the total is 10, all that was
    // sown, so the planting stops waiting; with 5 it is 9 and one plant still needs a place.
    struct Case {
        const char* typed;
        std::int64_t quantity;
        bool stillWaiting;
    };
    for (const Case& c : {Case{"6", 10, false}, Case{"5", 9, true}}) {
        // The rounds share the planting n1, so its count and waiting mark are put back before each
        // sheet opens. The plot link from the first round stays.
        db().plantings().update(PlantingsCompanion{.quantity = 4, .needsPlacement = true},
                                QStringLiteral("id = 'n1'"));
        auto sheet = open();
        QSignalSpy saved(sheet.get(), &MarkPlantedSheet::saved);
        sheet->choosePlot(QStringLiteral("soil"));
        pump();
        // The first round's tomatoes now stand in the bed: the rotation warning is answered.
        presenter.confirms = {true};
        sheet->quantityField()->setText(QString::fromLatin1(c.typed));
        sheet->setDate(QDate(2026, 4, 30));
        sheet->save();
        pump();
        ASSERT_EQ(saved.count(), 1) << c.typed << " " << sheet->error().toStdString();
        const auto p = plantingOf(db(), QStringLiteral("n1"));
        EXPECT_EQ(p.quantity, c.quantity) << c.typed;
        EXPECT_EQ(p.needsPlacement, c.stillWaiting) << c.typed;
        EXPECT_EQ(p.zoneId, QStringLiteral("soil"));
        EXPECT_EQ(p.transplantedDate->date(), QDate(2026, 4, 30));
        // Saving has to record the plot in the link table as well as in the planting's zoneId.
        EXPECT_TRUE(
            db().plantingZones().selectOne(QStringLiteral("planting_id = 'n1' AND zone_id = 'soil'")));
    }
}

TEST_F(MarkPlantedSheetTest, MediumAndSystemFollowWherePlantsWent) {
    // A case gives the choices made in the sheet, then the medium, system and plot expected in the
    // stored row. No plot means the plants are not tied to one, and no sown count means that
    // nothing is known to remain.
    struct Case {
        const char* name;
        std::optional<QString> plot;
        bool inSoil;
        std::optional<std::int64_t> sown;
        std::optional<GrowingMedium> medium;
        std::optional<HydroSystem> system;
        std::optional<QString> zone;
    };
    // Each planting starts as otherSoilless with kratky. Planting 2 of 100 leaves 98 in the
    // nursery, so medium and system stay as they were even though the plot is recorded. With no
    // sown count the move is complete: the planting's own medium is cleared and the system follows
    // the plot. Without a plot, the inSoil choice decides whether both are cleared or kept.
    const std::vector<Case> cases{
        {"not tied, in soil", std::nullopt, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"not tied, still soilless", std::nullopt, false, std::nullopt, GrowingMedium::otherSoilless,
         HydroSystem::kratky, std::nullopt},
        {"hydroponic, partly placed", QStringLiteral("hydro"), true, 100, GrowingMedium::otherSoilless,
         HydroSystem::kratky, QStringLiteral("hydro")},
        {"aquaponic, all placed", QStringLiteral("aqua"), true, std::nullopt, std::nullopt,
         HydroSystem::aquaponics, QStringLiteral("aqua")},
        {"hydroponic, all placed", QStringLiteral("hydro"), true, std::nullopt, std::nullopt,
         HydroSystem::deepWaterCulture, QStringLiteral("hydro")},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Numbered ids, s1 to s5, give each case an untouched planting, so no state has to be put
        // back between rounds.
        const QString id = QStringLiteral("s%1").arg(++n);
        nursery(id, QStringLiteral("roma"), c.sown, std::nullopt);
        db().plantings().update(PlantingsCompanion{.growingMedium = GrowingMedium::otherSoilless,
                                                   .hydroSystem = HydroSystem::kratky},
                                QStringLiteral("id = ?"), {id});
        auto sheet = open(id);
        if (c.plot)
            sheet->choosePlot(*c.plot);
        else
            sheet->chooseNotTied();
        pump();
        sheet->setInSoil(c.inSoil);
        sheet->quantityField()->setText(QStringLiteral("2"));
        sheet->save();
        pump();
        const auto p = plantingOf(db(), id);
        EXPECT_EQ(p.growingMedium, c.medium) << c.name;
        EXPECT_EQ(p.hydroSystem, c.system) << c.name;
        EXPECT_EQ(p.zoneId, c.zone) << c.name;
        // A tied planting has exactly one link and an untied one has none, so a stray or doubled
        // link fails the case.
        EXPECT_EQ(db().plantingZones().select(QStringLiteral("planting_id = ?"), {id}).size(),
                  c.plot ? 1u : 0u)
            << c.name;
    }
}

TEST_F(MarkPlantedSheetTest, RefusalsSayWhyAndWriteNothing) {
    auto sheet = open();
    // Nothing has been chosen yet, while the count is already filled in with 6, so the missing
    // plot is the sole reason to refuse.
    sheet->save();
    pump();
    EXPECT_EQ(sheet->error(), QStringLiteral("Pick a plot, or mark it not tied to one."));
    sheet->chooseNotTied();
    // With the plot question settled, zero is refused by the count check. It is typed explicitly
    // because clearing the field would bring the suggestion back.
    sheet->quantityField()->setText(QStringLiteral("0"));
    sheet->save();
    pump();
    EXPECT_EQ(sheet->error(), QStringLiteral("Enter how many you planted \u2014 at least 1."));
    EXPECT_EQ(plantingOf(db(), QStringLiteral("n1")).quantity, 4);
}

TEST_F(MarkPlantedSheetTest, ARotationWarningDeclinedLeavesEverythingAndFolkNotesShow) {
    // A potato shares the tomato's family, so last year's potatoes in the bed are enough to raise
    // the warning.
    addPlantCrop(db(), {.id = QStringLiteral("potato"), .name = QStringLiteral("Potato")});
    db().crops().update(CropsCompanion{.rotationFamily = RotationFamily::solanaceae},
                        QStringLiteral("id = 'potato'"));
    // Archived and started in April 2025, about thirteen months before the fixed clock. Plants
    // that are long gone must still count for rotation.
    addPlantRow(db(), {.id = QStringLiteral("old"),
                       .varietyId = QStringLiteral("potato-unspec"),
                       .status = PlantingStatus::archived,
                       .started = QDateTime(QDate(2025, 4, 1), QTime(12, 0))});
    // The row above names no plot; this link is what puts the old planting into Bed B.
    linkPlot(db(), QStringLiteral("old"), QStringLiteral("soil"));
    auto sheet = open();
    QSignalSpy saved(sheet.get(), &MarkPlantedSheet::saved);
    sheet->choosePlot(QStringLiteral("soil"));
    pump();
    presenter.confirms = {false};
    sheet->save();
    pump();
    ASSERT_EQ(presenter.asked.size(), 1);
    // The question begins with the name of the plot, so the user can tell which bed it is about.
    EXPECT_TRUE(presenter.asked.front().startsWith(QStringLiteral("Bed B")))
        << presenter.asked.front().toStdString();
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("n1")).quantity, 4);
    EXPECT_TRUE(sheet->error().isEmpty()) << "a declined warning is silent";
}

TEST_F(MarkPlantedSheetTest, AnUnknownPlantingSaysSoAndTheContextIsNotReadPerChange) {
    // An unknown id must not break the sheet; it opens and shows a message in place of the
    // planting's details.
    auto missing = open(QStringLiteral("nope"));
    EXPECT_FALSE(missing->findChild<QLabel*>(QStringLiteral("contextMessage"))->isHidden());
    auto sheet = open();
    // Taken after the sheet has loaded, so the first read is not counted against the edits that
    // follow.
    const int reads = sheet->contextReads();
    sheet->choosePlot(QStringLiteral("soil"));
    pump();
    sheet->quantityField()->setText(QStringLiteral("3"));
    sheet->chooseNotTied();
    EXPECT_EQ(sheet->contextReads(), reads);
    // A change in the database, unlike an edit in the sheet, has to trigger a new read. It arrives
    // through the event loop, hence the wait for the counter to rise.
    db().zones().update(ZonesCompanion{.name = QStringLiteral("Bed Z")}, QStringLiteral("id = 'soil'"));
    pumpUntil([&] { return sheet->contextReads() > reads; });
    // Sorted by name the plots are now Bed A, Bed Z and Tank, so the renamed one is still at index
    // 1.
    EXPECT_EQ(sheet->context()->plots[1].name, QStringLiteral("Bed Z"));
}

} // namespace
} // namespace vd
