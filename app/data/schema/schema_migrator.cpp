#include "data/schema/schema_migrator.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/db/integrity_gate.h"
#include "data/enums.h"
#include "data/helpers/crash_log.h"
#include "data/schema/schema_history.h"
#include "data/schema/upgrade_backfills.h"
#include "data/schema/upgrade_data_steps.h"
#include "data/table/table_base.h"
#include "platform/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QUuid>
#include <sqlite3.h>

namespace vd {

namespace {

struct EnsuredColumn {
    const char* table;
    const char* column;
    const char* alterSql;
};

constexpr EnsuredColumn kEnsuredColumns[] = {
    {"user_profile", "kind", "ALTER TABLE user_profile ADD COLUMN kind TEXT NOT NULL DEFAULT 'garden';"},
    {"user_profile", "extreme_min_temp_c", "ALTER TABLE user_profile ADD COLUMN extreme_min_temp_c REAL;"},
    {"reminders", "property_id", "ALTER TABLE reminders ADD COLUMN property_id TEXT;"},
    {"finance_entries", "property_id", "ALTER TABLE finance_entries ADD COLUMN property_id TEXT;"},
    {"compost_bins", "property_id", "ALTER TABLE compost_bins ADD COLUMN property_id TEXT;"},
};

constexpr const char* kIndexStatements[] = {
    "CREATE INDEX IF NOT EXISTS idx_weather_samples_sampled_at ON weather_samples (sampled_at)",
    // A year's temperatures and rain by time off the index alone (the season in review's weather).
    "CREATE INDEX IF NOT EXISTS idx_weather_samples_sampled_at_readings ON weather_samples (sampled_at, "
    "temp_f, precip_today_in)",
    // The newest sample of one source (the station gap check) without walking newer samples of others.
    "CREATE INDEX IF NOT EXISTS idx_weather_samples_source_sampled_at ON weather_samples (source, "
    "sampled_at)",
    "CREATE INDEX IF NOT EXISTS idx_forecasts_valid_for_date ON forecasts (valid_for_date)",
    "CREATE INDEX IF NOT EXISTS idx_reminders_status ON reminders (status)",
    "CREATE INDEX IF NOT EXISTS idx_reminders_scheduled_for ON reminders (scheduled_for)",
    // The open list in its order: its first rows and its counts without reading the finished ones.
    "CREATE INDEX IF NOT EXISTS idx_reminders_open_due ON reminders (scheduled_for) "
    "WHERE status IN ('pending', 'fired', 'snoozed')",
    // The open reminders by due time with what their counts by place and the calendar's markers
    // read, so neither reads a reminder's row.
    "CREATE INDEX IF NOT EXISTS idx_reminders_open_due_place_kind ON reminders (scheduled_for, property_id, "
    "target_type, notes) WHERE status IN ('pending', 'fired', 'snoozed')",
    // The Done list: the most recently finished without sorting every finished reminder.
    "CREATE INDEX IF NOT EXISTS idx_reminders_finished ON reminders (completed_at) "
    "WHERE status IN ('completed', 'dismissed')",
    "CREATE INDEX IF NOT EXISTS idx_egg_logs_flock_id ON egg_logs (flock_id)",
    "CREATE INDEX IF NOT EXISTS idx_egg_logs_logged_for_date ON egg_logs (logged_for_date)",
    // The dashboard's egg totals from the index alone.
    "CREATE INDEX IF NOT EXISTS idx_egg_logs_day_flock_count ON egg_logs (logged_for_date, flock_id, count)",
    // A flock's first log and the eggs of its days (not found by hens) without reading its other days.
    "CREATE INDEX IF NOT EXISTS idx_egg_logs_flock_day_count ON egg_logs (flock_id, logged_for_date, "
    "is_stash_find, count)",
    // The egg report's days, kinds and sizes in one pass over the index instead of every log.
    "CREATE INDEX IF NOT EXISTS idx_egg_logs_report_days ON egg_logs (logged_for_date, poultry_kind, "
    "is_stash_find, size, flock_id, count, bird_id)",
    // Whether a hen logged eggs of her own in a span, and each hen's eggs of a year, without
    // reading the span's other logs or sorting the year's.
    "CREATE INDEX IF NOT EXISTS idx_egg_logs_bird_day ON egg_logs (bird_id, logged_for_date, is_stash_find, "
    "count, flock_id)",
    "CREATE INDEX IF NOT EXISTS idx_bird_events_bird_id ON bird_events (bird_id)",
    "CREATE INDEX IF NOT EXISTS idx_flock_events_flock_id ON flock_events (flock_id)",
    // Each flock's newest feedings and waterings, and each animal's newest feed change, without
    // walking their other events.
    "CREATE INDEX IF NOT EXISTS idx_flock_events_flock_type_occurred_at ON flock_events (flock_id, "
    "event_type, "
    "occurred_at)",
    "CREATE INDEX IF NOT EXISTS idx_bird_events_bird_type_occurred_at ON bird_events (bird_id, event_type, "
    "occurred_at)",
    // The few hens that marked when they started or stopped laying, without a look into every bird.
    "CREATE INDEX IF NOT EXISTS idx_bird_events_type_bird_occurred_at ON bird_events (event_type, bird_id, "
    "occurred_at)",
    // The egg report's events of a few kinds since a day, with their birds, without walking each
    // kind's older events.
    "CREATE INDEX IF NOT EXISTS idx_bird_events_type_occurred_at_bird ON bird_events (event_type, "
    "occurred_at, bird_id)",
    "CREATE INDEX IF NOT EXISTS idx_hive_events_hive_id ON hive_events (hive_id)",
    "CREATE INDEX IF NOT EXISTS idx_hive_inspections_hive_id ON hive_inspections (hive_id)",
    // The dashboard's newest inspections and events and each hive's newest mite reading: by hive,
    // newest first, without walking every row of a hive (years of weekly records on a large apiary).
    "CREATE INDEX IF NOT EXISTS idx_hive_inspections_hive_inspected_at ON hive_inspections (hive_id, "
    "inspected_at)",
    "CREATE INDEX IF NOT EXISTS idx_hive_events_hive_occurred_at ON hive_events (hive_id, occurred_at)",
    // Each hive's newest counted mites, without walking its feedings and other events.
    "CREATE INDEX IF NOT EXISTS idx_hive_events_hive_type_occurred_at ON hive_events (hive_id, event_type, "
    "occurred_at)",
    // Each hive's newest mite count (the dashboard's high-mite hives): one look a hive, past the
    // inspections without a count and the events of other kinds.
    "CREATE INDEX IF NOT EXISTS idx_hive_inspections_hive_counted ON hive_inspections (hive_id, "
    "inspected_at) "
    "WHERE varroa_count IS NOT NULL",
    // The varroa report's every count, by hive and time, from the index alone.
    "CREATE INDEX IF NOT EXISTS idx_hive_inspections_hive_counts ON hive_inspections (hive_id, "
    "inspected_at, varroa_count) WHERE varroa_count IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS idx_hive_events_hive_mite_counts ON hive_events (hive_id, occurred_at) "
    "WHERE event_type = 'miteCount' AND value IS NOT NULL",
    // Every event of one kind with its hive and time, off the index alone (the apiary report's
    // manual treatments), without walking the feedings and the rest.
    "CREATE INDEX IF NOT EXISTS idx_hive_events_type_hive_occurred_at ON hive_events (event_type, hive_id, "
    "occurred_at)",
    "CREATE INDEX IF NOT EXISTS idx_hive_location_periods_hive_id ON hive_location_periods (hive_id)",
    // The hive list's current queens of a window of hives, and a hive page's queens, by hive.
    "CREATE INDEX IF NOT EXISTS idx_queens_hive_id ON queens (hive_id)",
    // The queens that ended by swarming from a time on (the apiary report's swarms of its season and
    // year), without walking every queen.
    "CREATE INDEX IF NOT EXISTS idx_queens_swarmed_end_date ON queens (end_date) WHERE end_reason = "
    "'swarmed'",
    // The Hives tab's apiary-level harvests, newest first, without walking every hive's harvests.
    // The newest harvests, inspections and hive events of any hive, newest first, without sorting
    // every one (the dashboard's recent records).
    "CREATE INDEX IF NOT EXISTS idx_honey_harvests_harvested_at ON honey_harvests (harvested_at)",
    "CREATE INDEX IF NOT EXISTS idx_hive_inspections_inspected_at ON hive_inspections (inspected_at)",
    "CREATE INDEX IF NOT EXISTS idx_hive_events_occurred_at ON hive_events (occurred_at)",
    "CREATE INDEX IF NOT EXISTS idx_honey_harvests_hive_harvested_at ON honey_harvests (hive_id, "
    "harvested_at)",
    // The honey report's totals of every year, oldest first, from the index alone. Partial on a
    // column that is never NULL, so only a read that names it is planned through this index: ties
    // of time come here by hive, not in the stored order the other time reads rely on.
    "CREATE INDEX IF NOT EXISTS idx_honey_harvests_amounts ON honey_harvests (harvested_at, hive_id, weight, "
    "unit, moisture_pct, id) WHERE unit IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS idx_livestock_events_livestock_id ON livestock_events (livestock_id)",
    // A kind of event since a day (the month's milk, the year's shearing) without the herd's others.
    "CREATE INDEX IF NOT EXISTS idx_livestock_events_type_occurred_at ON livestock_events (event_type, "
    "occurred_at)",
    "CREATE INDEX IF NOT EXISTS idx_livestock_events_livestock_type_occurred_at ON livestock_events "
    "(livestock_id, event_type, occurred_at)",
    // The livestock report's year of every kind of event, in time order without a sort.
    "CREATE INDEX IF NOT EXISTS idx_livestock_events_occurred_at ON livestock_events (occurred_at)",
    "CREATE INDEX IF NOT EXISTS idx_watering_events_planting_id ON watering_events (planting_id)",
    "CREATE INDEX IF NOT EXISTS idx_irrigation_logs_zone_id ON irrigation_logs (zone_id)",
    "CREATE INDEX IF NOT EXISTS idx_compost_events_bin_id ON compost_events (bin_id)",
    // Each bin's latest turn, watering and temperature check without walking its other events.
    "CREATE INDEX IF NOT EXISTS idx_compost_events_bin_type_occurred_at ON compost_events (bin_id, type, "
    "occurred_at)",
    "CREATE INDEX IF NOT EXISTS idx_fertigation_events_setup_id ON fertigation_events (setup_id)",
    "CREATE INDEX IF NOT EXISTS idx_journal_photos_entry_id ON journal_photos (entry_id)",
    // A year's journal entries (the season in review's journal and counts) without the other years'.
    "CREATE INDEX IF NOT EXISTS idx_journal_entries_entry_date ON journal_entries (entry_date)",
    // The same with each entry's link, the season in review's most noted read off the index alone.
    "CREATE INDEX IF NOT EXISTS idx_journal_entries_entry_date_linked ON journal_entries (entry_date, "
    "linked_entity_id, linked_entity_type)",
    "CREATE INDEX IF NOT EXISTS idx_plant_diseases_planting_id ON plant_diseases (planting_id)",
    "CREATE INDEX IF NOT EXISTS idx_plantings_variety_id ON plantings (variety_id)",
    // The start's look for repeated saves walks each variety's plantings by start day, unsorted.
    "CREATE INDEX IF NOT EXISTS idx_plantings_variety_started ON plantings (variety_id, started_date)",
    // The dashboard's planting counts from the index alone.
    "CREATE INDEX IF NOT EXISTS idx_plantings_variety_status_rating ON plantings (variety_id, status, "
    "performance_rating, property_id)",
    // The plantings by every column their tally counts them by: its fill walks it in order, and a
    // key's first planting is found again when it goes.
    "CREATE INDEX IF NOT EXISTS idx_plantings_tally ON plantings (variety_id, status, performance_rating, "
    "native_establishment, is_native, property_id)",
    // The plantings that died or were removed for a reason, by start: the causes of death without
    // the archived plantings that give none.
    "CREATE INDEX IF NOT EXISTS idx_plantings_deaths ON plantings (started_date, property_id) "
    "WHERE status = 'archived' AND archived_reason IS NOT NULL",
    // The started years of the plant list's filter, a year at a time, without reading every planting.
    "CREATE INDEX IF NOT EXISTS idx_plantings_status_started ON plantings (status, started_date, "
    "property_id)",
    // The plantings with a watering schedule but no weekly anchor yet, which the start looks for: few
    // or none, so the look reads them alone instead of every planting.
    "CREATE INDEX IF NOT EXISTS idx_plantings_irrigation_unanchored ON plantings (irrigation_type) "
    "WHERE irrigation_calibration_minutes IS NULL AND irrigation_type IS NOT NULL",
    // The crop report's year: its plantings counted and grouped, and its lists in start order, from
    // the index alone.
    "CREATE INDEX IF NOT EXISTS idx_plantings_report_year ON plantings (started_date, id, status, "
    "archived_at, "
    "archived_reason, performance_rating, variety_id, property_id)",
    // The reports' plantings of a year that were started before it: the open ones by start, and
    // those archived in or after it by archive time, without walking the earlier years' others.
    "CREATE INDEX IF NOT EXISTS idx_plantings_open_started ON plantings (started_date, id, status, "
    "archived_at, "
    "archived_reason, performance_rating, variety_id, property_id) WHERE status <> 'archived' OR archived_at "
    "IS "
    "NULL",
    // The open plantings of one rating, oldest first: a report's oldest of a rating without walking
    // every open planting when few hold it.
    "CREATE INDEX IF NOT EXISTS idx_plantings_open_rating_started ON plantings (performance_rating, "
    "started_date, id, status, variety_id, property_id) WHERE status <> 'archived' OR archived_at IS NULL",
    // A planting's start, archive, rating, variety and place by its id, off the index alone: the
    // crop report's plantings rated for a year, without reading each whole row.
    "CREATE INDEX IF NOT EXISTS idx_plantings_id_rated ON plantings (id, started_date, status, archived_at, "
    "performance_rating, variety_id, property_id)",
    // The active plantings in stored order, as the reminders' run reads them, with no sort.
    "CREATE INDEX IF NOT EXISTS idx_plantings_active ON plantings (status) WHERE status = 'active'",
    "CREATE INDEX IF NOT EXISTS idx_plantings_status_archived_at ON plantings (status, archived_at, "
    "started_date, id, archived_reason, performance_rating, variety_id, property_id)",
    "CREATE INDEX IF NOT EXISTS idx_varieties_crop_id ON varieties (crop_id)",
    // A year's treatments, of every target or of one kind (the season in review's counts), counted
    // off the index instead of reading every year's.
    "CREATE INDEX IF NOT EXISTS idx_treatments_applied_at_target ON treatments (applied_at, target_type)",
    // The hives' treatments of a few types with their hive and time, off the index alone (the
    // apiary report's varroa treatments), without every other treatment.
    "CREATE INDEX IF NOT EXISTS idx_treatments_target_type_type ON treatments (target_type, "
    "treatment_type_id, target_id, applied_at)",
    // A year's ratings of one kind (the season in review's best rated) without every year's.
    "CREATE INDEX IF NOT EXISTS idx_planting_year_ratings_year_rating ON planting_year_ratings (year, "
    "rating, planting_id)",
    "CREATE INDEX IF NOT EXISTS idx_planting_zones_zone_id ON planting_zones (zone_id)",
    // A year or a month of the ledger without reading every entry of every year, and the
    // ledger's windows in its order (newest first, then newest created, then id) with no sort;
    // a period's sums from the index alone.
    // The archived hives a window at a time in their list's order, newest archive first.
    "CREATE INDEX IF NOT EXISTS idx_hives_archived_order ON hives (updated_at DESC, name, id) WHERE status = "
    "'archived'",
    // The active hives by name (the apiary's first one, its place) with no sort of every hive.
    "CREATE INDEX IF NOT EXISTS idx_hives_status_name ON hives (status, name)",
    // The ledger report's figures (categories and domains too) from the index alone.
    "CREATE INDEX IF NOT EXISTS idx_finance_entries_ledger_report ON finance_entries (occurred_at, "
    "created_at, id, currency_code, property_id, entry_type, category, domain_tag, amount)",
    // The ledger's entries of a farm domain in its order, without the many of none.
    "CREATE INDEX IF NOT EXISTS idx_finance_entries_domain_order ON finance_entries (domain_tag, "
    "occurred_at, "
    "created_at, id) WHERE domain_tag IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS idx_deleted_rows_entity_row ON deleted_rows (entity_table, row_id)",
    // A flock's hens alike in what the laying rate reads, grouped from the index in its order.
    "CREATE INDEX IF NOT EXISTS idx_birds_flock_laying ON birds (flock_id, sex, poultry_kind, hatched_date, "
    "acquired_date, archived_at, group_size, id)",
    // The birds processed since a day with their dressed weight, without the flocks' living birds.
    "CREATE INDEX IF NOT EXISTS idx_birds_processed ON birds (processed_date) WHERE dressed_weight_lb IS "
    "NOT NULL",
    // The birds of a flock counted by status, their group sizes from the index.
    "CREATE INDEX IF NOT EXISTS idx_birds_flock_status_size ON birds (flock_id, status, group_size)",
    // The flock's and the herd's lists a window at a time, in their orders.
    "CREATE INDEX IF NOT EXISTS idx_birds_flock_status_name ON birds (flock_id, status, name, acquired_date)",
    "CREATE INDEX IF NOT EXISTS idx_birds_flock_status_archived_at ON birds (flock_id, status, archived_at "
    "DESC)",
    "CREATE INDEX IF NOT EXISTS idx_livestock_status_acquired ON livestock (status, acquired_date)",
    "CREATE INDEX IF NOT EXISTS idx_livestock_status_kind_acquired ON livestock (status, kind, "
    "acquired_date)",
    "CREATE INDEX IF NOT EXISTS idx_livestock_status_archived_at ON livestock (status, archived_at)",
    "CREATE INDEX IF NOT EXISTS idx_livestock_status_kind_archived_at ON livestock (status, kind, "
    "archived_at)",
    // One target's feedings by date (the season's sum, a planting's newest feed, its history)
    // without walking every feeding of a large garden.
    "CREATE INDEX IF NOT EXISTS idx_fertilizer_applications_target_applied_at ON fertilizer_applications "
    "(target_type, target_id, applied_at)",
    // A year's feedings of every planting (the crop report's nitrogen by month) without the other years'.
    "CREATE INDEX IF NOT EXISTS idx_fertilizer_applications_type_applied_at ON fertilizer_applications "
    "(target_type, applied_at, target_id, lb_n)",
};

const TableDeclaration& declarationOf(const QString& table) {
    const auto* decl = GardenDatabase::declarationNamed(table);
    if (!decl)
        throw SqliteError(SQLITE_ERROR, QStringLiteral("no declared table named %1").arg(table));
    return *decl;
}

QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

std::int64_t foreignKeyEnforcement(GardenDatabase& db) {
    const auto row = db.selectFirst(QStringLiteral("PRAGMA foreign_keys"));
    return row ? row->integer(QStringLiteral("foreign_keys")) : 0;
}

// Copies every page of one open database into another (SQLite's online backup).
void copyPages(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        throw SqliteError(sqlite3_errcode(to), QString::fromUtf8(sqlite3_errmsg(to)));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        throw SqliteError(stepped, QString::fromUtf8(sqlite3_errstr(stepped)));
    if (finished != SQLITE_OK)
        throw SqliteError(finished, QString::fromUtf8(sqlite3_errmsg(to)));
}

// A plain SQLite handle on a file, closed on every path.
class OtherFile {
public:
    OtherFile(const QString& path, int flags) {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString message =
                m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("cannot open");
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            throw SqliteError(rc, message);
        }
    }
    ~OtherFile() { sqlite3_close_v2(m_db); }
    OtherFile(const OtherFile&) = delete;
    OtherFile& operator=(const OtherFile&) = delete;
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

QString errorText(std::exception_ptr error);

// Writes the file as it is now beside it, replacing an older copy of the same name only once the
// new one is complete. Returns the copy's path, or nothing (and why in `error`) when it could not
// be made.
std::optional<QString> writeBackup(GardenDatabase& db, int version, QString& error) {
    const QString target = SchemaMigrator::backupPathFor(db.path(), version);
    const QString partial = target + QStringLiteral(".partial");
    try {
        QFile::remove(partial);
        {
            OtherFile copy(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            copyPages(db.connection()->handle(), copy.handle());
        }
        // The copy holds everything the file does: no one may read it who cannot read the file.
        QFile::setPermissions(partial, QFile::permissions(db.path()));
        QFile::remove(target);
        if (!QFile::rename(partial, target))
            throw SqliteError(SQLITE_CANTOPEN, QStringLiteral("cannot write %1").arg(target));
        return target;
    } catch (...) {
        QFile::remove(partial);
        error = errorText(std::current_exception());
        CrashLog::instance().log(QStringLiteral("migration backup"), error);
        return std::nullopt;
    }
}

// A kept copy that opens, holds `version` and passes SQLite's quick check.
bool isIntactCopy(const QString& backupPath, int version) {
    if (!QFile::exists(backupPath))
        return false;
    try {
        OtherFile copy(backupPath, SQLITE_OPEN_READONLY);
        const auto firstInteger = [&](const char* sql, std::int64_t& out) {
            sqlite3_stmt* stmt = nullptr;
            bool ok = sqlite3_prepare_v2(copy.handle(), sql, -1, &stmt, nullptr) == SQLITE_OK &&
                      sqlite3_step(stmt) == SQLITE_ROW;
            if (ok)
                out = sqlite3_column_int64(stmt, 0);
            sqlite3_finalize(stmt);
            return ok;
        };
        std::int64_t stored = -1;
        if (!firstInteger("PRAGMA user_version", stored) || stored != version)
            return false;
        sqlite3_stmt* check = nullptr;
        bool healthy =
            sqlite3_prepare_v2(copy.handle(), "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW &&
            qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
        sqlite3_finalize(check);
        return healthy;
    } catch (...) {
        return false;
    }
}

std::optional<int> interruptedUpgradeFrom(const QString& databasePath) {
    QFile marker(SchemaMigrator::upgradeMarkerPathFor(databasePath));
    if (!marker.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const int version = QString::fromLatin1(marker.readAll()).trimmed().toInt(&ok);
    return ok ? std::optional<int>(version) : std::nullopt;
}

// Whether the marker was written; without it an interrupted upgrade would look like a fresh one,
// and its half-upgraded file would become the kept copy.
bool markUpgradeStarted(const QString& databasePath, int version, QString& error) {
    QSaveFile marker(SchemaMigrator::upgradeMarkerPathFor(databasePath));
    if (marker.open(QIODevice::WriteOnly) && marker.write(QByteArray::number(version)) >= 0 &&
        marker.commit())
        return true;
    error = marker.errorString();
    CrashLog::instance().log(QStringLiteral("migration marker"), error);
    return false;
}

void markUpgradeEnded(const QString& databasePath) {
    QFile::remove(SchemaMigrator::upgradeMarkerPathFor(databasePath));
}

std::function<void(const QString&)>& stepObserver() {
    static std::function<void(const QString&)> observer;
    return observer;
}

bool restoreBackup(GardenDatabase& db, const QString& backupPath) {
    try {
        OtherFile copy(backupPath, SQLITE_OPEN_READONLY);
        copyPages(copy.handle(), db.connection()->handle());
        return true;
    } catch (...) {
        CrashLog::instance().log(QStringLiteral("migration restore"), std::current_exception());
        return false;
    }
}

QString errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const SchemaUpgradeError& e) {
        return e.message();
    } catch (const SqliteError& e) {
        return e.message();
    } catch (const InvalidDataException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void retireNativePerennialStatements(GardenDatabase& db) {
    try {
        db.execute(QStringLiteral("UPDATE plantings SET is_native = 1, updated_at = strftime('%s','now') "
                                  "WHERE is_native IS NULL AND "
                                  "variety_id IN (  SELECT v.id FROM varieties v   JOIN crops c ON v.crop_id "
                                  "= c.id   WHERE c.category = "
                                  "'nativePerennial')"));
    } catch (const std::exception&) {
    }
    try {
        db.execute(QStringLiteral("UPDATE crops SET category = 'grass', is_perennial = 1 WHERE category = "
                                  "'nativePerennial' AND name IN "
                                  "('Little bluestem','Switchgrass','Big bluestem','Prairie "
                                  "dropseed','Indiangrass','Sideoats grama',"
                                  "'Northern sea oats')"));
        db.execute(QStringLiteral(
            "UPDATE crops SET category = 'shrub', is_perennial = 1 WHERE category = 'nativePerennial' AND "
            "name IN "
            "('New Jersey tea','Buttonbush','Spicebush','Wild hydrangea','American beautyberry')"));
        db.execute(QStringLiteral(
            "UPDATE crops SET category = 'flower', is_perennial = 1 WHERE category = 'nativePerennial'"));
    } catch (const std::exception&) {
    }
}

} // namespace

ForeignKeysOff::ForeignKeysOff(GardenDatabase& db)
    : m_db(db) {
    if (db.connection()->transactionDepth() > 0)
        throw SqliteError(SQLITE_MISUSE, QStringLiteral("a table rebuild cannot run inside a transaction"));
    m_wasOn = foreignKeyEnforcement(db) != 0;
    if (m_wasOn) {
        m_db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        if (foreignKeyEnforcement(db) != 0)
            throw SqliteError(SQLITE_ERROR,
                              QStringLiteral("foreign-key enforcement could not be switched off"));
    }
}

ForeignKeysOff::~ForeignKeysOff() {
    if (!m_wasOn)
        return;
    try {
        m_db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    } catch (...) {
    }
}

namespace {
bool wantsIntegrityCheck(const QString& path) {
    const QFileInfo file(path);
    // A new file has nothing to check; a very large one would hold the start for too long.
    return file.exists() && file.size() > 0 && file.size() <= SchemaMigrator::kIntegrityCheckMaxBytes;
}
} // namespace

bool SchemaMigrator::openWithCheckBeside(GardenDatabase& db) {
    if (!wantsIntegrityCheck(db.path()))
        return false;
    int version = 0;
    try {
        version = storedVersion(db);
    } catch (...) {
        checkIntegrity(db); // damage, when it is the cause
        throw;
    }
    // Upgrades and files of a newer build keep the check before anything else.
    if (version != GardenDatabase::kSchemaVersion ||
        !IntegrityGate::start(db.connection()->handle(), db.path(), kIntegrityCheckLimit))
        return false;
    try {
        markUpgradeEnded(db.path()); // left behind when the process ended right after the stamp
        beforeOpen(db);
    } catch (...) {
        IntegrityGate::await(db.connection()->handle()); // damage, when it is the cause
        throw;
    }
    return true;
}

void SchemaMigrator::checkIntegrity(GardenDatabase& db) {
    if (!wantsIntegrityCheck(db.path()))
        return;
    std::vector<ResultRow> rows;
    try {
        rows = db.select(QStringLiteral("PRAGMA quick_check(%1)").arg(kIntegrityCheckLimit));
    } catch (const SqliteError& e) {
        // Locked files report themselves when they are read; everything else here is damage.
        const int primary = e.code() & 0xff;
        if (primary == 5 || primary == 6)
            throw;
        throw DamagedFileError(db.path(), e.message());
    }
    QStringList problems;
    for (const auto& row : rows)
        if (const QString line = row.text(QStringLiteral("quick_check")); line != QLatin1String("ok"))
            problems << line;
    if (!problems.isEmpty())
        throw DamagedFileError(db.path(), problems.join(QStringLiteral("; ")));
}

int SchemaMigrator::storedVersion(GardenDatabase& db) {
    const auto row = db.selectFirst(QStringLiteral("PRAGMA user_version"));
    return row ? static_cast<int>(row->integer(QStringLiteral("user_version"))) : 0;
}

void SchemaMigrator::insertDeviceIdentityRow(GardenDatabase& db) {
    db.execute(QStringLiteral("INSERT OR IGNORE INTO sync_state (id, device_id) VALUES ('singleton', ?);"),
               {QUuid::createUuid().toString(QUuid::WithoutBraces)});
}

void SchemaMigrator::insertDefaultBucket(GardenDatabase& db) {
    db.execute(
        QStringLiteral(
            "INSERT OR IGNORE INTO buckets (id, name, height_in, calibration_points_json, created_at, "
            "updated_at) "
            "VALUES ('%1', '5-gallon pail', 14.0625, "
            "'[{\"h\":2.625,\"v\":1.0},{\"h\":5.0,\"v\":2.0},{\"h\":7.25,\"v\":3.0},{\"h\":9.4375,\"v\":4.0},"
            "{\"h\":11.625,\"v\":5.0}]', ?, ?)")
            .arg(QLatin1String(kDefaultBucketId)),
        // The program's clock, not SQLite's: two files made in the same instant seed the same row.
        {Clock::now().toSecsSinceEpoch(), Clock::now().toSecsSinceEpoch()});
}

void SchemaMigrator::createAll(GardenDatabase& db) {
    db.transaction([&] {
        for (const auto* decl : GardenDatabase::allDeclarations())
            db.execute(decl->createTableSql());
    });
    // The two seed rows are best effort: a file without them still opens.
    try {
        insertDeviceIdentityRow(db);
    } catch (const std::exception&) {
    }
    try {
        insertDefaultBucket(db);
    } catch (const std::exception&) {
    }
}

void SchemaMigrator::setStepObserver(std::function<void(const QString& label)> observer) {
    stepObserver() = std::move(observer);
}

void SchemaMigrator::tolerantStep(const QString& label, const std::function<void()>& action) {
    if (const auto& observe = stepObserver())
        observe(label);
    try {
        action();
    } catch (...) {
        CrashLog::instance().log(QStringLiteral("migration ") + label, std::current_exception());
    }
}

void SchemaMigrator::tolerantStep(GardenDatabase& db, const QString& label,
                                  const std::function<void()>& action) {
    tolerantStep(label, [&] { db.transaction(action); });
}

void SchemaMigrator::createTable(GardenDatabase& db, const QString& table) {
    db.execute(declarationOf(table).createTableSql());
}

void SchemaMigrator::addColumn(GardenDatabase& db, const QString& table, const QString& column) {
    const auto* info = declarationOf(table).column(column);
    if (!info)
        throw SqliteError(SQLITE_ERROR, QStringLiteral("no declared column %1.%2").arg(table, column));
    db.execute(QStringLiteral("ALTER TABLE ") + quoted(table) + QStringLiteral(" ADD COLUMN ") +
               info->definitionSql() + u';');
}

void SchemaMigrator::rebuildTable(GardenDatabase& db, const QString& table,
                                  const QHash<QString, QString>& expressions) {
    const TableDeclaration& decl = declarationOf(table);
    const QStringList oldColumns = fileColumns(db, table);
    if (oldColumns.isEmpty())
        throw SqliteError(SQLITE_ERROR, QStringLiteral("no such table: %1").arg(table));
    const QString scratch = table + QStringLiteral("__rebuild");
    QString createSql = decl.createTableSql();
    createSql.replace(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(table),
                      QStringLiteral("CREATE TABLE ") + quoted(scratch));
    QStringList targets, sources;
    for (const auto& c : decl.columns) {
        const QString name = QString::fromLatin1(c.sqlName);
        if (expressions.contains(name)) {
            targets << quoted(name);
            sources << expressions.value(name);
        } else if (oldColumns.contains(name)) {
            targets << quoted(name);
            sources << quoted(name);
        }
    }
    ForeignKeysOff guard(db);
    db.transaction([&] {
        db.execute(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(scratch));
        db.execute(createSql);
        db.execute(QStringLiteral("INSERT INTO ") + quoted(scratch) + QStringLiteral(" (") +
                   targets.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                   sources.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + quoted(table));
        db.execute(QStringLiteral("DROP TABLE ") + quoted(table));
        db.execute(QStringLiteral("ALTER TABLE ") + quoted(scratch) + QStringLiteral(" RENAME TO ") +
                   quoted(table));
    });
}

QStringList SchemaMigrator::openTimeIndexStatements() {
    QStringList out;
    for (const char* statement : kIndexStatements)
        out << QString::fromLatin1(statement);
    return out;
}

QStringList SchemaMigrator::fileColumns(GardenDatabase& db, const QString& table) {
    QStringList names;
    // Table names here come from our own constant lists, never from outside input.
    for (const auto& row : db.select(QStringLiteral("PRAGMA table_info('%1');").arg(table)))
        names << row.text(QStringLiteral("name"));
    return names;
}

QStringList SchemaMigrator::missingDeclaredColumns(GardenDatabase& db) {
    QStringList missing;
    for (const auto* decl : GardenDatabase::allDeclarations()) {
        const QString table = QString::fromLatin1(decl->sqlName);
        const QStringList present = fileColumns(db, table);
        if (present.isEmpty()) {
            missing << table;
            continue;
        }
        for (const auto& c : decl->columns)
            if (!present.contains(QString::fromLatin1(c.sqlName)))
                missing << table + u'.' + QString::fromLatin1(c.sqlName);
    }
    return missing;
}

QString SchemaMigrator::backupPathFor(const QString& databasePath, int version) {
    return databasePath + QStringLiteral(".pre-upgrade-%1.bak").arg(version);
}

QString SchemaMigrator::upgradeMarkerPathFor(const QString& databasePath) {
    return databasePath + QStringLiteral(".upgrading");
}

void SchemaMigrator::ensureColumn(GardenDatabase& db, const QString& table, const QString& column,
                                  const QString& alterSql) {
    const QStringList columns = fileColumns(db, table);
    if (columns.isEmpty() || columns.contains(column))
        return;
    db.execute(alterSql);
}

void SchemaMigrator::clearInvalidDomainValues(GardenDatabase& db, const QString& table,
                                              const QString& column) {
    if (fileColumns(db, table).isEmpty())
        return;
    QSet<QString> valid;
    for (const auto d : enumValues<FinanceDomain>())
        valid.insert(enumName(d));
    const auto rows =
        db.select(QStringLiteral("SELECT DISTINCT %1 AS v FROM %2 WHERE %1 IS NOT NULL;").arg(column, table));
    for (const auto& row : rows) {
        const SqlValue value = row.value(QStringLiteral("v"));
        const auto* text = std::get_if<QString>(&value);
        if (text && valid.contains(*text))
            continue;
        db.execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ?;").arg(table, column), {value},
                   {TableUpdate{table, UpdateKind::update}});
    }
}

void SchemaMigrator::beforeOpen(GardenDatabase& db) {
    for (const auto& c : kEnsuredColumns)
        ensureColumn(db, QString::fromLatin1(c.table), QString::fromLatin1(c.column),
                     QString::fromLatin1(c.alterSql));
    clearInvalidDomainValues(db, QStringLiteral("finance_entries"), QStringLiteral("domain_tag"));
    clearInvalidDomainValues(db, QStringLiteral("expansion_scenarios"), QStringLiteral("domain_hint"));

    QSet<QString> tables;
    for (const auto& row : db.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        tables.insert(row.text(QStringLiteral("name")));
    static const QRegularExpression onTable(QStringLiteral(" ON (\\w+) "));
    for (const char* statement : kIndexStatements) {
        const QString sql = QString::fromLatin1(statement);
        const auto match = onTable.match(sql);
        if (match.hasMatch() && tables.contains(match.captured(1)))
            db.execute(sql);
    }
    // Their columns lead the ledger's report index, which serves every read they served.
    db.execute(QStringLiteral("DROP INDEX IF EXISTS idx_finance_entries_occurred_at"));
    db.execute(QStringLiteral("DROP INDEX IF EXISTS idx_finance_entries_ledger_order"));
    db.execute(QStringLiteral("DROP INDEX IF EXISTS idx_finance_entries_ledger_amounts"));

    if (tables.contains(QStringLiteral("properties"))) {
        try {
            UpgradeBackfills::healOrphanPropertyOwnership(db);
        } catch (...) {
            CrashLog::instance().log(QStringLiteral("healOrphanPropertyOwnership"), std::current_exception());
        }
    }
}

void SchemaMigrator::retireNativePerennialCategory(GardenDatabase& db) {
    db.transaction([&] { retireNativePerennialStatements(db); });
}

void SchemaMigrator::upgrade(GardenDatabase& db, int fromVersion) {
    UpgradeRun run(db, fromVersion);
    runSchemaHistory(run);
    run.stepWithOwnTransaction(QStringLiteral("v141 queens.sourceQueenId reference"),
                               [&] { UpgradeDataSteps::referenceSourceQueens(db); });
    UpgradeBackfills::runAfterUpgrade(db, fromVersion);
}

void SchemaMigrator::onOpen(GardenDatabase& db) {
    // Before anything reads or writes: a damaged file or one from a newer build stays untouched.
    // A start of a current file may read while the check runs beside it; its writes wait for it.
    if (IntegrityGate::deferring() && openWithCheckBeside(db))
        return;
    checkIntegrity(db);
    const int version = storedVersion(db);
    if (version > GardenDatabase::kSchemaVersion)
        throw NewerFileError(db.path(), version);
    if (version == 0) {
        createAll(db);
        beforeOpen(db);
    } else if (version == GardenDatabase::kSchemaVersion) {
        markUpgradeEnded(db.path()); // left behind when the process ended right after the stamp
        beforeOpen(db);
        return;
    } else {
        // The copy lets a failed upgrade put the file back exactly as it was before, so the next
        // open starts the same upgrade from the same place instead of from a half-done one. After
        // an upgrade that stopped part-way (the process ended) the file is half-upgraded: the copy
        // made before it is kept, never replaced by one of this file.
        const QString kept = backupPathFor(db.path(), version);
        QString notSafe;
        const std::optional<QString> backup =
            interruptedUpgradeFrom(db.path()) == version && isIntactCopy(kept, version)
                ? std::optional<QString>(kept)
                : writeBackup(db, version, notSafe);
        // No upgrade without the copy to put the file back from: the file stays as it is.
        if (!backup || !markUpgradeStarted(db.path(), version, notSafe))
            throw SchemaUpgradeError(
                QStringLiteral(
                    "The database needs an upgrade from schema version %1, but no copy of it could "
                    "be kept in %2 first (%3). The file was not changed; free some space or make "
                    "the folder writable and open it again.")
                    .arg(version)
                    .arg(QDir::toNativeSeparators(QFileInfo(db.path()).absolutePath()), notSafe));
        try {
            upgrade(db, version);
            beforeOpen(db);
            const QStringList missing = missingDeclaredColumns(db);
            if (!missing.isEmpty())
                throw SchemaUpgradeError(
                    QStringLiteral("the upgrade left the schema incomplete (missing: %1)")
                        .arg(missing.join(QStringLiteral(", "))));
        } catch (...) {
            const QString cause = errorText(std::current_exception());
            CrashLog::instance().log(QStringLiteral("migration v%1 upgrade").arg(version), cause);
            const bool restored = backup && restoreBackup(db, *backup);
            QString message = QStringLiteral("Upgrading the database from schema version %1 failed: %2. ")
                                  .arg(version)
                                  .arg(cause);
            message +=
                restored
                    ? QStringLiteral("The file was put back as it was; a copy is kept at %1. ").arg(*backup)
                    : QStringLiteral("The file keeps schema version %1. ").arg(version);
            message += QStringLiteral("The upgrade runs again at the next open.");
            if (restored)
                markUpgradeEnded(db.path());
            throw SchemaUpgradeError(message);
        }
        db.execute(QStringLiteral("PRAGMA user_version = %1").arg(GardenDatabase::kSchemaVersion));
        markUpgradeEnded(db.path());
        return;
    }
    db.execute(QStringLiteral("PRAGMA user_version = %1").arg(GardenDatabase::kSchemaVersion));
}

std::optional<QString>
SchemaMigrator::equipmentJsonFromLegacyWinterConfig(const std::optional<QString>& config) {
    if (!config || config->trimmed().isEmpty())
        return std::nullopt;
    const auto parsed = nlohmann::ordered_json::parse(config->toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    auto boxes = nlohmann::ordered_json::array();
    for (const char* size : {"deep", "medium", "shallow"}) {
        long long count = 0;
        const auto it = parsed.find(size);
        if (it != parsed.end() && it->is_number_integer()) {
            count = it->get<long long>();
        } else {
            QString text;
            if (it != parsed.end() && !it->is_null())
                text = it->is_string() ? QString::fromStdString(it->get<std::string>())
                                       : QString::fromStdString(it->dump());
            bool ok = false;
            count = text.toLongLong(&ok);
            if (!ok)
                count = 0;
        }
        count = std::clamp(count, 0LL, 20LL);
        for (long long i = 0; i < count; ++i) {
            nlohmann::ordered_json box;
            box["size"] = size;
            box["frames"] = 10;
            box["role"] = std::string(size) == "deep" ? "brood" : "super_";
            boxes.push_back(box);
        }
    }
    if (boxes.empty())
        return std::nullopt;
    nlohmann::ordered_json equipment;
    equipment["unit"] = "frame";
    equipment["boxes"] = boxes;
    return QString::fromStdString(equipment.dump());
}

} // namespace vd
