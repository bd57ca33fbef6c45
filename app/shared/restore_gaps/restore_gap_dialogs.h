#pragma once

// The two dialogs of the restore flows. Usage:
//   if (preview.schemaVersion != kCurrentSchemaVersion &&
//       showVersionMismatchWarning(this, preview.schemaVersion) != true) return;   // restore only on true
//   ... restore ...; snack bar action: [=] { showRestoreGapDetails(this, result.gaps); }

#include "data/services/sync/public/restore_gap.h"

#include "shared/in_window_dialog.h"

#include <QDialog>
#include <optional>
#include <vector>

class QPushButton;

namespace vd {

// "This backup is from a different version", with "Cancel" and the emphasised "Restore anyway".
class VersionMismatchDialog : public InWindowDialog {
    Q_OBJECT
public:
    VersionMismatchDialog(QWidget* parent, int schemaVersion);
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* restoreButton() const { return m_restore; }
    // True for "Restore anyway", false for "Cancel", nothing when closed otherwise.
    std::optional<bool> answer() const { return m_answer; }

private:
    QPushButton* m_cancel;
    QPushButton* m_restore;
    std::optional<bool> m_answer;
};

// "See what's affected": one line per gap in list order, scrolling when long, and "Close".
class RestoreGapDetailsDialog : public InWindowDialog {
    Q_OBJECT
public:
    RestoreGapDetailsDialog(QWidget* parent, const std::vector<RestoreGap>& gaps);
    QStringList lines() const { return m_lines; }

private:
    QStringList m_lines;
};

std::optional<bool> showVersionMismatchWarning(QWidget* parent, int schemaVersion);
void showRestoreGapDetails(QWidget* parent, const std::vector<RestoreGap>& gaps);

} // namespace vd
