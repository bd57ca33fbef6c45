#include "data/services/catalogue/live_row_tombstones.h"

#include "data/db/garden_database.h"

#include <array>

namespace vd {

namespace {

// The tables whose rows the catalogue repairs delete and re-create by preset id.
constexpr std::array<const char*, 5> kCatalogueTables{"crops", "varieties", "care_templates",
                                                      "lifecycle_rules", "care_rules"};

} // namespace

int dropTombstonesOfLiveCatalogueRows(GardenDatabase& db) {
    int dropped = 0;
    for (const char* table : kCatalogueTables) {
        const QString name = QString::fromLatin1(table);
        // Looked for first: this runs at every start, and a write waits for the file's check.
        if (!db.selectFirst(QStringLiteral("SELECT 1 FROM deleted_rows WHERE entity_table = ? AND row_id IN "
                                           "(SELECT id FROM \"%1\") LIMIT 1")
                                .arg(name),
                            {name}))
            continue;
        dropped += db.execute(QStringLiteral("DELETE FROM deleted_rows WHERE entity_table = ? AND row_id IN "
                                             "(SELECT id FROM \"%1\")")
                                  .arg(name),
                              {name}, {TableUpdate{QStringLiteral("deleted_rows"), UpdateKind::delete_}});
    }
    return dropped;
}

} // namespace vd
