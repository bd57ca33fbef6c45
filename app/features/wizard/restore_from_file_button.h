#pragma once

#include "data/services/backup/public/backup_api.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

namespace vd {

class AppLocalizations;
class ProviderContainer;

// The welcome page's way to start from an export archive or backup file: "Restore from a backup
// file" picks one, "Look in a folder" lists the backups of a folder. Either previews the file,
// warns about another schema version, asks with what the file holds, restores it and refreshes the
// profile, after which the root view shows home (when the data holds a profile; else it says why).
class RestoreFromFileButton : public QWidget {
    Q_OBJECT
public:
    explicit RestoreFromFileButton(ProviderContainer* container, QWidget* parent = nullptr);

    QCoro::Task<> pickAndRestore();
    QCoro::Task<> lookInFolder();
    QCoro::Task<> restorePath(QString path);

    // "3 plantings", "1 hive", … for the counted tables the file holds, in the confirm's order.
    static QStringList highlights(const AppLocalizations& texts, const ImportPreview& preview);

    static constexpr const char* kConfirmName = "wizardRestoreConfirmDialog";
    static constexpr const char* kDoneName = "wizardRestoreDoneDialog";

private:
    bool confirm(const ImportPreview& preview);
    void showDone(const RestoreResult& result);

    ProviderContainer* m_container;
};

} // namespace vd
