#include "data/services/backup/import_service.h"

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
#include "data/table/table_base.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <cmath>
#include <limits>
#include <mutex>
#include <sqlite3.h>

namespace vd {

namespace {

std::mutex g_applyHookMutex;
ImportService::ApplyStepHook g_applyHook;

void reachedStep(ImportService::ApplyStep step, std::int64_t rows) {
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
        if (!source || source->rows.empty())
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

// A value a column stored by enum name could not read back.
bool unreadableEnum(const ColumnInfo& info, const SqlValue& value) {
    if (!info.enumNames || isNull(value))
        return false;
    const auto* text = std::get_if<QString>(&value);
    if (!text)
        return true;
    for (const QString& name : info.enumNames().values) {
        if (name == *text)
            return false;
    }
    return true;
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
        if (fate == ColumnFate::stored && unreadableEnum(*info, value))
            return QStringLiteral("\"%1\" in %2, a value this version does not know")
                .arg(sqlValueText(value), QString::fromLatin1(info->sqlName));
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

// Inserts rows of one table, one statement per column shape, kept while the shape repeats.
class RowInserter {
public:
    explicit RowInserter(GardenDatabase& db, const RestorePlan& plan)
        : m_db(db)
        , m_plan(plan) {}

    // False when the row had no column to store.
    bool insert(const ImportRow& row) {
        m_shape.clear();
        m_values.clear();
        for (const auto& [index, value] : row.cells) {
            if (m_plan.fates[static_cast<std::size_t>(index)] != ColumnFate::stored)
                continue;
            m_shape.push_back(index);
            m_values.push_back(value);
        }
        if (m_shape.empty())
            return false;
        if (m_shape != m_lastShape) {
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
            m_lastShape = m_shape;
        }
        m_db.execute(m_sql, m_values);
        return true;
    }

private:
    GardenDatabase& m_db;
    const RestorePlan& m_plan;
    std::vector<int> m_shape;
    std::vector<int> m_lastShape;
    SqlValues m_values;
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
        if (!source || source->rows.empty())
            continue;
        QStringList dropped;
        for (const auto& [index, value] : source->rows.front().cells) {
            const QString name = SchemaRenameRegistry::remapColumn(decl.name, source->columns[index]);
            if (!decl.column(name))
                dropped << name;
        }
        if (!dropped.isEmpty())
            gaps.push_back(RestoreGap{decl.name, RestoreGapKind::droppedColumns, dropped, 0});
    }
    for (const ImportTable& table : payload.tables) {
        if (table.rows.empty() || GardenDatabase::declarationNamed(table.name) ||
            SchemaRenameRegistry::isRenamedTable(table.name))
            continue;
        gaps.push_back(RestoreGap{table.name,
                                  RestoreGapKind::tableRemoved,
                                  {},
                                  static_cast<int>(std::min<std::size_t>(table.rows.size(), INT_MAX))});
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

} // namespace

const SqlValue* ImportTable::cell(const ImportRow& row, const QString& column) const {
    const int index = static_cast<int>(columns.indexOf(column));
    if (index < 0)
        return nullptr;
    for (const auto& [i, value] : row.cells) {
        if (i == index)
            return &value;
    }
    return nullptr;
}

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
            preview.fileRowCounts[table.name] += static_cast<std::int64_t>(table.rows.size());
    }
    for (TableBase* table : m_db.allTables()) {
        if (!isKeptTable(table->actualTableName()))
            preview.currentRowCounts[table->actualTableName()] = table->count();
    }
    preview.payload = std::move(payload);
    return preview;
}

std::vector<DeletionLossRow> ImportService::computeDeletionDiff(const ImportPayload& payload) {
    std::vector<DeletionLossRow> lost;
    for (const std::string_view tableName : kDeletionDiffTables) {
        const QString name = QString::fromLatin1(tableName.data(), static_cast<qsizetype>(tableName.size()));
        const TableDeclaration* decl = GardenDatabase::declarationNamed(name);
        if (!decl || !decl->column(QStringLiteral("id")))
            continue;
        QSet<QString> kept;
        if (const ImportTable* source = payload.table(name)) {
            const int idColumn = static_cast<int>(source->columns.indexOf(QStringLiteral("id")));
            for (const ImportRow& row : source->rows) {
                for (const auto& [index, value] : row.cells) {
                    if (index == idColumn) {
                        if (const auto* id = std::get_if<QString>(&value))
                            kept.insert(*id);
                    }
                }
            }
        }
        const QString table = quotedName(decl->name);
        QSet<QString> missing;
        for (const ResultRow& row : m_db.select(QStringLiteral("SELECT \"id\" FROM ") + table)) {
            if (const auto* id = std::get_if<QString>(&row.at(0)); id && !kept.contains(*id))
                missing.insert(*id);
        }
        if (missing.isEmpty())
            continue;
        for (const ResultRow& row : m_db.select(QStringLiteral("SELECT * FROM ") + table)) {
            const SqlValue* id = row.find(QStringLiteral("id"));
            const auto* text = id ? std::get_if<QString>(id) : nullptr;
            if (text && missing.contains(*text))
                lost.push_back(DeletionLossRow{decl->name, row.toStoredMap()});
        }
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
    if (current) {
        for (const RestorePlan& plan : plans) {
            for (const ImportRow& row : plan.source->rows) {
                if (const auto fault = rowFault(plan, row, true))
                    throw ImportException(
                        QStringLiteral("This backup cannot be restored: a row of %1 holds %2.")
                            .arg(plan.decl->name, *fault));
            }
        }
    }

    const std::optional<QString> restorePoint = ExportService(m_db).writeRestorePoint(false);
    const auto localKeys =
        m_db.selectFirst(QStringLiteral("SELECT %1 FROM %2 LIMIT 1")
                             .arg(quotedName(QLatin1String(ExportArchiveWriter::kKeysColumn)),
                                  quotedName(ExportArchiveWriter::kKeysTable)));
    TableCounts failed;
    try {
        m_db.transaction([&] {
            // Rows go in table by table; their references are checked once all are in.
            m_db.execute(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
            const auto& tables = m_db.allTables();
            for (auto it = tables.rbegin(); it != tables.rend(); ++it) {
                const QString name = (*it)->actualTableName();
                if (!isKeptTable(name))
                    m_db.execute(QStringLiteral("DELETE FROM ") + quotedName(name));
            }
            reachedStep(ApplyStep::deleted, 0);

            std::vector<std::pair<const RestorePlan*, std::int64_t>> inserted;
            std::int64_t rowNumber = 0;
            for (const RestorePlan& plan : plans) {
                RowInserter inserter(m_db, plan);
                std::int64_t stored = 0;
                for (const ImportRow& row : plan.source->rows) {
                    if (!current && rowFault(plan, row, false)) {
                        failed.add(plan.decl->name, 1);
                        continue;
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
                    reachedStep(ApplyStep::inserted, ++rowNumber);
                }
                inserted.emplace_back(&plan, stored);
            }

            // Rows whose references lead nowhere: an archive of this version is refused; an
            // older one loses those rows (and what hangs on them), counted as failed.
            for (int round = 0;; ++round) {
                const auto dangling = m_db.select(QStringLiteral("PRAGMA foreign_key_check"));
                if (dangling.empty())
                    break;
                const TableDeclaration* decl =
                    GardenDatabase::declarationNamed(dangling.front().text(QStringLiteral("table")));
                if (current || !decl)
                    throw ImportException(
                        QStringLiteral(
                            "This backup cannot be restored: rows of %1 refer to rows it does not hold.")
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
                    m_db.execute(QStringLiteral("DELETE FROM ") + quotedName(owner->name) +
                                     QStringLiteral(" WHERE rowid = ?"),
                                 {rowId});
                }
            }
            if (!current) {
                for (const auto& [plan, stored] : inserted) {
                    const std::int64_t now = m_db.selectFirst(QStringLiteral("SELECT count(*) AS n FROM ") +
                                                              quotedName(plan->decl->name))
                                                 ->integer(QStringLiteral("n"));
                    if (now < stored) {
                        failed.add(plan->decl->name, stored - now);
                        result.rowsRestored -= stored - now;
                    }
                }
            }

            if (localKeys && localKeys->size() == 1)
                m_db.execute(QStringLiteral("UPDATE %1 SET %2 = ?")
                                 .arg(quotedName(ExportArchiveWriter::kKeysTable),
                                      quotedName(QLatin1String(ExportArchiveWriter::kKeysColumn))),
                             {localKeys->at(0)});
            reachedStep(ApplyStep::committing, rowNumber);
        });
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
    if (!current) {
        logStep(QStringLiteral("Restore back-fill"),
                [&] { UpgradeBackfills::backfillPropertyLocationAndOwnership(m_db); });
        logStep(QStringLiteral("Restore back-fill"), [&] { UpgradeBackfills::backfillGrowingMedium(m_db); });
        logStep(QStringLiteral("Restore back-fill"),
                [&] { UpgradeBackfills::backfillAllPropertyOwnership(m_db); });
    }
    logStep(QStringLiteral("Restore photos"), [&] {
        ImportArchiveReader::extractPhotos(payload.archivePath, payload.photoEntries,
                                           [](const QString& name, const QByteArray& bytes) {
                                               return PhotoService::storeRestoredFile(name, bytes);
                                           });
    });
    return result;
}

} // namespace vd
