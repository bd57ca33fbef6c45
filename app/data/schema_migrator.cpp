#include "data/schema_migrator.h"

#include "data/garden_database.h"
#include "data/table/table_base.h"

#include <QUuid>

namespace vd {

int SchemaMigrator::storedVersion(GardenDatabase& db) {
    const auto row = db.selectFirst(QStringLiteral("PRAGMA user_version"));
    return row ? static_cast<int>(row->integer(QStringLiteral("user_version"))) : 0;
}

void SchemaMigrator::createAll(GardenDatabase& db) {
    db.transaction([&] {
        for (const auto* decl : GardenDatabase::allDeclarations())
            db.execute(decl->createTableSql());
        db.execute(QStringLiteral("INSERT OR IGNORE INTO \"sync_state\" (\"id\", \"device_id\") VALUES ('singleton', ?)"),
                   {QUuid::createUuid().toString(QUuid::WithoutBraces)});
    });
}

void SchemaMigrator::onOpen(GardenDatabase& db) {
    const int version = storedVersion(db);
    if (version == 0) {
        createAll(db);
        db.execute(QStringLiteral("PRAGMA user_version = %1").arg(GardenDatabase::kSchemaVersion));
    }
    // Older files are upgraded by the schema history; until it runs, the stored version stays
    // as it is so the upgrade is attempted again at the next open.
}

} // namespace vd
