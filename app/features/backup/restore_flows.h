#pragma once

#include "data/services/backup/public/backup_api.h"

#include <QCoro/QCoroTask>
#include <functional>

class QWidget;

namespace vd {

class ProviderContainer;

// The two ways a backup replaces all data: the settings hub's "Restore from backup" (a picked
// .json or .zip) and a tap on an entry of the restore points screen. Both preview the file, warn
// about another schema version, list what would be lost, ask, then apply with a blocking progress
// dialog and refresh the cached state. Each stops quietly once its screen is gone.
class RestoreFlows {
public:
    static QCoro::Task<> restoreFromBackup(QWidget* screen, ProviderContainer* container);
    // `onRestored` runs after a successful restore (the screen lists the new restore point).
    static QCoro::Task<> restoreEntry(QWidget* screen, ProviderContainer* container, BackupEntry entry,
                                      std::function<void()> onRestored);

    static constexpr const char* kHubConfirmName = "restoreConfirmDialog";
    static constexpr const char* kEntryConfirmName = "restoreEntryConfirmDialog";
    static constexpr const char* kCompleteName = "restoreCompleteDialog";
};

} // namespace vd
