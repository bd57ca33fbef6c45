#include "data/db/garden_database.h"
#include "platform/asset_folder.h"
#include "data/services/catalogue/seed_loader.h"
#include "support/temp_database.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace vd {
namespace {

int entriesIn(const QString& file, const char* key) {
    QFile f(QDir(QStringLiteral(VERDAMIRA_SOURCE_ASSETS)).filePath(QStringLiteral("seed/") + file));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const auto json = nlohmann::ordered_json::parse(f.readAll().toStdString());
    return static_cast<int>(json.at(key).size());
}

std::vector<std::int64_t> tableCounts(GardenDatabase& db) {
    std::vector<std::int64_t> counts;
    for (const char* table : {"crops", "varieties", "lifecycle_rules", "care_templates", "rule_templates",
                              "treatment_types", "breeds", "livestock_breeds"})
        counts.push_back(db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))
                             ->integer(QStringLiteral("n")));
    return counts;
}

// The catalogue a user's first start imports, from the files that ship.
TEST(ShippedCatalogueSeeding, FirstStartImportsEveryFileAndASecondStartChangesNothing) {
    ScopedAssetRoot root(QStringLiteral(VERDAMIRA_SOURCE_ASSETS));
    test::TempDatabase t;
    SeedLoader(t.db()).seedIfEmpty();

    const auto counts = tableCounts(t.db());
    EXPECT_EQ(counts[0], entriesIn(QStringLiteral("crops.json"), "crops"));
    EXPECT_GE(counts[1], 800);
    EXPECT_EQ(counts[4], entriesIn(QStringLiteral("rule_templates.json"), "rule_templates"));
    EXPECT_EQ(counts[5], entriesIn(QStringLiteral("treatment_types.json"), "treatment_types"));
    EXPECT_EQ(counts[6], entriesIn(QStringLiteral("breeds.json"), "breeds"));
    EXPECT_EQ(counts[7], entriesIn(QStringLiteral("livestock_breeds.json"), "breeds"));

    const auto before = t.db().select(QStringLiteral("SELECT id, name, updated_at FROM crops ORDER BY id"));
    SeedLoader(t.db()).seedIfEmpty();
    EXPECT_EQ(tableCounts(t.db()), counts);
    const auto after = t.db().select(QStringLiteral("SELECT id, name, updated_at FROM crops ORDER BY id"));
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i].toStoredMap(), after[i].toStoredMap());
}

} // namespace
} // namespace vd
