#pragma once

#include "data/services/backup/public/backup_api.h"
#include "shared/page.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <optional>

namespace vd {

class ProviderContainer;
class RestoreScreenStates;

// Shows `entries` in a bottom sheet under `title` (`emptyText` when there are none) and answers the
// tapped one, or nothing when the sheet is dismissed. The first-run wizard uses it too.
std::optional<BackupEntry> showBackupListSheet(QWidget* context, const std::vector<BackupEntry>& entries,
                                               const QString& emptyText, const QString& title);

// "Backups and restore points": the archives of the backup folder and the restore points, any of
// which a tap restores; "Look in a folder" and "Pick a backup file" reach any other archive.
class RestorePointsScreen : public Page {
    Q_OBJECT
public:
    explicit RestorePointsScreen(ProviderContainer* container, QWidget* parent = nullptr);

    // Lists the folders again (the ring shows only while nothing is listed yet).
    void reload();
    // A card for one entry: "Mar 5, 2025 3:04 PM" over "Daily backup · 482 KB".
    static QPushButton* backupTile(const BackupEntry& entry, QWidget* parent);

private:
    void show(const RestoreSources& sources);
    void showFailure(const Failure& failure);
    QCoro::Task<> lookInFolder();
    QCoro::Task<> pickFile();
    void restore(const BackupEntry& entry);

    QPointer<ProviderContainer> m_container;
    RestoreScreenStates* m_states = nullptr;
    int m_reads = 0;
};

} // namespace vd
