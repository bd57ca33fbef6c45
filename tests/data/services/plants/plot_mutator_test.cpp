#include "data/services/plants/plot_mutator.h"

#include "data/errors.h"
#include "data/tables/deleted_rows_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class PlotMutatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlace(db(), QStringLiteral("farm"), QStringLiteral("Farm"));
    }
    GardenDatabase& db() { return temp.db(); }
    PlotMutator mutator() {
        return PlotMutator(db(), [this](const QString& id, EntityType type) {
            removed.push_back({id, type, db().zones().findById(id).has_value()});
        });
    }
    Zone plot(const QString& id) { return *db().zones().findById(id); }
    struct Removed {
        QString id;
        EntityType type;
        bool rowStillThere;
    };
    TempDatabase temp;
    ScopedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0))};
    std::vector<Removed> removed;
};

TEST_F(PlotMutatorTest, CreateMakesAUuidAndDropsSizesOfSoillessPlots) {
    const QString soil = mutator().create(QStringLiteral("Bed 1 "), QStringLiteral("home"), ZoneKind::bed,
                                          GrowingMedium::soil, 1.5, 2.5, 4, 8, 30);
    const QString hydro = mutator().create(QStringLiteral("System 1"), QStringLiteral("home"), ZoneKind::bed,
                                           GrowingMedium::hydroponic, std::nullopt, std::nullopt, 4, 8, 30);
    EXPECT_FALSE(QUuid::fromString(soil).isNull());
    EXPECT_NE(soil, hydro);
    const Zone s = plot(soil);
    EXPECT_EQ(s.name, QStringLiteral("Bed 1 "));
    EXPECT_EQ(s.growingMedium, GrowingMedium::soil);
    EXPECT_EQ(s.centerLat, 1.5);
    EXPECT_EQ(s.widthFt, 4);
    EXPECT_EQ(s.lengthFt, 8);
    EXPECT_EQ(s.areaSqftOverride, 30);
    EXPECT_EQ(s.irrigationRunsPerDay, 1);
    EXPECT_EQ(s.savedRowNamesJson, QStringLiteral("[]"));
    EXPECT_EQ(s.createdAt, Clock::now());
    const Zone h = plot(hydro);
    EXPECT_FALSE(h.widthFt);
    EXPECT_FALSE(h.lengthFt);
    EXPECT_FALSE(h.areaSqftOverride);
}

TEST_F(PlotMutatorTest, UpdateOverrides) {
    const QString id = mutator().create(QStringLiteral("Bed"), QStringLiteral("home"), ZoneKind::bed,
                                        GrowingMedium::soil, std::nullopt, std::nullopt, 4, 8, 30);
    auto m = mutator();
    m.updateOverrides(id, {.soilType = SoilType::loam});
    m.updateOverrides(id, {.mulchType = MulchType::heavy});
    m.updateOverrides(id, {.growEnvironment = GrowEnvironment::coldFrame});
    EXPECT_EQ(plot(id).soilType, SoilType::loam);
    EXPECT_EQ(plot(id).mulchType, MulchType::heavy);
    EXPECT_EQ(plot(id).growEnvironment, GrowEnvironment::coldFrame);

    // A medium of soil goes in with its clear flag: stored as none, nothing else cleared.
    m.updateOverrides(id, {.growingMedium = GrowingMedium::soil, .clearGrowingMedium = true});
    EXPECT_FALSE(plot(id).growingMedium);
    EXPECT_EQ(plot(id).soilType, SoilType::loam);
    EXPECT_EQ(plot(id).widthFt, 4);

    m.updateOverrides(id, {.mulchType = MulchType::light, .clearMulch = true});
    EXPECT_FALSE(plot(id).mulchType);

    m.updateOverrides(id, {.growingMedium = GrowingMedium::hydroponic});
    const Zone z = plot(id);
    EXPECT_EQ(z.growingMedium, GrowingMedium::hydroponic);
    EXPECT_FALSE(z.soilType);
    EXPECT_FALSE(z.widthFt);
    EXPECT_FALSE(z.lengthFt);
    EXPECT_FALSE(z.areaSqftOverride);
    EXPECT_EQ(z.growEnvironment, GrowEnvironment::coldFrame);

    m.updateOverrides(id, {.clearGrowEnvironment = true});
    EXPECT_FALSE(plot(id).growEnvironment);
    m.updateOverrides(QStringLiteral("missing"), {.soilType = SoilType::clay});
}

TEST_F(PlotMutatorTest, NextDefaultNameCountsComparablePlotsOnly) {
    struct Existing {
        const char* name;
        ZoneKind kind;
        std::optional<GrowingMedium> medium;
        const char* property = "home";
    };
    struct Case {
        const char* what;
        std::vector<Existing> plots;
        ZoneKind kind;
        GrowingMedium medium;
        const char* expected;
    };
    const auto bed = ZoneKind::bed;
    const auto soil = GrowingMedium::soil;
    const std::vector<Case> cases{
        {"first bed", {}, bed, soil, "Bed 1"},
        {"trailing blank and letter do not match, case does not matter, other kinds do not count",
         {{"Bed 1", bed, std::nullopt},
          {"bed 7", bed, soil},
          {"Bed 3 ", bed, std::nullopt},
          {"Bed 12a", bed, std::nullopt},
          {"Bed 9", ZoneKind::row, std::nullopt}},
         bed,
         soil,
         "Bed 8"},
        {"ornamental counts only ornamental",
         {{"Bed 1", bed, std::nullopt}, {"Bed 2", bed, std::nullopt}},
         ZoneKind::ornamental,
         soil,
         "Bed 1"},
        {"a hydroponic bed does not count for soil",
         {{"Bed 5", bed, GrowingMedium::hydroponic}},
         bed,
         soil,
         "Bed 1"},
        {"leading zero", {{"Bed 03", bed, std::nullopt}}, bed, soil, "Bed 4"},
        {"other places do not count", {{"Bed 6", bed, std::nullopt, "farm"}}, bed, soil, "Bed 1"},
        {"huge numbers are skipped",
         {{"Bed 99999999999999999999", bed, std::nullopt}, {"Bed 2", bed, soil}},
         bed,
         soil,
         "Bed 3"},
        {"systems by medium, any kind",
         {{"System 2", ZoneKind::row, GrowingMedium::hydroponic}},
         bed,
         GrowingMedium::hydroponic,
         "System 3"},
        {"first aquaponic", {}, bed, GrowingMedium::aquaponic, "Aquaponics 1"},
        {"first other soilless", {}, ZoneKind::field, GrowingMedium::otherSoilless, "Soilless plot 1"},
        {"field", {{"Field 1", ZoneKind::field, std::nullopt}}, ZoneKind::field, soil, "Field 2"},
        {"other kind", {}, ZoneKind::other, soil, "Plot 1"},
    };
    int n = 0;
    for (const auto& c : cases) {
        db().zones().deleteWhere();
        for (const auto& p : c.plots)
            addPlot(db(), QStringLiteral("z%1").arg(++n), QString::fromLatin1(p.property),
                    QString::fromLatin1(p.name), p.kind, p.medium);
        EXPECT_EQ(mutator().nextDefaultName(QStringLiteral("home"), c.kind, c.medium),
                  QString::fromLatin1(c.expected))
            << c.what;
    }
}

TEST_F(PlotMutatorTest, DeleteRemovesThePlotWithATombstoneAndPhotosAfterwards) {
    addPlot(db(), QStringLiteral("z1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
    addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
    addPlantRow(db(), {.id = QStringLiteral("p1"),
                       .varietyId = QStringLiteral("tom-unspec"),
                       .zoneId = QStringLiteral("z1")});
    linkPlot(db(), QStringLiteral("p1"), QStringLiteral("z1"));
    mutator().deletePlot(QStringLiteral("z1"));
    EXPECT_FALSE(db().zones().findById(QStringLiteral("z1")));
    EXPECT_EQ(db().plantingZones().count(), 0);
    const Planting p = plantingOf(db(), QStringLiteral("p1"));
    EXPECT_FALSE(p.zoneId);
    EXPECT_EQ(p.status, PlantingStatus::active);
    const auto tombstone = db().deletedRows().selectOne(QStringLiteral("row_id = 'z1'"));
    ASSERT_TRUE(tombstone);
    EXPECT_EQ(tombstone->entityTable, QStringLiteral("zones"));
    EXPECT_FALSE(tombstone->payloadJson);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].type, EntityType::zone);
    EXPECT_FALSE(removed[0].rowStillThere);

    mutator().deletePlot(QStringLiteral("z1"));
    EXPECT_EQ(db().deletedRows().count(), 1);
    EXPECT_EQ(removed.size(), 1u);
}

TEST_F(PlotMutatorTest, AFailedDeleteKeepsThePhotos) {
    addPlot(db(), QStringLiteral("z1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON zones BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(mutator().deletePlot(QStringLiteral("z1")), SqliteError);
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(db().deletedRows().count(), 0);
}

TEST_F(PlotMutatorTest, RenameDimensionsAndLocation) {
    const QString id = mutator().create(QStringLiteral("Bed"), QStringLiteral("home"), ZoneKind::bed,
                                        GrowingMedium::soil, 1, 2, 4, 8, 30);
    Clock::setFixed(Clock::now().addSecs(90));
    mutator().rename(id, QStringLiteral("  Herb spiral \u00E9t\u00E9  "));
    EXPECT_EQ(plot(id).name, QStringLiteral("Herb spiral \u00E9t\u00E9"));
    EXPECT_EQ(plot(id).updatedAt, Clock::now());
    mutator().updateDimensions(id, 3, 6, std::nullopt);
    EXPECT_EQ(plot(id).widthFt, 3);
    EXPECT_FALSE(plot(id).areaSqftOverride);
    mutator().setLocation(id, std::nullopt, std::nullopt);
    EXPECT_FALSE(plot(id).centerLat);
    EXPECT_FALSE(plot(id).centerLng);
    EXPECT_EQ(plot(id).name, QStringLiteral("Herb spiral \u00E9t\u00E9"));
}

} // namespace
} // namespace vd
