#include "data/services/sync/sync_table_rules.h"

#include "data/db/garden_database.h"
#include "data/table/table_base.h"

#include <QSet>
#include <gtest/gtest.h>

namespace vd {
namespace {

QString ruleText(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The rules name real tables and columns: collection and application splice only these names.
TEST(SyncTableRulesTest, EveryRuleMatchesTheSchema) {
    QSet<QString> seen;
    for (const auto& rule : kSyncTableRules) {
        const QString table = ruleText(rule.name);
        SCOPED_TRACE(table.toStdString());
        EXPECT_FALSE(seen.contains(table));
        seen.insert(table);
        const TableDeclaration* decl = GardenDatabase::declarationNamed(table);
        ASSERT_NE(decl, nullptr);

        ASSERT_NE(decl->column(ruleText(rule.timestampColumn)), nullptr);
        EXPECT_EQ(rule.hasUpdatedAt(), rule.timestampColumn == "updated_at");

        QStringList keys;
        for (std::size_t i = 0; i < rule.keyCount(); ++i)
            keys << ruleText(rule.keys[i]);
        EXPECT_EQ(keys, decl->primaryKeyNames());

        std::vector<QStringList> declaredUnique;
        for (const auto& unique : decl->uniqueKeys) {
            QStringList columns;
            for (const char* c : unique)
                columns << QString::fromLatin1(c);
            declaredUnique.push_back(columns);
        }
        QStringList ruleUnique;
        for (std::size_t i = 0; i < rule.uniqueKeyCount(); ++i)
            ruleUnique << ruleText(rule.uniqueKeys[i]);
        if (declaredUnique.empty())
            EXPECT_TRUE(ruleUnique.isEmpty());
        else
            EXPECT_EQ(declaredUnique, std::vector<QStringList>{ruleUnique});
    }
    EXPECT_NE(
        GardenDatabase::declarationNamed(QStringLiteral("treatment_types"))->column(QStringLiteral("source")),
        nullptr);
}

TEST(SyncTableRulesTest, SystemTablesAreNeverSynced) {
    for (const char* table :
         {"sync_state", "sync_peers", "deleted_rows", "export_logs", "kv_cache", "inat_observations",
          "inat_sync_state", "native_status_cache", "breeds", "livestock_breeds"}) {
        EXPECT_EQ(syncTableRule(table), nullptr) << table;
        EXPECT_NE(GardenDatabase::declarationNamed(QString::fromLatin1(table)), nullptr) << table;
    }
    EXPECT_EQ(kSyncTableRules.size() + 10, std::size_t(GardenDatabase::kTableCount));
}

} // namespace
} // namespace vd
