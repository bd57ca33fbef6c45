#include "data/db/garden_database.h"
#include "data/db/synced_tables.h"
#include "data/table/table_base.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace vd {
namespace {

QString nameOf(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The hand-kept lists of sync follow the table declarations: a renamed or removed table, or a
// name typed twice, fails here rather than silently leaving a table out of sync.
TEST(SyncedTables, NameDeclaredTablesOnceEach) {
    std::set<std::string_view> seen;
    for (const auto name : kSyncedTables) {
        EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
        const TableDeclaration* decl = GardenDatabase::declarationNamed(nameOf(name));
        ASSERT_NE(decl, nullptr) << name << " is not a declared table";
        EXPECT_FALSE(decl->primaryKey.empty()) << name << " has no key to sync rows by";
    }
}

TEST(SyncedTables, UpdateGuardedTablesAreSyncedAndStampTheirEdits) {
    std::set<std::string_view> seen;
    for (const auto name : kUpdateGuardedTables) {
        EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
        EXPECT_TRUE(isSyncedTable(nameOf(name))) << name << " is guarded but not synced";
        const TableDeclaration* decl = GardenDatabase::declarationNamed(nameOf(name));
        ASSERT_NE(decl, nullptr) << name << " is not a declared table";
        EXPECT_NE(decl->column(QStringLiteral("updated_at")), nullptr)
            << name << " is guarded by its edit time but has no updated_at";
    }
}

} // namespace
} // namespace vd
