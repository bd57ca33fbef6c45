#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace vd {

class GardenDatabase;

// An upgrade that could not bring the file to the current schema. The file keeps its stored
// version (and, where a backup could be made, its contents), so the next open tries again.
class SchemaUpgradeError : public std::runtime_error {
public:
    explicit SchemaUpgradeError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Switches foreign-key enforcement off for a table rebuild and back to what it was on every path.
// The pragma is a no-op inside a transaction, so the guard refuses to start inside one: a rebuild
// whose DROP ran with enforcement on would cascade into every referencing table.
class ForeignKeysOff {
public:
    explicit ForeignKeysOff(GardenDatabase& db);
    ~ForeignKeysOff();
    ForeignKeysOff(const ForeignKeysOff&) = delete;
    ForeignKeysOff& operator=(const ForeignKeysOff&) = delete;

private:
    GardenDatabase& m_db;
    bool m_wasOn = false;
};

// Brings a file to the current schema when its connection is first opened: creates a new file,
// upgrades an older one, and runs the repairs due on every open. The current version is stored
// only after all of it has run, so a failed open repeats the work next time.
class SchemaMigrator {
public:
    static void onOpen(GardenDatabase& db);
    static int storedVersion(GardenDatabase& db);
    // Runs SQLite's quick check on files up to kIntegrityCheckMaxBytes (about a second's work);
    // throws DamagedFileError on damage.
    static void checkIntegrity(GardenDatabase& db);
    static constexpr qint64 kIntegrityCheckMaxBytes = 256LL * 1024 * 1024;
    static constexpr int kIntegrityCheckLimit = 5; // problems named
    // The open of a current file with its check running beside it (IntegrityGate): false, having
    // done nothing but read the version, when the file is checked before anything else instead.
    static bool openWithCheckBeside(GardenDatabase& db);

    // A new file: every table in declaration order, the device-identity row, the default feed bucket.
    static void createAll(GardenDatabase& db);
    // An older (or newer) file: the schema history from `fromVersion`, then the backfills.
    static void upgrade(GardenDatabase& db, int fromVersion);
    // Every open: missing columns older files may lack, invalid finance domains, the indexes.
    static void beforeOpen(GardenDatabase& db);

    // Runs one upgrade or backfill step; anything it throws goes to the crash log as
    // "migration <label>" and the caller goes on. Never throws.
    static void tolerantStep(const QString& label, const std::function<void()>& action);
    // The same in one transaction: a step that fails leaves nothing of itself behind, and a step of
    // many rows pays for one commit.
    static void tolerantStep(GardenDatabase& db, const QString& label, const std::function<void()>& action);
    // Told the label of every step before it runs (tests stop an upgrade part-way with it).
    static void setStepObserver(std::function<void(const QString& label)> observer);

    static void ensureColumn(GardenDatabase& db, const QString& table, const QString& column,
                             const QString& alterSql);
    static void clearInvalidDomainValues(GardenDatabase& db, const QString& table, const QString& column);
    // Moves plantings and crops off the retired "nativePerennial" category, in one transaction.
    // Ignores its own failures.
    static void retireNativePerennialCategory(GardenDatabase& db);

    // Hive equipment JSON built from a legacy winter configuration ({"deep": 2, "medium": "1"}), or none.
    static std::optional<QString> equipmentJsonFromLegacyWinterConfig(const std::optional<QString>& config);

    // ---- Schema operations from the table declarations ----
    // CREATE TABLE IF NOT EXISTS with every declared column, key and constraint.
    static void createTable(GardenDatabase& db, const QString& table);
    // ALTER TABLE ... ADD COLUMN with the declared type, nullability, default and reference.
    // Fails when the column exists or the table does not.
    static void addColumn(GardenDatabase& db, const QString& table, const QString& column);
    // Rebuilds a table to its current declaration in one transaction, with foreign-key enforcement
    // off for its duration. A column named in `expressions` takes that SQL expression over the old
    // row; any other declared column is copied by name when the old table has it and otherwise
    // takes its declared default.
    static void rebuildTable(GardenDatabase& db, const QString& table,
                             const QHash<QString, QString>& expressions);

    // Column names of a table in the file; empty when the table does not exist. `table` must be a
    // name of our own schema, never outside input.
    static QStringList fileColumns(GardenDatabase& db, const QString& table);
    // Declared tables and columns the file lacks: "table" for a missing table, "table.column" otherwise.
    static QStringList missingDeclaredColumns(GardenDatabase& db);
    // "<file>.pre-upgrade-<version>.bak" beside the database file.
    static QString backupPathFor(const QString& databasePath, int version);
    // "<file>.upgrading": holds the version an upgrade started from while it runs. Found at the next
    // open, it tells that the upgrade stopped part-way and that the kept copy is the file before it.
    static QString upgradeMarkerPathFor(const QString& databasePath);

    // The plain indexes the before-open hook makes, each "CREATE INDEX IF NOT EXISTS <name> ON <table>
    // (...)".
    static QStringList openTimeIndexStatements();

    static void insertDeviceIdentityRow(GardenDatabase& db);
    static void insertDefaultBucket(GardenDatabase& db);

    static constexpr const char* kDefaultBucketId = "b00b00b0-0000-4000-8000-bucket0000seed";
};

} // namespace vd
