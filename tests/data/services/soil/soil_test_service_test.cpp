#include "data/services/soil/soil_test_service.h"

#include "data/errors.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/soil_test_plantings_table.h"
#include "data/tables/soil_test_zones_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kSoilTestNow(QDate(2026, 5, 20), QTime(10, 0));

class SoilTestServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Bed"));
        addPlot(db(), QStringLiteral("away-bed"), QStringLiteral("home"), QStringLiteral("Away bed"));
    }
    GardenDatabase& db() { return temp.db(); }
    SoilTestService service() {
        return SoilTestService(db(), [this] { return QStringLiteral("test-%1").arg(++ids); });
    }

    TempDatabase temp;
    ScopedClock clock{kSoilTestNow};
    int ids = 0;
};

TEST_F(SoilTestServiceTest, ANewTestWithNothingTypedIsOneRowOfItsProperty) {
    const QString id = service().save(std::nullopt, QStringLiteral("home"),
                                      {.sampleLabel = QStringLiteral("Sample May 20, 2026")});
    const auto row = db().soilTests().findById(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->propertyId, QStringLiteral("home"));
    EXPECT_EQ(row->sampleLabel, QStringLiteral("Sample May 20, 2026"));
    EXPECT_EQ(row->createdAt, kSoilTestNow);
    EXPECT_EQ(row->updatedAt, kSoilTestNow);
    EXPECT_FALSE(row->phosphorusUnit);
    EXPECT_FALSE(row->potassiumUnit);
    EXPECT_FALSE(row->ph);
    EXPECT_FALSE(row->sampledAt);
}

// The reporting unit decides where P and K go; the columns the form does not show stay.
TEST_F(SoilTestServiceTest, TheUnitMovesThePAndKNumbersAndOtherColumnsStay) {
    db().soilTests().insert({.id = QStringLiteral("t"),
                             .propertyId = QStringLiteral("home"),
                             .zoneId = QStringLiteral("bed"),
                             .sampleLabel = QStringLiteral("Front"),
                             .receivedAt = day(2026, 3, 2),
                             .completedAt = day(2026, 3, 9),
                             .phosphorusIndex = 45.0,
                             .npkGroupLetter = QStringLiteral("b"),
                             .createdAt = day(2026, 3, 1)});
    SoilTestEntry entry{.sampleLabel = QStringLiteral("Front"),
                        .reportingUnit = SoilNutrientUnit::bray1Ppm,
                        .phosphorus = 45.0,
                        .potassium = 120.0};
    service().save(QStringLiteral("t"), QStringLiteral("home"), entry);
    auto row = *db().soilTests().findById(QStringLiteral("t"));
    EXPECT_EQ(row.phosphorusValue, 45.0);
    EXPECT_EQ(row.potassiumValue, 120.0);
    EXPECT_EQ(row.phosphorusUnit, SoilNutrientUnit::bray1Ppm);
    EXPECT_EQ(row.potassiumUnit, SoilNutrientUnit::bray1Ppm);
    EXPECT_FALSE(row.phosphorusIndex);
    EXPECT_FALSE(row.potassiumIndex);
    EXPECT_EQ(row.zoneId, QStringLiteral("bed"));
    EXPECT_EQ(row.receivedAt, day(2026, 3, 2));
    EXPECT_EQ(row.completedAt, day(2026, 3, 9));
    EXPECT_EQ(row.npkGroupLetter, QStringLiteral("b"));
    EXPECT_EQ(row.createdAt, day(2026, 3, 1));
    EXPECT_EQ(row.updatedAt, kSoilTestNow);

    entry.reportingUnit = SoilNutrientUnit::m3Index;
    service().save(QStringLiteral("t"), QStringLiteral("home"), entry);
    row = *db().soilTests().findById(QStringLiteral("t"));
    EXPECT_EQ(row.phosphorusIndex, 45.0);
    EXPECT_FALSE(row.phosphorusValue);
    EXPECT_FALSE(row.phosphorusUnit);
}

TEST_F(SoilTestServiceTest, ImpossibleValuesAreRefusedAndNothingIsWritten) {
    const std::pair<const char*, SoilTestEntry> cases[] = {
        {"pH 15", {.ph = 15.0}},
        {"pH -1", {.ph = -1.0}},
        {"negative lime", {.limeRecLbPer1000Sqft = -3.0}},
        {"negative P", {.phosphorus = -1.0}},
        {"negative sodium", {.sodiumIndex = -1.0}},
    };
    for (const auto& [name, entry] : cases)
        EXPECT_THROW(service().save(std::nullopt, QStringLiteral("home"), entry), InvalidDataException)
            << name;
    EXPECT_EQ(db().soilTests().count(), 0);
    EXPECT_NO_THROW(service().save(std::nullopt, QStringLiteral("home"), {.ph = 14.0}));
    // A test deleted elsewhere is not silently re-created or reported saved.
    EXPECT_THROW(service().save(QStringLiteral("gone"), QStringLiteral("home"), {}), InvalidDataException);
}

TEST_F(SoilTestServiceTest, DeletingKeepsTheRowInItsTombstoneAndTakesTheTags) {
    const QString id = service().save(std::nullopt, QStringLiteral("home"),
                                      {.sampleLabel = QStringLiteral("Back"), .ph = 6.1});
    service().setPlotTags(id, {QStringLiteral("bed")});
    EXPECT_TRUE(service().remove(id));
    EXPECT_EQ(db().soilTestZones().count(), 0);
    const auto tombstones = db().deletedRows().all();
    ASSERT_EQ(tombstones.size(), 1u);
    EXPECT_EQ(tombstones[0].entityTable, QStringLiteral("soil_tests"));
    ASSERT_TRUE(tombstones[0].payloadJson);
    EXPECT_TRUE(tombstones[0].payloadJson->contains(QStringLiteral("Back")));
    EXPECT_FALSE(service().remove(id));
    EXPECT_EQ(db().deletedRows().count(), 1);
}

TEST_F(SoilTestServiceTest, ListNewestSampleFirstUndatedLast) {
    service().save(std::nullopt, QStringLiteral("home"), {.sampleLabel = QStringLiteral("undated")});
    service().save(std::nullopt, QStringLiteral("home"),
                   {.sampleLabel = QStringLiteral("old"), .sampledAt = day(2024, 1, 1)});
    service().save(std::nullopt, QStringLiteral("home"),
                   {.sampleLabel = QStringLiteral("new"), .sampledAt = day(2026, 1, 1)});
    QStringList labels;
    for (const auto& t : service().allTests())
        labels << t.sampleLabel;
    EXPECT_EQ(labels, (QStringList{QStringLiteral("new"), QStringLiteral("old"), QStringLiteral("undated")}));
}

// Both places of a household can add tests; the new one goes to the place in use.
TEST_F(SoilTestServiceTest, ANewTestBelongsToTheActivePlace) {
    addPlace(db(), QStringLiteral("cabin"), QStringLiteral("Cabin"), 1'800'000'000);
    EXPECT_EQ(service().propertyForNewTest()->id, QStringLiteral("cabin"));
    db().execute(QStringLiteral("DELETE FROM properties"));
    EXPECT_FALSE(service().propertyForNewTest());
}

TEST_F(SoilTestServiceTest, PlotAndPlantingTagsAreWrittenAsAWhole) {
    addPlace(db(), QStringLiteral("cabin"), QStringLiteral("Cabin"), 1'600'000'000);
    addPlot(db(), QStringLiteral("cabin-bed"), QStringLiteral("cabin"), QStringLiteral("Cabin bed"));
    const QString id = service().save(std::nullopt, QStringLiteral("home"), {});
    QStringList offered;
    for (const auto& z : service().plotsOfProperty(QStringLiteral("home")))
        offered << z.name;
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Away bed"), QStringLiteral("Bed")}));

    service().setPlotTags(id, {QStringLiteral("bed"), QStringLiteral("away-bed")});
    EXPECT_EQ(service().taggedPlotIds(id),
              (QSet<QString>{QStringLiteral("bed"), QStringLiteral("away-bed")}));
    service().setPlotTags(id, {QStringLiteral("bed")});
    EXPECT_EQ(service().taggedPlotIds(id), QSet<QString>{QStringLiteral("bed")});
    service().untagPlot(id, QStringLiteral("bed"));
    EXPECT_TRUE(service().taggedPlotIds(id).isEmpty());

    addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
    addPlantCrop(db(), {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean")});
    addPlantVariety(db(), QStringLiteral("sungold"), QStringLiteral("tomato"), QStringLiteral("Sungold"));
    addPlantRow(db(), {.id = QStringLiteral("p1"),
                       .varietyId = QStringLiteral("sungold"),
                       .propertyId = QStringLiteral("home")});
    addPlantRow(db(), {.id = QStringLiteral("p2"),
                       .varietyId = QStringLiteral("bean-unspec"),
                       .propertyId = QStringLiteral("home")});
    addPlantRow(db(), {.id = QStringLiteral("p3"),
                       .varietyId = QStringLiteral("bean-unspec"),
                       .propertyId = QStringLiteral("home"),
                       .status = PlantingStatus::archived});
    addPlantRow(db(), {.id = QStringLiteral("p4"),
                       .varietyId = QStringLiteral("bean-unspec"),
                       .propertyId = QStringLiteral("cabin")});
    QStringList labels;
    for (const auto& p : service().offeredPlantings(QStringLiteral("home")))
        labels << p.id + u'=' + p.label;
    EXPECT_EQ(labels, (QStringList{QStringLiteral("p2=Bean"), QString::fromUtf8("p1=Tomato — Sungold")}));

    service().setPlantingTags(id, {QStringLiteral("p1"), QStringLiteral("p3")});
    const auto tagged = service().taggedPlantings(id);
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[1].label, QStringLiteral("Bean")); // archived, still tagged
    service().setPlantingTags(id, {QStringLiteral("p3")});
    EXPECT_EQ(db().soilTestPlantings().count(), 1);
}

} // namespace
} // namespace vd
