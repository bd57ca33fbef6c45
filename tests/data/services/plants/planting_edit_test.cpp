/*
 * Checks how a stored planting becomes an editable form and how that form is written back. The
 * first two tests call IrrigationChoice::fromPlanting and stripImporterMarker on values in memory.
 * The fixture tests build a PlantingEdit from a freshly queried item, change fields on it and pass
 * item and edit to savePlantingEdit, then read the crop, variety, planting and rating rows back.
 * They start from one seeded planting, p1, in a temporary database under a fixed clock.
 */
#include "data/services/plants/planting_edit_save.h"
#include "data/services/plants/public/planting_edit.h"

#include "data/errors.h"
#include "data/services/plants/planting_mutator.h"
#include "data/services/plants/planting_queries.h"
#include "data/tables/planting_year_ratings_table.h"
#include "platform/clock.h"
#include "support/change_recorder.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// The stored type is looked at before the zone: a type of none gives off even though zone "iz" is
// set, and a zone decides the mode only when there is no type at all.
TEST(PlantingEdit, IrrigationLoadsFromThePlanting) {
    struct Case {
        const char* what;
        std::optional<IrrigationType> type;
        std::optional<QString> zone;
        IrrigationMode mode;
        IrrigationType shownType;
    };
    // A planting with no type, or with none, still shows drip, so the choice has a usable type in
    // every mode.
    const std::vector<Case> cases{
        {"none wins over a zone", IrrigationType::none, QStringLiteral("iz"), IrrigationMode::off,
         IrrigationType::drip},
        {"a type and a zone", IrrigationType::sprinkler, QStringLiteral("iz"), IrrigationMode::custom,
         IrrigationType::sprinkler},
        {"only a zone", std::nullopt, QStringLiteral("iz"), IrrigationMode::attachZone, IrrigationType::drip},
        {"nothing", std::nullopt, std::nullopt, IrrigationMode::inherit, IrrigationType::drip},
    };
    for (const auto& c : cases) {
        Planting p{};
        p.irrigationType = c.type;
        p.irrigationZoneId = c.zone;
        const auto choice = IrrigationChoice::fromPlanting(p);
        EXPECT_EQ(choice.mode, c.mode) << c.what;
        EXPECT_EQ(choice.type, c.shownType) << c.what;
        // No case sets a runs-per-day value, so "1" is the text shown for a planting that leaves
        // it open.
        EXPECT_EQ(choice.runsPerDayText, QStringLiteral("1")) << c.what;
    }
    // Interval and weekly count are both set to see which one wins: 3 days beats 2 runs a week, so
    // the mode is everyNDays and the text is "3".
    Planting p{};
    p.irrigationIntervalDays = 3;
    p.irrigationRunsPerWeek = 2;
    const auto choice = IrrigationChoice::fromPlanting(p);
    EXPECT_EQ(choice.frequencyMode, FrequencyMode::everyNDays);
    EXPECT_EQ(choice.frequencyText, QStringLiteral("3"));
}

TEST(PlantingEdit, NotesLoseTheImporterMarker) {
    EXPECT_EQ(stripImporterMarker(QStringLiteral("[imported:perennials] Grafted")),
              QStringLiteral("Grafted"));
    // Once the marker is gone only spaces remain, and they are trimmed away. QString's == treats
    // null and empty alike, so either result passes.
    EXPECT_EQ(stripImporterMarker(QStringLiteral("[imported:perennials]  ")), QString());
    // The marker is cut out wherever it stands. The space before it stays, which keeps "Big" and
    // "tree" apart.
    EXPECT_EQ(stripImporterMarker(QStringLiteral("Big [imported:perennials]tree")),
              QStringLiteral("Big tree"));
    EXPECT_EQ(stripImporterMarker(std::nullopt), QString());
}

class PlantingEditTest : public ::testing::Test {
protected:
    // Parents go in first: the variety refers to crop tom, and the planting to variety roma.
    void SetUp() override {
        addPlantCrop(db(), {.id = QStringLiteral("tom"),
                            .name = QStringLiteral("Tomato"),
                            .latinName = QStringLiteral("Solanum lycopersicum")});
        addPlantVariety(db(), QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
        addPlantRow(db(), {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("roma"), .quantity = 4});
        db().plantings().update(
            PlantingsCompanion{.irrigationZoneId = std::nullopt, .notes = QStringLiteral("x")},
            QStringLiteral("id = 'p1'"));
    }
    GardenDatabase& db() { return temp.db(); }
    // Queries again on every call, so an item taken after a save carries the values that save
    // stored. The result is dereferenced unchecked, so p1 must exist.
    PlantingListItem item() { return *PlantingQueries(db()).plantingById(QStringLiteral("p1")); }
    TempDatabase temp;
    // Makes 2025 the current year, which the rating test below depends on. As a member it is built
    // before SetUp runs, so the seeding also happens at this time.
    ScopedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0))};
};

TEST_F(PlantingEditTest, OnlyChangedRowsAreWritten) {
    auto edit = PlantingEdit::fromItem(item());
    edit.notes = QStringLiteral("  Staked \u00E9t\u00E9  ");
    const QDateTime cropStamp = db().crops().findById(QStringLiteral("tom"))->updatedAt;
    const QDateTime varietyStamp = db().varieties().findById(QStringLiteral("roma"))->updatedAt;
    // Created after the seeding and right before the save, so that what it reports comes from the
    // save alone.
    ChangeRecorder changes(db());
    ASSERT_EQ(savePlantingEdit(db(), item(), edit), EditOutcome::saved);
    const auto heard = changes.take();
    EXPECT_TRUE(heard.contains(QStringLiteral("plantings")));
    EXPECT_FALSE(heard.contains(QStringLiteral("crops")));
    EXPECT_FALSE(heard.contains(QStringLiteral("varieties")));
    EXPECT_EQ(db().crops().findById(QStringLiteral("tom"))->updatedAt, cropStamp);
    EXPECT_EQ(db().varieties().findById(QStringLiteral("roma"))->updatedAt, varietyStamp);
    const Planting p = plantingOf(db(), QStringLiteral("p1"));
    // Spaces around the note are trimmed and the accented letters come back unchanged.
    EXPECT_EQ(p.notes, QStringLiteral("Staked \u00E9t\u00E9"));
    EXPECT_EQ(p.quantity, 4);
    // The edit left isNative alone, so the source stays unknown; setting it, as the next test
    // does, turns the source into user.
    EXPECT_EQ(p.nativeSource, NativeSource::unknown);
    EXPECT_EQ(p.irrigationType, std::nullopt);
}

TEST_F(PlantingEditTest, CropAndVarietyChangesAndIrrigation) {
    auto edit = PlantingEdit::fromItem(item());
    edit.cropName = QStringLiteral("  Tomate cerise ");
    // An emptied Latin name is stored as no value, not as an empty text.
    edit.cropLatin = QString();
    edit.category = PlantUse::fruit;
    edit.varietyName = QStringLiteral("Roma VF");
    edit.quantityText = QStringLiteral("  "); // cleared: no quantity (text that is no number is refused)
    edit.isNative = true;
    edit.irrigation.mode = IrrigationMode::custom;
    edit.irrigation.type = IrrigationType::soakerHose;
    edit.irrigation.frequencyMode = FrequencyMode::everyNDays;
    edit.irrigation.frequencyText = QStringLiteral(" 3 ");
    // An empty runs-per-day text is saved as 1, whereas an empty quantity is saved as no value.
    edit.irrigation.runsPerDayText = QString();
    edit.irrigation.soil = SoilType::loam;
    ASSERT_EQ(savePlantingEdit(db(), item(), edit), EditOutcome::saved);
    const Crop c = *db().crops().findById(QStringLiteral("tom"));
    EXPECT_EQ(c.name, QStringLiteral("Tomate cerise"));
    EXPECT_FALSE(c.latinName);
    EXPECT_EQ(c.plantUse, PlantUse::fruit);
    EXPECT_EQ(db().varieties().findById(QStringLiteral("roma"))->name, QStringLiteral("Roma VF"));
    const Planting p = plantingOf(db(), QStringLiteral("p1"));
    EXPECT_FALSE(p.quantity);
    EXPECT_EQ(p.nativeSource, NativeSource::user);
    EXPECT_EQ(p.irrigationType, IrrigationType::soakerHose);
    EXPECT_EQ(p.irrigationIntervalDays, 3);
    // The two ways of giving a frequency exclude each other: storing an interval of 3 days leaves
    // the weekly count empty.
    EXPECT_FALSE(p.irrigationRunsPerWeek);
    EXPECT_EQ(p.irrigationRunsPerDay, 1);
    EXPECT_EQ(p.soilType, SoilType::loam);

    // The row now holds soakerHose and loam. Switching only the mode to inherit must clear both
    // columns, because the mode decides what is written.
    auto inherit = PlantingEdit::fromItem(item());
    inherit.irrigation.mode = IrrigationMode::inherit;
    savePlantingEdit(db(), item(), inherit);
    EXPECT_FALSE(plantingOf(db(), QStringLiteral("p1")).irrigationType);
    EXPECT_FALSE(plantingOf(db(), QStringLiteral("p1")).soilType);
}

TEST_F(PlantingEditTest, EmptyNamesStopAndAFailureWritesNothing) {
    auto edit = PlantingEdit::fromItem(item());
    edit.cropName = QStringLiteral("   ");
    EXPECT_EQ(savePlantingEdit(db(), item(), edit), EditOutcome::emptyCropName);
    edit.cropName = QStringLiteral("Tomato");
    edit.varietyName = QString();
    EXPECT_EQ(savePlantingEdit(db(), item(), edit), EditOutcome::emptyVarietyName);
    // From here on the edit carries a valid rename next to a bad quantity. If anything were
    // written before the quantity is checked, the variety would no longer be called Roma after the
    // loop.
    edit.varietyName = QStringLiteral("Renamed");
    edit.quantityText = QStringLiteral("-1");
    EXPECT_EQ(savePlantingEdit(db(), item(), edit), EditOutcome::negativeQuantity);
    // A fraction, a number of twenty digits that exceeds 64 bits, and a text without digits share
    // one outcome; "-1" is a whole number and gets its own.
    for (const char* text : {"2.5", "99999999999999999999", "abc"}) {
        edit.quantityText = QString::fromLatin1(text);
        EXPECT_EQ(savePlantingEdit(db(), item(), edit), EditOutcome::notWholeQuantity) << text;
    }
    EXPECT_EQ(db().varieties().findById(QStringLiteral("roma"))->name, QStringLiteral("Roma"));
    // Puts back the loaded quantity so that the edit passes the checks and the save reaches the
    // database.
    edit.quantityText = PlantingEdit::fromItem(item()).quantityText;

    edit.varietyName = QStringLiteral("Renamed");
    // Aborts any update of a plantings row. The edit differs from the item only in the variety
    // name, so the expected throw also shows that the save updates the planting in that case. The
    // variety must then still be Roma, which means both writes stand or fall together.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON plantings BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(savePlantingEdit(db(), item(), edit), SqliteError);
    EXPECT_EQ(db().varieties().findById(QStringLiteral("roma"))->name, QStringLiteral("Roma"));
}

TEST_F(PlantingEditTest, SavingLeavesTheYearRatingsAlone) {
    // Rated last season: the edit must not copy that rating into this year.
    db().plantingYearRatings().insert(PlantingYearRatingsCompanion{.id = QStringLiteral("r"),
                                                                   .plantingId = QStringLiteral("p1"),
                                                                   .year = 2024,
                                                                   .rating = PerformanceRating::good});
    db().plantings().update(PlantingsCompanion{.performanceRating = PerformanceRating::good},
                            QStringLiteral("id = 'p1'"));
    // Saves an edit with nothing changed while the planting itself carries the rating good. A
    // single remaining row for 2024 proves that no row for 2025 was added.
    savePlantingEdit(db(), item(), PlantingEdit::fromItem(item()));
    const auto ratings = db().plantingYearRatings().all();
    ASSERT_EQ(ratings.size(), 1u);
    EXPECT_EQ(ratings[0].year, 2024);

    // An unrated planting keeps this year's row too.
    db().plantings().update(PlantingsCompanion{.performanceRating = std::nullopt},
                            QStringLiteral("id = 'p1'"));
    db().plantingYearRatings().insert(PlantingYearRatingsCompanion{.id = QStringLiteral("r2"),
                                                                   .plantingId = QStringLiteral("p1"),
                                                                   .year = 2025,
                                                                   .rating = PerformanceRating::ok});
    // The opposite danger: the planting has no rating, and the save must not take that as a reason
    // to delete r2, the row of the current year. Both r and r2 remain.
    savePlantingEdit(db(), item(), PlantingEdit::fromItem(item()));
    EXPECT_EQ(db().plantingYearRatings().count(), 2);
}

} // namespace
} // namespace vd
