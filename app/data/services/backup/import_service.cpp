#include "data/services/backup/import_service.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/crash_log.h"
#include "data/schema/upgrade_backfills.h"
#include "data/services/backup/export_archive_writer.h"
#include "data/services/backup/export_service.h"
#include "data/services/backup/import_archive_reader.h"
#include "data/services/backup/import_exception.h"
#include "data/services/backup/schema_rename_registry.h"
#include "data/services/photos/photo_service.h"
#include "data/table/column_value_check.h"
#include "data/table/table_base.h"
#include "platform/standard_folders.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QUuid>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <sqlite3.h>

namespace vd {

namespace {

std::mutex g_applyHookMutex;
ImportService::ApplyStepHook g_applyHook;
std::atomic<bool> g_applyHookSet{false}; // spares each row the lock when no test listens

void reachedStep(ImportService::ApplyStep step, std::int64_t rows) {
    if (!g_applyHookSet.load(std::memory_order_relaxed))
        return;
    ImportService::ApplyStepHook hook;
    {
        std::lock_guard lock(g_applyHookMutex);
        hook = g_applyHook;
    }
    if (hook)
        hook(step, rows);
}

QString quotedName(const QString& name) {
    return u'"' + name + u'"';
}

// How one archive column lands in its current table.
enum class ColumnFate { stored, unknown, keptLocal };

// One current table to refill and where its rows come from.
struct RestorePlan {
    const TableDeclaration* decl = nullptr;
    const ImportTable* source = nullptr;
    std::vector<ColumnFate> fates;          // per archive column
    std::vector<const ColumnInfo*> columns; // per archive column, when stored
};

const ImportTable* sourceFor(const ImportPayload& payload, const TableDeclaration& decl, bool current) {
    if (current)
        return payload.table(decl.name);
    for (const QString& name : SchemaRenameRegistry::candidateBackupTableNames(decl.name)) {
        if (const ImportTable* table = payload.table(name))
            return table;
    }
    return nullptr;
}

bool isKeysColumn(const TableDeclaration& decl, const QString& column) {
    return decl.name == ExportArchiveWriter::kKeysTable &&
           column == QLatin1String(ExportArchiveWriter::kKeysColumn);
}

std::vector<RestorePlan> restorePlans(GardenDatabase& db, const ImportPayload& payload, bool current) {
    std::vector<RestorePlan> plans;
    for (const TableBase* table : db.allTables()) {
        const TableDeclaration& decl = table->declaration();
        if (ImportService::isKeptTable(decl.name))
            continue;
        const ImportTable* source = sourceFor(payload, decl, current);
        if (!source || source->empty())
            continue;
        RestorePlan plan{&decl, source, {}, {}};
        for (const QString& archiveName : source->columns) {
            const QString name =
                current ? archiveName : SchemaRenameRegistry::remapColumn(decl.name, archiveName);
            const ColumnInfo* info = decl.column(name);
            if (info && isKeysColumn(decl, name))
                plan.fates.push_back(ColumnFate::keptLocal);
            else
                plan.fates.push_back(info ? ColumnFate::stored : ColumnFate::unknown);
            plan.columns.push_back(info);
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

// Why a row cannot be stored as it is, or nothing. `current`: an unknown column fails the row.
std::optional<QString> rowFault(const RestorePlan& plan, const ImportRow& row, bool current) {
    if (row.malformed)
        return QStringLiteral("a value that is not a plain value");
    for (const auto& [index, value] : row.cells) {
        const ColumnFate fate = plan.fates[static_cast<std::size_t>(index)];
        if (fate == ColumnFate::unknown) {
            if (current)
                return QStringLiteral("the column %1, which this version does not have")
                    .arg(plan.source->columns[index]);
            continue;
        }
        const ColumnInfo* info = plan.columns[static_cast<std::size_t>(index)];
        if (fate != ColumnFate::stored)
            continue;
        if (auto why = unreadableValue(*info, value))
            return why;
    }
    return std::nullopt;
}

// Failures of one row's insert that leave the transaction usable: the row is counted, not stored.
bool isRowFailure(const SqliteError& error) {
    switch (error.code() & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
        return true;
    default:
        return false;
    }
}

// Inserts rows of one table through a statement of its own, prepared once per column shape and
// kept while the shape repeats (rows of one table mostly have one), so a row costs binds and a
// step. Used inside the restore's transaction, whose thread holds the connection.
class RowInserter {
public:
    explicit RowInserter(GardenDatabase& db, const RestorePlan& plan)
        : m_handle(db.connection()->handle())
        , m_plan(plan) {}
    ~RowInserter() { sqlite3_finalize(m_statement); }
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    // False when the row had no column to store. Throws SqliteError when the row is refused.
    bool insert(const ImportRow& row) {
        m_shape.clear();
        for (const auto& [index, value] : row.cells) {
            if (m_plan.fates[static_cast<std::size_t>(index)] == ColumnFate::stored)
                m_shape.push_back(index);
        }
        if (m_shape.empty())
            return false;
        if (!m_statement || m_shape != m_lastShape)
            prepareShape();
        int position = 0;
        for (const auto& [index, value] : row.cells) {
            if (m_plan.fates[static_cast<std::size_t>(index)] == ColumnFate::stored)
                bind(++position, value);
        }
        const int rc = sqlite3_step(m_statement);
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        if (rc != SQLITE_DONE)
            fail();
        return true;
    }

private:
    void prepareShape() {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        QStringList names;
        QStringList marks;
        for (int index : m_shape) {
            names << quotedName(
                QString::fromLatin1(m_plan.columns[static_cast<std::size_t>(index)]->sqlName));
            marks << QStringLiteral("?");
        }
        m_sql = QStringLiteral("INSERT INTO ") + quotedName(m_plan.decl->name) + QStringLiteral(" (") +
                names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                marks.join(QStringLiteral(", ")) + u')';
        const QByteArray utf8 = m_sql.toUtf8();
        if (sqlite3_prepare_v2(m_handle, utf8.constData(), static_cast<int>(utf8.size()), &m_statement,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
            fail();
        }
        m_lastShape = m_shape;
    }

    void bind(int position, const SqlValue& value) {
        int rc = SQLITE_OK;
        if (const auto* whole = std::get_if<std::int64_t>(&value))
            rc = sqlite3_bind_int64(m_statement, position, *whole);
        else if (const auto* real = std::get_if<double>(&value))
            rc = sqlite3_bind_double(m_statement, position, *real);
        else if (const auto* text = std::get_if<QString>(&value))
            // The row outlives the step: no copy.
            rc = sqlite3_bind_text16(m_statement, position, text->utf16(),
                                     static_cast<int>(text->size() * sizeof(char16_t)), SQLITE_STATIC);
        else if (const auto* bytes = std::get_if<QByteArray>(&value))
            rc = sqlite3_bind_blob(m_statement, position, bytes->constData(), static_cast<int>(bytes->size()),
                                   SQLITE_STATIC);
        else
            rc = sqlite3_bind_null(m_statement, position);
        if (rc != SQLITE_OK)
            fail();
    }

    [[noreturn]] void fail() const {
        throw SqliteError(sqlite3_extended_errcode(m_handle), QString::fromUtf8(sqlite3_errmsg(m_handle)),
                          m_sql);
    }

    sqlite3* m_handle;
    const RestorePlan& m_plan;
    sqlite3_stmt* m_statement = nullptr;
    std::vector<int> m_shape;
    std::vector<int> m_lastShape;
    QString m_sql;
};

// Counts per table in the order the tables first got one.
class TableCounts {
public:
    void add(const QString& table, std::int64_t n) {
        for (auto& [name, count] : m_counts) {
            if (name == table) {
                count += n;
                return;
            }
        }
        m_counts.emplace_back(table, n);
    }
    const std::vector<std::pair<QString, std::int64_t>>& counts() const { return m_counts; }

private:
    std::vector<std::pair<QString, std::int64_t>> m_counts;
};

std::vector<RestoreGap> columnAndTableGaps(GardenDatabase& db, const ImportPayload& payload) {
    std::vector<RestoreGap> gaps;
    for (const TableBase* table : db.allTables()) {
        const TableDeclaration& decl = table->declaration();
        if (decl.name == QLatin1String("sync_state"))
            continue;
        const ImportTable* source = sourceFor(payload, decl, false);
        if (!source || source->empty())
            continue;
        QStringList dropped;
        const ImportRow first = source->firstRow();
        for (const auto& [index, value] : first.cells) {
            const QString name = SchemaRenameRegistry::remapColumn(decl.name, source->columns[index]);
            if (!decl.column(name))
                dropped << name;
        }
        if (!dropped.isEmpty())
            gaps.push_back(RestoreGap{decl.name, RestoreGapKind::droppedColumns, dropped, 0});
    }
    for (const ImportTable& table : payload.tables) {
        if (table.empty() || GardenDatabase::declarationNamed(table.name) ||
            SchemaRenameRegistry::isRenamedTable(table.name))
            continue;
        gaps.push_back(RestoreGap{table.name,
                                  RestoreGapKind::tableRemoved,
                                  {},
                                  static_cast<int>(std::min<std::int64_t>(table.rowCount(), INT_MAX))});
    }
    return gaps;
}

std::optional<QDateTime> exportTimeOf(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    QDateTime at = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(*text, Qt::ISODate);
    if (!at.isValid())
        return std::nullopt;
    return at;
}

int schemaVersionOf(double number) {
    const double cut = std::trunc(number);
    if (!std::isfinite(cut) || cut > std::numeric_limits<int>::max() || cut < std::numeric_limits<int>::min())
        throw ImportException(QStringLiteral("Backup has a `schema_version` that is not a version."));
    return static_cast<int>(cut);
}

void logStep(const QString& label, const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        CrashLog::instance().log(label, std::current_exception());
    }
}

// One text per primary key (type, length and text of each part), equal for equal stored keys: a
// whole number read from a file as a real still names the row it did.
QString rowKey(const SqlValues& key) {
    QString text;
    for (const SqlValue& value : key) {
        SqlValue part = value;
        if (const auto* real = std::get_if<double>(&value);
            real && std::isfinite(*real) && std::trunc(*real) == *real && std::abs(*real) < 9.0e15)
            part = static_cast<std::int64_t>(*real);
        const QString partText = sqlValueText(part);
        text += QStringLiteral("%1:%2:").arg(part.index()).arg(partText.size()) + partText;
    }
    return text;
}

QString primaryKeySelect(const TableDeclaration& decl) {
    QStringList names;
    for (const QString& column : decl.primaryKeyNames())
        names << quotedName(column);
    return names.join(QStringLiteral(", "));
}

// The primary keys of the rows the archive holds for the table.
QSet<QString> archiveKeys(const TableDeclaration& decl, const ImportTable* source, bool current) {
    QSet<QString> keys;
    if (!source)
        return keys;
    std::vector<int> indexes;
    for (const QString& column : decl.primaryKeyNames()) {
        int found = -1;
        for (int i = 0; i < source->columns.size() && found < 0; ++i) {
            const QString name = current ? source->columns[i]
                                         : SchemaRenameRegistry::remapColumn(decl.name, source->columns[i]);
            if (name == column)
                found = i;
        }
        indexes.push_back(found);
    }
    keys.reserve(static_cast<qsizetype>(source->rowCount()));
    SqlValues key(indexes.size());
    source->forEachRow([&](const ImportRow& row) {
        std::fill(key.begin(), key.end(), SqlValue{});
        for (const auto& [index, value] : row.cells) {
            for (std::size_t k = 0; k < indexes.size(); ++k)
                if (indexes[k] == index)
                    key[k] = value;
        }
        keys.insert(rowKey(key));
    });
    return keys;
}

// Rows of another version get the ownership and growing medium this schema expects, each step
// run through `run` (which says what a failed one did).
void backfillOlderRows(GardenDatabase& db,
                       const std::function<void(const QString&, const std::function<void()>&)>& run) {
    const QString label = QStringLiteral("Restore back-fill");
    run(label, [&] { UpgradeBackfills::backfillPropertyLocationAndOwnership(db); });
    run(label, [&] { UpgradeBackfills::backfillGrowingMedium(db); });
    run(label, [&] { UpgradeBackfills::backfillAllPropertyOwnership(db); });
}

// The names of the records a row belongs to, which deletionRows reads beside the row's own
// columns when asked for by these names: what a list of lost rows names a hive's inspection by.
struct ParentName {
    const char* as;
    const char* column;
    const char* table;
};
constexpr std::array<ParentName, 7> kParentNames{{
    {"variety_name", "variety_id", "varieties"},
    {"crop_name", "crop_id", "crops"},
    {"hive_name", "hive_id", "hives"},
    {"flock_name", "flock_id", "flocks"},
    {"animal_name", "livestock_id", "livestock"},
    {"zone_name", "zone_id", "zones"},
    {"equipment_name", "equipment_id", "equipment"},
}};

// An archive of this version whose rows do not fit as they are is refused whole.
void refuseUnfitRows(const std::vector<RestorePlan>& plans) {
    for (const RestorePlan& plan : plans) {
        plan.source->forEachRow([&](const ImportRow& row) {
            if (const auto fault = rowFault(plan, row, true))
                throw ImportException(QStringLiteral("This backup cannot be restored: a row of %1 holds %2.")
                                          .arg(plan.decl->name, *fault));
        });
    }
}

// This device's keys, which a restore keeps.
std::optional<ResultRow> localKeysOf(GardenDatabase& db) {
    return db.selectFirst(QStringLiteral("SELECT %1 FROM %2 LIMIT 1")
                              .arg(quotedName(QLatin1String(ExportArchiveWriter::kKeysColumn)),
                                   quotedName(ExportArchiveWriter::kKeysTable)));
}

// Empties every table a restore replaces and fills it from the archive, inside the caller's
// transaction: what a restore stores, whether it is then committed (apply) or rolled back (the
// preview of what it deletes and changes). `hooks`: the tests' step hook is told.
void refill(GardenDatabase& db, const std::vector<RestorePlan>& plans, bool current,
            const std::optional<ResultRow>& localKeys, RestoreResult& result, TableCounts& failed,
            bool hooks) {
    const auto step = [hooks](ImportService::ApplyStep at, std::int64_t rows) {
        if (hooks)
            reachedStep(at, rows);
    };
    // Rows go in table by table; their references are checked once all are in.
    db.execute(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
    const auto& tables = db.allTables();
    for (auto it = tables.rbegin(); it != tables.rend(); ++it) {
        const QString name = (*it)->actualTableName();
        if (!ImportService::isKeptTable(name))
            db.execute(QStringLiteral("DELETE FROM ") + quotedName(name));
    }
    step(ImportService::ApplyStep::deleted, 0);

    std::vector<std::pair<const RestorePlan*, std::int64_t>> inserted;
    std::int64_t rowNumber = 0;
    for (const RestorePlan& plan : plans) {
        RowInserter inserter(db, plan);
        std::int64_t stored = 0;
        plan.source->forEachRow([&](const ImportRow& row) {
            if (!current && rowFault(plan, row, false)) {
                failed.add(plan.decl->name, 1);
                return;
            }
            try {
                if (inserter.insert(row))
                    ++stored;
                ++result.rowsRestored;
            } catch (const SqliteError& error) {
                if (current)
                    throw ImportException(
                        QStringLiteral("This backup cannot be restored: a row of %1 failed: %2")
                            .arg(plan.decl->name, error.message()));
                if (!isRowFailure(error))
                    throw;
                failed.add(plan.decl->name, 1);
            }
            step(ImportService::ApplyStep::inserted, ++rowNumber);
        });
        inserted.emplace_back(&plan, stored);
    }

    // Rows whose references lead nowhere: an archive of this version is refused; an older one
    // loses those rows (and what hangs on them), counted as failed.
    for (int round = 0;; ++round) {
        const auto dangling = db.select(QStringLiteral("PRAGMA foreign_key_check"));
        if (dangling.empty())
            break;
        const TableDeclaration* decl =
            GardenDatabase::declarationNamed(dangling.front().text(QStringLiteral("table")));
        if (current || !decl)
            throw ImportException(
                QStringLiteral("This backup cannot be restored: rows of %1 refer to rows it does not hold.")
                    .arg(decl ? decl->name : dangling.front().text(QStringLiteral("table"))));
        if (round > 1000)
            throw ImportException(
                QStringLiteral("This backup cannot be restored: its references do not resolve."));
        for (const ResultRow& row : dangling) {
            const TableDeclaration* owner =
                GardenDatabase::declarationNamed(row.text(QStringLiteral("table")));
            const SqlValue rowId = row.value(QStringLiteral("rowid"));
            if (!owner || isNull(rowId))
                throw ImportException(
                    QStringLiteral(
                        "This backup cannot be restored: rows of %1 refer to rows it does not hold.")
                        .arg(owner ? owner->name : row.text(QStringLiteral("table"))));
            db.execute(QStringLiteral("DELETE FROM ") + quotedName(owner->name) +
                           QStringLiteral(" WHERE rowid = ?"),
                       {rowId});
        }
    }
    if (!current) {
        for (const auto& [plan, stored] : inserted) {
            const std::int64_t now =
                db.selectFirst(QStringLiteral("SELECT count(*) AS n FROM ") + quotedName(plan->decl->name))
                    ->integer(QStringLiteral("n"));
            if (now < stored) {
                failed.add(plan->decl->name, stored - now);
                result.rowsRestored -= stored - now;
            }
        }
    }

    if (localKeys && localKeys->size() == 1)
        db.execute(QStringLiteral("UPDATE %1 SET %2 = ?")
                       .arg(quotedName(ExportArchiveWriter::kKeysTable),
                            quotedName(QLatin1String(ExportArchiveWriter::kKeysColumn))),
                   {localKeys->at(0)});
    step(ImportService::ApplyStep::committing, rowNumber);
}

} // namespace

const ImportTable* ImportPayload::table(const QString& name) const {
    for (const ImportTable& t : tables) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

std::int64_t ImportPreview::fileRowCountTotal() const {
    std::int64_t total = 0;
    for (const auto& [table, count] : fileRowCounts)
        total += count;
    return total;
}

std::int64_t ImportPreview::currentRowCountTotal() const {
    std::int64_t total = 0;
    for (const auto& [table, count] : currentRowCounts)
        total += count;
    return total;
}

void ImportService::setApplyStepHook(ApplyStepHook hook) {
    std::lock_guard lock(g_applyHookMutex);
    g_applyHookSet = static_cast<bool>(hook);
    g_applyHook = std::move(hook);
}

bool ImportService::isKeptTable(const QString& table) {
    return table == QLatin1String("sync_state") || table == QLatin1String("sync_peers");
}

ImportPreview ImportService::preview(const QString& file) {
    ImportDocument document = ImportArchiveReader::read(file);
    if (document.app != QStringLiteral("garden"))
        throw ImportException(QStringLiteral("Not a Verdamira export \u2014 `app` field is \"%1\".")
                                  .arg(document.app.value_or(QStringLiteral("null"))));
    if (!document.hasSchemaVersion || !document.schemaVersion)
        throw ImportException(QStringLiteral("Backup is missing `schema_version`."));

    auto payload = std::make_shared<ImportPayload>(std::move(document.payload));
    payload->schemaVersion = schemaVersionOf(*document.schemaVersion);

    ImportPreview preview;
    preview.schemaVersion = payload->schemaVersion;
    preview.appSchemaVersion = GardenDatabase::kSchemaVersion;
    preview.exportedAt = exportTimeOf(document.exportedAt);
    for (const ImportTable& table : payload->tables) {
        if (!isKeptTable(table.name))
            preview.fileRowCounts[table.name] += table.rowCount();
    }
    for (TableBase* table : m_db.allTables()) {
        if (!isKeptTable(table->actualTableName()))
            preview.currentRowCounts[table->actualTableName()] = table->count();
    }
    preview.payload = std::move(payload);
    return preview;
}

std::int64_t DeletionDiff::count() const {
    std::int64_t total = 0;
    for (const DeletionLossTable& table : tables)
        total += static_cast<std::int64_t>(table.rowIds.size());
    return total;
}

std::int64_t DeletionDiff::revertedCount() const {
    std::int64_t total = 0;
    for (const RevertedRows& table : reverted)
        total += table.count;
    return total;
}

namespace {

// The restore run into a fresh file of its own: what it leaves there is what a restore keeps
// (rows of an older archive that fail or lead nowhere go, and so do the rows they would have
// replaced; the back-fills of older rows ran). Nothing when the restore refuses the archive, as
// apply would. The file is removed with the object; named as an export's snapshot is, it is
// cleared at the next start when a run ends while it exists.
class TrialRestore {
public:
    TrialRestore(GardenDatabase& db, const ImportPayload& payload)
        : m_path(QDir(StandardFolders::temporary())
                     .filePath(QStringLiteral(".snapshot-restore-trial-") +
                               QUuid::createUuid().toString(QUuid::WithoutBraces) +
                               QStringLiteral(".sqlite"))) {
        QDir().mkpath(StandardFolders::temporary());
        const bool current = payload.schemaVersion == GardenDatabase::kSchemaVersion;
        GardenDatabase trial(m_path);
        const std::vector<RestorePlan> plans = restorePlans(trial, payload, current);
        const auto localKeys = localKeysOf(db);
        try {
            trial.transaction([&] {
                if (current)
                    refuseUnfitRows(plans);
                RestoreResult ignored;
                TableCounts failed;
                refill(trial, plans, current, localKeys, ignored, failed, false);
            });
            if (!current)
                backfillOlderRows(trial, [](const QString&, const std::function<void()>& step) {
                    try {
                        step();
                    } catch (...) {
                    }
                });
            m_kept = true;
        } catch (const ImportException&) {
        }
        trial.close();
    }
    ~TrialRestore() {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(m_path + QLatin1String(suffix));
    }
    TrialRestore(const TrialRestore&) = delete;
    TrialRestore& operator=(const TrialRestore&) = delete;

    bool refused() const { return !m_kept; }
    const QString& path() const { return m_path; }

private:
    QString m_path;
    bool m_kept = false;
};

// "a.c1 IS b.c1 AND …" over the columns given.
QString sameValues(const QStringList& columns, const char* a, const char* b) {
    QStringList parts;
    for (const QString& column : columns)
        parts << QStringLiteral("%1.%3 IS %2.%3").arg(QLatin1String(a), QLatin1String(b), quotedName(column));
    return parts.join(QStringLiteral(" AND "));
}

} // namespace

DeletionDiff ImportService::deletionDiff(const ImportPayload& payload) {
    const bool current = payload.schemaVersion == GardenDatabase::kSchemaVersion;
    DeletionDiff diff;
    const TrialRestore trial(m_db, payload);
    // Compared with what is here in SQL: the trial's file is attached beside this one.
    bool attached = false;
    if (!trial.refused()) {
        m_db.execute(QStringLiteral("ATTACH DATABASE ? AS restore_trial"), {trial.path()});
        attached = true;
    }
    const auto detach = qScopeGuard([&] {
        if (attached)
            logStep(QStringLiteral("Restore preview"),
                    [&] { m_db.execute(QStringLiteral("DETACH DATABASE restore_trial")); });
    });
    for (const TableBase* table : m_db.allTables()) {
        const TableDeclaration& decl = table->declaration();
        const QString keyColumns = primaryKeySelect(decl);
        if (isKeptTable(decl.name)) {
            if (m_db.selectFirst(QStringLiteral("SELECT 1 AS present FROM ") + quotedName(decl.name) +
                                 QStringLiteral(" LIMIT 1")))
                diff.keptTables << decl.name;
            continue;
        }
        DeletionLossTable lost{decl.name, {}};
        RevertedRows reverted{decl.name, 0};
        if (attached) {
            const QString name = quotedName(decl.name);
            const QString sameKey = sameValues(decl.primaryKeyNames(), "kept", "here");
            // The table is walked in rowid order, its storage order, not in the order of an index.
            m_db.connection()->selectEach(
                QStringLiteral("SELECT here.rowid FROM main.%1 AS here WHERE NOT EXISTS (SELECT 1 FROM "
                               "restore_trial.%1 AS kept WHERE %2) ORDER BY here.rowid")
                    .arg(name, sameKey),
                {}, [&](ResultRow&& row) { lost.rowIds.push_back(std::get<std::int64_t>(row.at(0))); });
            QStringList columns;
            for (const ColumnInfo& column : decl.columns)
                columns << QString::fromLatin1(column.sqlName);
            reverted.count = m_db.selectFirst(QStringLiteral("SELECT count(*) AS n FROM main.%1 AS here JOIN "
                                                             "restore_trial.%1 AS kept ON %2 WHERE NOT (%3)")
                                                  .arg(name, sameKey, sameValues(columns, "kept", "here")))
                                 ->integer(QStringLiteral("n"));
        } else {
            // An archive the restore refuses changes nothing; its rows are told by key alone, and
            // the restore says why it refuses when asked to.
            const QSet<QString> kept = archiveKeys(decl, sourceFor(payload, decl, current), current);
            m_db.connection()->selectEach(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                                              .arg(keyColumns, quotedName(decl.name)),
                                          {}, [&](ResultRow&& row) {
                                              SqlValues key;
                                              key.reserve(static_cast<std::size_t>(row.size() - 1));
                                              for (int i = 1; i < row.size(); ++i)
                                                  key.push_back(row.at(i));
                                              if (!kept.contains(rowKey(key)))
                                                  lost.rowIds.push_back(std::get<std::int64_t>(row.at(0)));
                                          });
        }
        if (!lost.rowIds.empty())
            diff.tables.push_back(std::move(lost));
        if (reverted.count > 0)
            diff.reverted.push_back(std::move(reverted));
    }
    return diff;
}

std::vector<DeletionLossRow> ImportService::deletionRows(const QString& table,
                                                         const std::vector<std::int64_t>& rowIds,
                                                         const QStringList& columns) {
    std::vector<DeletionLossRow> rows;
    const TableDeclaration* decl = GardenDatabase::declarationNamed(table);
    if (!decl || rowIds.empty())
        return rows;
    // Only names of the table's own columns reach the statement, and the names of the records it
    // belongs to from the fixed list above; its key always does.
    QStringList read;
    for (const QString& column : decl->primaryKeyNames()) {
        if (!columns.contains(column))
            read << quotedName(column);
    }
    for (const QString& column : columns) {
        if (decl->column(column)) {
            read << quotedName(column);
            continue;
        }
        for (const ParentName& parent : kParentNames)
            if (column == QLatin1String(parent.as) && decl->column(QLatin1String(parent.column)) &&
                !decl->column(QLatin1String(parent.as)))
                read << QStringLiteral("(SELECT p.\"name\" FROM %1 AS p WHERE p.\"id\" = %2.%3) AS %4")
                            .arg(quotedName(QLatin1String(parent.table)), quotedName(decl->name),
                                 quotedName(QLatin1String(parent.column)),
                                 quotedName(QLatin1String(parent.as)));
    }
    nlohmann::json ids = nlohmann::json::array();
    for (const std::int64_t id : rowIds)
        ids.push_back(id);
    QHash<std::int64_t, nlohmann::ordered_json> found;
    found.reserve(static_cast<qsizetype>(rowIds.size()));
    m_db.connection()->selectEach(
        QStringLiteral(
            "SELECT rowid AS \"_rowid\", %1 FROM %2 WHERE rowid IN (SELECT value FROM json_each(?))")
            .arg(read.join(QStringLiteral(", ")), quotedName(decl->name)),
        {QString::fromStdString(ids.dump())}, [&](ResultRow&& row) {
            const auto rowId = std::get<std::int64_t>(row.at(0));
            nlohmann::ordered_json stored = nlohmann::ordered_json::object();
            for (int i = 1; i < row.size(); ++i)
                stored[row.name(i).toStdString()] = sqlValueToJson(row.at(i));
            found.insert(rowId, std::move(stored));
        });
    rows.reserve(static_cast<std::size_t>(found.size()));
    for (const std::int64_t id : rowIds) {
        if (auto it = found.find(id); it != found.end())
            rows.push_back(DeletionLossRow{decl->name, std::move(it.value())});
    }
    return rows;
}

std::vector<DeletionLossRow> ImportService::computeDeletionDiff(const ImportPayload& payload) {
    std::vector<DeletionLossRow> lost;
    for (const DeletionLossTable& table : deletionDiff(payload).tables) {
        QStringList every;
        for (const ResultRow& column :
             m_db.select(QStringLiteral("PRAGMA table_info(") + quotedName(table.table) + u')'))
            every << column.text(QStringLiteral("name"));
        for (DeletionLossRow& row : deletionRows(table.table, table.rowIds, every))
            lost.push_back(std::move(row));
    }
    return lost;
}

RestoreResult ImportService::apply(const ImportPayload& payload) {
    const bool current = payload.schemaVersion == GardenDatabase::kSchemaVersion;
    RestoreResult result;
    if (!current)
        result.gaps = columnAndTableGaps(m_db, payload);
    const std::vector<RestorePlan> plans = restorePlans(m_db, payload, current);

    // An archive of this version must fit as it is: check it whole before anything is written.
    if (current)
        refuseUnfitRows(plans);

    const std::optional<QString> restorePoint = ExportService(m_db).writeRestorePoint(false);
    result.restorePointSaved = restorePoint.has_value();
    const auto localKeys = localKeysOf(m_db);
    TableCounts failed;
    try {
        m_db.transaction([&] { refill(m_db, plans, current, localKeys, result, failed, true); });
    } catch (...) {
        // Nothing changed, so the point taken for this attempt would only push out older ones.
        if (restorePoint) {
            QFile::remove(*restorePoint);
            logStep(QStringLiteral("Restore point"), [&] {
                m_db.execute(QStringLiteral("DELETE FROM \"export_logs\" WHERE \"file_path\" = ?"),
                             {*restorePoint});
            });
        }
        throw;
    }

    for (const auto& [table, count] : failed.counts())
        result.gaps.push_back(RestoreGap{
            table, RestoreGapKind::rowsFailed, {}, static_cast<int>(std::min<std::int64_t>(count, INT_MAX))});

    TableUpdates updates;
    for (TableBase* table : m_db.allTables())
        updates.push_back(TableUpdate{table->actualTableName(), UpdateKind::any});
    m_db.notifyUpdates(updates);

    ExportService::_pruneRestorePoints(ExportService::restorePointsDir());
    // Rows of another version get the ownership and growing medium this schema expects; rows of
    // this version already have them, and stay exactly as exported.
    if (!current)
        backfillOlderRows(m_db, logStep);
    logStep(QStringLiteral("Restore photos"), [&] {
        ImportArchiveReader::extractPhotos(payload.archivePath, payload.photoEntries,
                                           [](const QString& name, const QByteArray& bytes) {
                                               return PhotoService::storeRestoredFile(name, bytes);
                                           });
    });
    return result;
}

} // namespace vd
