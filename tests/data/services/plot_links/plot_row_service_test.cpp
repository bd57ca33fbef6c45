/*
 * Checks the row names saved on a plot, kept as a JSON list in its zone record, and how changes to
 * them meet the plantings that use those names. Adding, replacing and renaming normalise names and
 * compare them without regard to case. Renaming also rewrites the row labels and split rows of
 * plantings whose primary plot this is, in one unit that is undone on failure. Removal depends on
 * the usage count, which looks at both labels and split rows.
 */
#include "data/services/plot_links/plot_row_service.h"

#include "data/services/planning/planting_row_service.h"
#include "platform/clock.h"
#include "support/planning_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// Decoding never fails: a null string, broken JSON, an object or a bare string each give an empty
// list. Inside a list, numbers and nulls are skipped while repeats stay, so dropping duplicates is
// left to the methods that write.
TEST(PlotRowServiceDecode, KeepsOnlyTheTextsOfAList) {
    const std::vector<std::pair<QString, QStringList>> cases{
        {QString(), {}},
        {QStringLiteral("not json"), {}},
        {QStringLiteral(R"({"a":1})"), {}},
        {QStringLiteral(R"("A")"), {}},
        {QStringLiteral(R"(["A",3,null,"B","A"])"),
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}},
    };
    for (const auto& [json, rows] : cases)
        EXPECT_EQ(PlotRowService::decode(json), rows) << json.toStdString();
}

class PlotRowServiceTest : public ::testing::Test {
protected:
    // The second plot exists so that a planting can have its primary plot elsewhere and show where
    // a rename stops.
    void SetUp() override {
        addPlanningPlace(db());
        addPlanningPlot(db(), QStringLiteral("bed"));
        addPlanningPlot(db(), QStringLiteral("other"));
        addPlanCrop(db(), {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean")});
    }
    GardenDatabase& db() { return temp.db(); }
    // A new service on each call, so what a test reads back comes from the database and not from a
    // service's memory.
    PlotRowService rows() { return PlotRowService(db()); }
    // Reads the raw column, past decode, to pin the exact stored text. The plot must exist, as the
    // result is dereferenced unchecked.
    QString stored() { return db().zones().findById(QStringLiteral("bed"))->savedRowNamesJson; }
    // Sets the primary plot and the label but no split; tests that need one call setRows
    // afterwards, with parts adding up to the fixed quantity of 4.
    void planting(const QString& id, PlantingStatus status, const QString& plot, const QString& row) {
        addPlanPlanting(db(), {.id = id,
                               .varietyId = unspecified(QStringLiteral("bean")),
                               .status = status,
                               .zoneId = plot,
                               .quantity = 4,
                               .rowLabel = row});
    }

    TempDatabase temp;
    // Holds the time still, so updatedAt can be compared with Clock::now() for equality.
    ScopedClock clock{on(2025, 5, 1)};
};

TEST_F(PlotRowServiceTest, AddTrimsAndIgnoresCaseRepeats) {
    EXPECT_EQ(rows().addRowIfMissing(QStringLiteral("bed"), QStringLiteral("  North row  ")),
              QStringList{QStringLiteral("North row")});
    EXPECT_EQ(stored(), QStringLiteral(R"(["North row"])"));
    EXPECT_EQ(db().zones().findById(QStringLiteral("bed"))->updatedAt, Clock::now());
    // The spelling saved first wins: the repeat neither adds an entry nor changes the case of the
    // old one.
    EXPECT_EQ(rows().addRowIfMissing(QStringLiteral("bed"), QStringLiteral("NORTH ROW")),
              QStringList{QStringLiteral("North row")});
    // A blank name is not an error; the call returns the list as it was.
    EXPECT_EQ(rows().addRowIfMissing(QStringLiteral("bed"), QStringLiteral("   ")),
              QStringList{QStringLiteral("North row")});
    EXPECT_TRUE(rows().savedRowsFor(QStringLiteral("no such plot")).empty());
}

TEST_F(PlotRowServiceTest, ReplaceKeepsTheFirstOfEachName) {
    // Four names become two: " a " is trimmed to "a", the null string is dropped, and "A" repeats
    // "a" when case is ignored.
    rows().replaceRows(QStringLiteral("bed"),
                       {QStringLiteral("B"), QStringLiteral(" a "), QString(), QStringLiteral("A")});
    EXPECT_EQ(stored(), QStringLiteral(R"(["B","a"])"));
}

TEST_F(PlotRowServiceTest, RenameRefusals) {
    rows().replaceRows(QStringLiteral("bed"), {QStringLiteral("Row 1"), QStringLiteral("Row 2")});
    struct Case {
        const char* from;
        const char* to;
        bool done;
    };
    // The cases share one list and run in order, so the accepted one comes last. "ROW 2" clashes
    // with the saved "Row 2", "Row 9" is not saved, and a blank target is refused. "row 1" matches
    // just the entry being renamed, so a change of case alone goes through.
    const std::vector<Case> cases{{"Row 1", "ROW 2", false},
                                  {"Row 9", "Row 10", false},
                                  {"Row 1", "  ", false},
                                  {"Row 1", "row 1", true}};
    for (const auto& c : cases)
        EXPECT_EQ(
            rows().renameRow(QStringLiteral("bed"), QString::fromLatin1(c.from), QString::fromLatin1(c.to)),
            c.done)
            << c.from << " -> " << c.to;
    EXPECT_EQ(rows().savedRowsFor(QStringLiteral("bed")),
              (QStringList{QStringLiteral("row 1"), QStringLiteral("Row 2")}));
}

TEST_F(PlotRowServiceTest, RenameCarriesToThePlotsPlantings) {
    rows().replaceRows(QStringLiteral("bed"), {QStringLiteral("Row 1")});
    // Archived plantings are renamed too, so their history keeps matching the plot's row names.
    planting(QStringLiteral("old"), PlantingStatus::archived, QStringLiteral("bed"), QStringLiteral("Row 1"));
    planting(QStringLiteral("split"), PlantingStatus::active, QStringLiteral("bed"), QStringLiteral("Row 1"));
    // This planting holds the name twice, as its label and as a split row; both must change, while
    // "Row 3" must not.
    PlantingRowService(db()).setRows(QStringLiteral("split"),
                                     {{QStringLiteral("Row 1"), 2}, {QStringLiteral("Row 3"), 2}}, 4,
                                     QStringLiteral("Row 1"));
    planting(QStringLiteral("elsewhere"), PlantingStatus::active, QStringLiteral("other"),
             QStringLiteral("Row 1"));
    // Linked to bed, yet its primary plot is "other". The link alone must not bring it into the
    // rename.
    db().plantingZones().insert(
        PlantingZonesCompanion{.plantingId = QStringLiteral("elsewhere"), .zoneId = QStringLiteral("bed")});

    ASSERT_TRUE(rows().renameRow(QStringLiteral("bed"), QStringLiteral("Row 1"), QStringLiteral("Row 9")));
    EXPECT_EQ(db().plantings().findById(QStringLiteral("old"))->rowLabel, QStringLiteral("Row 9"));
    EXPECT_EQ(db().plantings().findById(QStringLiteral("split"))->rowLabel, QStringLiteral("Row 9"));
    EXPECT_EQ(PlantingRowService(db()).rowsFor(QStringLiteral("split")),
              (std::vector<PlantingRowEntry>{{QStringLiteral("Row 9"), 2}, {QStringLiteral("Row 3"), 2}}));
    EXPECT_EQ(db().plantings().findById(QStringLiteral("elsewhere"))->rowLabel, QStringLiteral("Row 1"))
        << "its primary plot is another one";
}

// "Row 2" is not among the saved names, so the refusal for saved duplicates does not catch it. The
// planting already has a split row "Row 2", and renaming its "Row 1" would give it two rows with
// the same label. The rename throws instead of returning false, and both the saved list and the
// label must be back at "Row 1".
TEST_F(PlotRowServiceTest, RenameIsRolledBackOnAKeyClash) {
    rows().replaceRows(QStringLiteral("bed"), {QStringLiteral("Row 1")});
    planting(QStringLiteral("split"), PlantingStatus::active, QStringLiteral("bed"), QStringLiteral("Row 1"));
    // A split row named "Row 2" that is not among the saved names.
    PlantingRowService(db()).setRows(QStringLiteral("split"),
                                     {{QStringLiteral("Row 1"), 2}, {QStringLiteral("Row 2"), 2}}, 4,
                                     QStringLiteral("Row 1"));
    EXPECT_ANY_THROW(
        rows().renameRow(QStringLiteral("bed"), QStringLiteral("Row 1"), QStringLiteral("Row 2")));
    EXPECT_EQ(rows().savedRowsFor(QStringLiteral("bed")), QStringList{QStringLiteral("Row 1")});
    EXPECT_EQ(db().plantings().findById(QStringLiteral("split"))->rowLabel, QStringLiteral("Row 1"));
}

TEST_F(PlotRowServiceTest, UsageAndRemoval) {
    rows().replaceRows(QStringLiteral("bed"),
                       {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    planting(QStringLiteral("done"), PlantingStatus::archived, QStringLiteral("bed"), QStringLiteral("A"));
    planting(QStringLiteral("plan"), PlantingStatus::planned, QStringLiteral("bed"), QStringLiteral("B"));
    planting(QStringLiteral("twice"), PlantingStatus::active, QStringLiteral("bed"), QStringLiteral("C"));
    // The label C and the split row C belong to the same planting, and B appears just in its
    // split.
    PlantingRowService(db()).setRows(QStringLiteral("twice"),
                                     {{QStringLiteral("C"), 2}, {QStringLiteral("B"), 2}}, 4,
                                     QStringLiteral("C"));
    // A is used by an archived planting alone, which does not count. B counts 2, the planned
    // planting by its label and "twice" by its split row. C counts 1, because usage counts
    // plantings, not places where the name occurs.
    EXPECT_EQ(rows().usageCount(QStringLiteral("bed"), QStringLiteral("A")), 0);
    EXPECT_EQ(rows().usageCount(QStringLiteral("bed"), QStringLiteral("B")), 2);
    EXPECT_EQ(rows().usageCount(QStringLiteral("bed"), QStringLiteral("C")), 1);

    // Removing a name edits the plot's list and leaves the archived planting's label as a record.
    EXPECT_TRUE(rows().removeRow(QStringLiteral("bed"), QStringLiteral("A")));
    EXPECT_EQ(db().plantings().findById(QStringLiteral("done"))->rowLabel, QStringLiteral("A"));
    // B is refused because it is in use, Z because it is not saved; both give the same false, so a
    // caller cannot tell the reasons apart.
    EXPECT_FALSE(rows().removeRow(QStringLiteral("bed"), QStringLiteral("B")));
    EXPECT_FALSE(rows().removeRow(QStringLiteral("bed"), QStringLiteral("Z")));
    EXPECT_EQ(rows().savedRowsFor(QStringLiteral("bed")),
              (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
}

} // namespace
} // namespace vd
