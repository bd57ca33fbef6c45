#include "data/services/backup/backup_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/services/backup/backup_retention.h"
#include "data/services/backup/export_error.h"
#include "data/services/backup/export_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace vd {

namespace {

ExportOutcome outcomeOf(const QString& path) {
    const QFileInfo file(path);
    return {file.absoluteFilePath(), file.fileName(), file.size()};
}

// The picked file is replaced only once the copy beside it is whole.
QString copiedTo(const QString& exportPath, const QString& target) {
    const QFileInfo picked(target);
    const QString partial =
        QDir(picked.absolutePath()).filePath(QStringLiteral(".verdamira-save-%1.part").arg(newUuid()));
    QFile source(exportPath);
    if (!source.copy(partial)) {
        QFile::remove(partial);
        throw ExportError(
            QStringLiteral("Could not write %1: %2").arg(picked.absoluteFilePath(), source.errorString()),
            target);
    }
    QFile::remove(picked.absoluteFilePath());
    if (!QFile::rename(partial, picked.absoluteFilePath())) {
        QFile::remove(partial);
        throw ExportError(QStringLiteral("Could not write %1").arg(picked.absoluteFilePath()), target);
    }
    return picked.absoluteFilePath();
}

} // namespace

BackupApi::BackupApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<ExportOutcome>> BackupApi::buildExport() const {
    return QtConcurrent::run([db = m_db] {
        return caughtFailure([&] { return outcomeOf(ExportService(*db).exportAllToZip()); });
    });
}

QFuture<Result<ExportOutcome>> BackupApi::saveExport(QString exportPath, QString target) const {
    return QtConcurrent::run([exportPath, target] {
        return caughtFailure([&] {
            const QString saved = copiedTo(exportPath, target);
            ExportService::discardTemporaryExport(exportPath);
            return outcomeOf(saved);
        });
    });
}

QFuture<Result<void>> BackupApi::discardExport(QString exportPath) const {
    return QtConcurrent::run(
        [exportPath] { return caughtFailure([&] { ExportService::discardTemporaryExport(exportPath); }); });
}

QFuture<Result<int>> BackupApi::retentionDays() const {
    return onData([db = m_db] { return readBackupRetentionDays(*db); });
}

QFuture<Result<void>> BackupApi::setRetentionDays(int days) const {
    return onData([db = m_db, days] { writeBackupRetentionDays(*db, days); });
}

QFuture<Result<BackupFolderState>> BackupApi::folder() const {
    return onData([] {
        const BackupLocation location;
        return BackupFolderState{location.chosen(), location.unreachableSince(),
                                 BackupLocation::defaultLabel()};
    });
}

QFuture<Result<BackupFolderChoice>> BackupApi::chooseFolder(QString folder) const {
    return onData([folder] { return BackupLocation().choose(folder); });
}

QFuture<Result<void>> BackupApi::useDefaultFolder() const {
    return onData([] { BackupLocation().useDefault(); });
}

} // namespace vd
