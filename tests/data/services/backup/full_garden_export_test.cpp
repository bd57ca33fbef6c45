#include "data/db/garden_database.h"
#include "data/services/backup/export_service.h"
#include "support/temp_folders.h"
#include "support/zip_entries.h"
#include "synthetic/full_schema_garden.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vd {
namespace {

// Every table of the schema filled: each comes back in the JSON with its rows and in its CSV
// with a line per row, and every photo file is in the archive.
TEST(FullGardenExport, EveryTableAndEveryPhotoIsInTheArchive) {
    test::TempFolders folders;
    synthetic::FullSchemaGarden garden(
        {.rowsPerTable = 4, .textBytes = 20, .photoRows = 3, .photoBytes = 64});
    const QString archive = ExportService(garden.db).exportAllToZip();
    const auto entries = test::zipEntries(archive);
    ASSERT_EQ(entries.size(), 1u + GardenDatabase::kTableCount + 6u);
    const auto json = nlohmann::json::parse(entries[0].second.toStdString());
    for (std::size_t i = 1; i <= GardenDatabase::kTableCount; ++i) {
        const QString table = entries[i].first.mid(7).chopped(4);
        const auto rows = json["tables"][table.toStdString()].size();
        EXPECT_GE(rows, 3u) << qPrintable(table);
        EXPECT_EQ(static_cast<std::size_t>(entries[i].second.count("\r\n")), rows) << qPrintable(table);
    }
    for (std::size_t i = 1 + GardenDatabase::kTableCount; i < entries.size(); ++i)
        EXPECT_TRUE(entries[i].first.startsWith(QStringLiteral("photos/"))) << qPrintable(entries[i].first);
}

} // namespace
} // namespace vd
