#pragma once

#include "data/api/result.h"
#include "data/services/backup/backup_location.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <memory>
#include <optional>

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
    QFuture<Result<BackupFolderChoice>> chooseFolder(QString folder) const;
    QFuture<Result<void>> useDefaultFolder() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
