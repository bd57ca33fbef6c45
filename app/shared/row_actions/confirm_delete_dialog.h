#pragma once

// The standard delete confirmation: "Delete this entry?" over the caller's message, with
// "Cancel" and a red "Delete". True only when the user confirmed; Escape or closing the window
// answers false. Usage: if (confirmDeleteDialog(this, tr("This harvest will be removed."))) ...
// The photo gallery passes its own title and no message.

#include "shared/in_window_dialog.h"

#include <QDialog>
#include <QString>
#include <optional>

class QPushButton;

namespace vd {

// The dialog itself, for tests and for callers that open it without waiting.
class ConfirmDeleteDialog : public InWindowDialog {
    Q_OBJECT
public:
    ConfirmDeleteDialog(QWidget* parent, const QString& message,
                        const std::optional<QString>& title = std::nullopt);
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* deleteButton() const { return m_delete; }

private:
    QPushButton* m_cancel;
    QPushButton* m_delete;
};

bool confirmDeleteDialog(QWidget* parent, const QString& message,
                         const std::optional<QString>& title = std::nullopt);

} // namespace vd
