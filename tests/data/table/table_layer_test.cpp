#include "data/garden_database.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/sync_peers_table.h"
#include "data/tables/sync_state_table.h"
#include "support/temp_database.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vd;
using vd::test::TempDatabase;

TEST(TableLayer, SyncPeersCreateTableTextIsExact) {
    TempDatabase t;
    EXPECT_EQ(t.db().syncPeers().createTableSql().toStdString(),
              "CREATE TABLE IF NOT EXISTS \"sync_peers\" (\"device_id\" TEXT NOT NULL, \"device_label\" TEXT NULL, "
              "\"last_url\" TEXT NULL, \"last_synced_at\" INTEGER NULL, \"paired_at\" INTEGER NOT NULL DEFAULT "
              "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), PRIMARY KEY (\"device_id\"));");
}

TEST(TableLayer, MissingRequiredColumnIsRefusedWithExactText) {
    TempDatabase t;
    SyncPeersCompanion values{.deviceLabel = QString("Kitchen laptop")};
    const auto report = t.db().syncPeers().validateIntegrity(values, true);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].first, "deviceId");
    EXPECT_EQ(report.failures[0].second, "This value was required, but isn't present");
    EXPECT_TRUE(t.db().syncPeers().validateIntegrity(values, false).isValid());
    try {
        t.db().syncPeers().insert(values);
        FAIL() << "insert should be refused";
    } catch (const InvalidDataException& e) {
        EXPECT_EQ(e.message().toStdString(),
                  "Sorry, SyncPeersCompanion(deviceId: Value.absent(), deviceLabel: Value(Kitchen laptop), lastUrl: "
                  "Value.absent(), lastSyncedAt: Value.absent(), pairedAt: Value.absent(), rowid: Value.absent()) "
                  "cannot be used for that because: \n• deviceId: This value was required, but isn't present\n");
        EXPECT_TRUE(std::string(e.what()).starts_with("InvalidDataException: Sorry, "));
    }
    EXPECT_EQ(t.db().syncPeers().count(), 0);
}
