#pragma once

// The three-dot button of a list row: "Edit" (only with an edit action) and "Delete". The menu
// asks nothing; a delete action calls confirmDeleteDialog itself first. Usage:
//   auto* menu = new RowActionMenu([=] { openEditor(id); }, [=] {
//       if (confirmDeleteDialog(this, tr("This harvest will be removed."))) remove(id);
//   }, this);

#include <QToolButton>
#include <functional>

class QAction;

namespace vd {

class RowActionMenu : public QToolButton {
    Q_OBJECT
public:
    RowActionMenu(std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent = nullptr);
    // The menu's entries ("edit" and "delete" in their data), for tests.
    QAction* editAction() const { return m_edit; }
    QAction* deleteAction() const { return m_delete; }

private:
    QAction* m_edit = nullptr;
    QAction* m_delete = nullptr;
};

} // namespace vd
