#pragma once

#include "data/api/result.h"
#include "data/services/backup/public/backup_entry.h"
#include "data/services/backup/public/backup_run_state.h"
#include "data/services/backup/public/import_preview.h"
#include "data/stream/query_stream.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// An export archive as the screens see it.
struct ExportOutcome {
    QString path;
    QString fileName;
    qint64 bytes = 0;
};

// The backup folder setting with what the row shows about it.
struct BackupFolderState {
    std::optional<BackupFolderChoice> chosen;
    std::optional<QDateTime> unreachableSince;
    QString defaultLabel;
};

// What the restore points screen lists: the current backup folder's archives and the restore points.
struct RestoreSources {
    QString folderLabel;
    std::vector<BackupEntry> backups;       // newest first; empty when the folder cannot be read
    std::vector<BackupEntry> restorePoints; // newest first
};

// One deleted row that can be put back.
struct TrashItem {
    QString id; // the tombstone's
    QString table;
    QString rowId;
    QDateTime deletedAt;
    nlohmann::ordered_json row; // an empty object when the payload is not one
};

// What putting a deleted row back did.
enum class TrashRestore { restored, alreadyThere, notRestorable };

// The backups: exports the user saves, the retention of the daily backups and their folder.
class BackupApi {
public:
    explicit BackupApi(std::shared_ptr<GardenDatabase> db);

    // A manual export in the temporary folder. It runs on a worker of its own, so other calls
    // are not held up behind a large garden.
    QFuture<Result<ExportOutcome>> buildExport() const;
    // Copies an export built above to the file the user picked (replacing it: the save dialog
    // asked), then removes the temporary one.
    QFuture<Result<ExportOutcome>> saveExport(QString exportPath, QString target) const;
    // Removes an export built above that was not saved.
    QFuture<Result<void>> discardExport(QString exportPath) const;

    QFuture<Result<int>> retentionDays() const;
    QFuture<Result<void>> setRetentionDays(int days) const;

    QFuture<Result<BackupFolderState>> folder() const;
    // What the last daily backup did: when and where, or when and why it failed.
    QFuture<Result<LastBackupState>> lastBackup() const;
    // The daily backup now (today's, when it is not written yet; its copy again otherwise), on a
    // worker of its own; then its state.
    QFuture<Result<LastBackupState>> backUpNow() const;
    QFuture<Result<BackupFolderChoice>> chooseFolder(QString folder) const;
    QFuture<Result<void>> useDefaultFolder() const;

    // Restore: the preview reads the file on a worker of its own; the diff and the apply run on
    // the data thread. Failures of an unusable file are refused with the user's message.
    QFuture<Result<ImportPreview>> previewRestore(QString file) const;
    // The rows a restore would delete, by rowid; a list reads the columns it shows of a page of
    // them with deletionRows.
    QFuture<Result<DeletionDiff>> restoreDeletionDiff(std::shared_ptr<const ImportPayload> payload) const;
    QFuture<Result<std::vector<DeletionLossRow>>>
    deletionRows(QString table, std::vector<std::int64_t> rowIds, QStringList columns) const;
    QFuture<Result<RestoreResult>> applyRestore(std::shared_ptr<const ImportPayload> payload) const;
    QFuture<Result<RestoreSources>> restoreSources() const;
    QFuture<Result<std::vector<BackupEntry>>> backupsIn(QString folder) const;
    // The entry of a file picked anywhere (its name, time and size).
    QFuture<Result<BackupEntry>> backupEntryFor(QString file) const;

    // Recently deleted: the tombstones of plant and animal rows that hold their row, newest first.
    static const QStringList& trashTables();
    std::shared_ptr<QueryStream<std::vector<TrashItem>>> watchTrash() const;
    QFuture<Result<TrashRestore>> restoreDeleted(QString tombstoneId) const;
    QFuture<Result<void>> purgeDeleted(QString tombstoneId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
