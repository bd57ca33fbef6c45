#include "data/db/garden_database.h"
#include "data/schema/schema_history.h"
#include "data/table/table_base.h"
#include "support/captured_crash_log.h"
#include "support/temp_database.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>

using namespace vd;
using vd::test::CapturedCrashLog;
using vd::test::TempDatabase;

// The version each declaration gives a column (which the fixtures of older files are built from)
// against the block of the history that adds the column, or creates its table.
TEST(SchemaHistory, EveryColumnStartsAtTheBlockThatBringsIt) {
    CapturedCrashLog log; // on a current file the steps meet what they make and fail harmlessly
    TempDatabase temp;
    auto& db = temp.db();
    db.select(QStringLiteral("SELECT 1"));

    std::map<QString, int> added;   // "table.column": the oldest block that adds it
    std::map<QString, int> created; // table: the oldest block that creates it
    UpgradeRun run(db, 1);
    run.observeSchema([&](int block, const QString& table, const QString& column) {
        int& oldest = column.isEmpty() ? created[table] : added[table + u'.' + column];
        oldest = oldest == 0 ? block : std::min(oldest, block);
    });
    runSchemaHistory(run);
    // What no single told statement shows: columns a table rebuild brought, the second column of a
    // two-statement step (not reached on a file that has the first), and a column dropped and added
    // again in its present form.
    const std::pair<const char*, int> untold[] = {
        {"crops.plant_use", 89},
        {"crops.habit", 89},
        {"crops.secondary_uses", 89},
        {"honey_harvests.unit", 6},
        {"varieties.hardiness_zone_max", 48},
        {"plantings.irrigation_zone_id", 56},
    };
    for (const auto& [column, block] : untold)
        added[QString::fromLatin1(column)] = block;

    QStringList wrong;
    for (const auto* decl : GardenDatabase::allDeclarations()) {
        const QString table = QString::fromLatin1(decl->sqlName);
        for (const auto& c : decl->columns) {
            const QString key = table + u'.' + QString::fromLatin1(c.sqlName);
            const int history = added.count(key) ? added[key] : created.count(table) ? created[table] : 1;
            if (history != c.sinceVersion)
                wrong << QStringLiteral("%1: declared %2, history %3")
                             .arg(key)
                             .arg(c.sinceVersion)
                             .arg(history);
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}
