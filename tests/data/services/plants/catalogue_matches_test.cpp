/*
 * Checks the two steps that turn a planned planting into a sown one:
 * findConvertiblePlannedPlanting() looks a plan up by crop and plot, and
 * convertPlannedPlantingToActive() rewrites that same row. The fixture stores one plan whose sown
 * columns all differ from what the conversion writes, so a column left unchanged by mistake shows
 * up. The lookup answers with an empty value when no plan fits, so it has to be tested before it
 * is dereferenced.
 */
#include "data/services/plants/planned_planting_conversion.h"
#include "data/services/plants/public/catalogue_matches.h"

#include "data/db/garden_database.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// A plan for two plots, sown as transplants, with details of its own that the conversion keeps.
class PlannedPlantingConversion : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlot(db(), QStringLiteral("bed2"), QStringLiteral("home"), QStringLiteral("Bed 2"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantVariety(db(), QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
        // The plan names bed as its own plot and leaves the property out. Its second plot, bed2,
        // is known through the plot links alone.
        db().plantings().insert(
            PlantingsCompanion{.id = QStringLiteral("plan"),
                               .varietyId = QStringLiteral("tom-unspec"),
                               .zoneId = QStringLiteral("bed"),
                               .rowLabel = QStringLiteral("Row A"),
                               .locationText = QStringLiteral("by the fence"),
                               .startedMethod = StartedMethod::transplant,
                               .startedDate = QDateTime(QDate(2027, 3, 1), QTime(9, 30)),
                               .startedDatePrecision = DatePrecision::month,
                               .quantity = 8,
                               .status = PlantingStatus::planned,
                               .notes = QStringLiteral("from the plan"),
                               .createdAt = QDateTime::fromSecsSinceEpoch(1'700'000'000)});
        linkPlot(db(), QStringLiteral("plan"), QStringLiteral("bed"));
        linkPlot(db(), QStringLiteral("plan"), QStringLiteral("bed2"));
    }
    GardenDatabase& db() { return temp.db(); }
    TempDatabase temp;
};

TEST_F(PlannedPlantingConversion, SetsOnlyTheSownColumnsAndTakesThePlotsProperty) {
    // Asks with bed2, which the plan's zoneId does not name, so the match has to come from the
    // plot links.
    const auto planned = findConvertiblePlannedPlanting(db(), QStringLiteral("tom"), QStringLiteral("bed2"));
    ASSERT_TRUE(planned);
    // The caller passes 3 plants in place of 8, 2 April in place of 1 March, and Roma in place of
    // the unspecified variety. Method, date precision and status are not passed; the conversion
    // sets them itself.
    convertPlannedPlantingToActive(db(), *planned, 3, QDate(2027, 4, 2), QStringLiteral("roma"));
    const Planting p = plantingOf(db(), QStringLiteral("plan"));
    EXPECT_EQ(p.status, PlantingStatus::active);
    EXPECT_EQ(p.varietyId, QStringLiteral("roma"));
    EXPECT_EQ(p.propertyId, QStringLiteral("home")) << "a plan without a property takes its plot's";
    EXPECT_EQ(p.startedMethod, StartedMethod::directSow);
    // A plain date is stored as the midnight it starts with, so nothing of the plan's 09:30
    // remains.
    EXPECT_EQ(p.startedDate, QDateTime(QDate(2027, 4, 2), QTime(0, 0)));
    EXPECT_EQ(p.startedDatePrecision, DatePrecision::day);
    EXPECT_EQ(p.quantity, 3);
    EXPECT_EQ(p.rowLabel, QStringLiteral("Row A"));
    EXPECT_EQ(p.locationText, QStringLiteral("by the fence"));
    EXPECT_EQ(p.notes, QStringLiteral("from the plan"));
    EXPECT_EQ(p.zoneId, QStringLiteral("bed"));
    EXPECT_EQ(p.createdAt, QDateTime::fromSecsSinceEpoch(1'700'000'000));
    EXPECT_EQ(db().plantingZones().count(QStringLiteral("planting_id = ?"), {QStringLiteral("plan")}), 2)
        << "the plot links stay as planned";
    // The row is active now, so the lookup no longer offers it and it cannot be converted twice.
    EXPECT_FALSE(findConvertiblePlannedPlanting(db(), QStringLiteral("tom"), QStringLiteral("bed")));
}

TEST_F(PlannedPlantingConversion, AGardenStapleIsNeverConverted) {
    // The staple row names the crop, not the plan, and that is enough to hide every plan of the
    // crop from the lookup.
    db().execute(QStringLiteral("INSERT INTO garden_staples (id, crop_id) VALUES ('s1', 'tom')"));
    EXPECT_FALSE(findConvertiblePlannedPlanting(db(), QStringLiteral("tom"), QStringLiteral("bed")));
}

} // namespace
} // namespace vd
