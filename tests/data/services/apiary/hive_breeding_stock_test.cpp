#include "data/services/apiary/hive_breeding_stock.h"

#include "data/tables/queens_table.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

BreedingStockRow stockRow(const char* name, std::optional<double> temperament, bool queen = true) {
    BreedingStockRow r;
    r.hive.id = QString::fromLatin1(name);
    r.hive.name = QString::fromLatin1(name);
    if (queen) {
        HiveGenetics g;
        g.queen.id = QStringLiteral("q-") + r.hive.name;
        g.lineage = {g.queen};
        g.temperamentScore = temperament;
        g.swarmScore = 3;
        r.genetics = g;
    }
    return r;
}

QStringList stockNames(const std::vector<BreedingStockRow>& rows) {
    QStringList out;
    for (const auto& r : rows)
        out << r.hive.name;
    return out;
}

TEST(HiveBreedingStockSort, AHiveWithoutTheValueIsLastBothWaysAndNamesBreakMissingTies) {
    const std::vector<BreedingStockRow> rows{stockRow("Cedar", std::nullopt), stockRow("Ash", 2.0),
                                             stockRow("Birch", 4.5), stockRow("Alder", std::nullopt, false)};
    EXPECT_EQ(stockNames(sortedBreedingStock(rows, BreedingStockSort::temperament, true)),
              (QStringList{"Birch", "Ash", "Alder", "Cedar"}));
    EXPECT_EQ(stockNames(sortedBreedingStock(rows, BreedingStockSort::temperament, false)),
              (QStringList{"Ash", "Birch", "Alder", "Cedar"}));
    EXPECT_EQ(stockNames(sortedBreedingStock(rows, BreedingStockSort::name, true)),
              (QStringList{"Alder", "Ash", "Birch", "Cedar"}));
    // The composite: (4.5 + 3) / 2 over the swarm score alone over (2 + 3) / 2; no queen last.
    EXPECT_EQ(stockNames(sortedBreedingStock(rows, BreedingStockSort::composite, true)),
              (QStringList{"Birch", "Cedar", "Ash", "Alder"}));
    EXPECT_EQ(stockNames(sortedBreedingStock(rows, BreedingStockSort::composite, false)),
              (QStringList{"Ash", "Cedar", "Birch", "Alder"}));
}

class HiveBreedingStockLoad : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addProperty(db(), QStringLiteral("farm"), 10);
    }
    void queen(const char* id, const char* hive, std::optional<QString> mother, int year,
               std::optional<QDateTime> ended = std::nullopt) {
        db().queens().insert(QueensCompanion{.id = QString::fromLatin1(id),
                                             .hiveId = QString::fromLatin1(hive),
                                             .origin = QueenOrigin::splitFromHive,
                                             .sourceQueenId = mother,
                                             .introductionDate = QDateTime(QDate(year, 5, 1), QTime(12, 0)),
                                             .endDate = ended});
    }
    GardenDatabase& db() { return temp.db(); }
    TempDatabase temp;
};

TEST_F(HiveBreedingStockLoad, DaughtersOfOneFounderShareAGroupAcrossPlacesWithoutArchivedHives) {
    addHive(db(), QStringLiteral("oak"), QStringLiteral("Oak"), QStringLiteral("home"), HiveStatus::archived);
    addHive(db(), QStringLiteral("elm"), QStringLiteral("Elm"), QStringLiteral("home"));
    addHive(db(), QStringLiteral("yew"), QStringLiteral("Yew"), QStringLiteral("farm"));
    addHive(db(), QStringLiteral("fir"), QStringLiteral("Fir"), QStringLiteral("home"));
    queen("founder", "oak", std::nullopt, 2021, QDateTime(QDate(2023, 1, 1), QTime(12, 0)));
    queen("d1", "elm", QStringLiteral("founder"), 2023);
    queen("d2", "yew", QStringLiteral("founder"), 2024);

    const auto rows = loadBreedingStock(db());
    ASSERT_EQ(rows.size(), 3u);
    const auto groups = groupedByFounder(sortedBreedingStock(rows, BreedingStockSort::name, true));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].key, QStringLiteral("founder"));
    EXPECT_EQ(stockNames(groups[0].rows), (QStringList{"Elm", "Yew"}));
    EXPECT_EQ(groups[0].founderHiveName, QStringLiteral("Oak"));
    ASSERT_TRUE(groups[0].founder);
    EXPECT_EQ(groups[0].founder->introductionDate.date().year(), 2021);
    EXPECT_EQ(groups[1].key, QString::fromLatin1(kNoLineageGroup));
    EXPECT_EQ(stockNames(groups[1].rows), QStringList{"Fir"});
    EXPECT_FALSE(groups[1].founder);
}

} // namespace
} // namespace vd
