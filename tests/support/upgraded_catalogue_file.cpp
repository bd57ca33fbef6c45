#include "support/upgraded_catalogue_file.h"

#include "data/db/garden_database.h"
#include "data/services/catalogue/seed_loader.h"
#include "platform/asset_folder.h"
#include "support/older_schema_fixture.h"
#include "support/seed_loader_access.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <stdexcept>

namespace vd::test {

namespace {

// Parents before children, so the copied references hold.
constexpr const char* kCatalogueTables[] = {"care_templates", "crops", "varieties", "lifecycle_rules",
                                            "care_rules"};

void execOnFile(sqlite3* db, const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        throw std::runtime_error("upgraded catalogue file: " + message + " in " + sql.toStdString());
}

QStringList columnsOf(sqlite3* db, const char* schema, const char* table) {
    QStringList names;
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA %1.table_info(\"%2\")")
                               .arg(QLatin1String(schema), QLatin1String(table))
                               .toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error("upgraded catalogue file: cannot read the columns of " + std::string(table));
    while (sqlite3_step(statement) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    sqlite3_finalize(statement);
    return names;
}

} // namespace

void writeUpgradedCatalogueFile(const QString& path, int version, const QString& afterImport) {
    QTemporaryDir importDir;
    const QString imported = QDir(importDir.path()).filePath(QStringLiteral("imported.sqlite"));
    {
        GardenDatabase source(imported);
        ScopedAssetRoot shipped(vd::AssetFolder::sourceFolder());
        SeedLoaderTestAccess::seedCrops(SeedLoader(source));
        source.close();
    }
    OlderSchemaFixture::write(path, version);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("upgraded catalogue file: cannot open " + path.toStdString());
    }
    try {
        execOnFile(db, QStringLiteral("ATTACH DATABASE '%1' AS imported").arg(imported));
        execOnFile(db, QStringLiteral("BEGIN"));
        for (const char* table : kCatalogueTables) {
            const QStringList source = columnsOf(db, "imported", table);
            QStringList shared;
            for (const QString& column : columnsOf(db, "main", table))
                if (source.contains(column))
                    shared << u'"' + column + u'"';
            if (shared.isEmpty())
                continue; // not a table of that version
            const QString list = shared.join(QStringLiteral(", "));
            execOnFile(db, QStringLiteral("INSERT INTO main.\"%1\" (%2) SELECT %2 FROM imported.\"%1\"")
                               .arg(QLatin1String(table), list));
        }
        if (!afterImport.isEmpty())
            execOnFile(db, afterImport);
        execOnFile(db, QStringLiteral("COMMIT"));
        execOnFile(db, QStringLiteral("DETACH DATABASE imported"));
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

} // namespace vd::test
