#include "shared/row_actions/row_action_menu.h"

#include "l10n/app_localizations.h"
#include "shared/icons.h"

#include <QMenu>

namespace vd {

RowActionMenu::RowActionMenu(std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent)
    : QToolButton(parent) {
    setObjectName(QStringLiteral("rowActionMenu"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    setToolTip(texts.rowMenuTooltip());
    setAccessibleName(texts.rowMenuTooltip());
    setAutoRaise(true);
    setIcon(Icons::icon(QStringLiteral("more_vert"), 20));
    setIconSize(QSize(20, 20));
    setPopupMode(QToolButton::InstantPopup);
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    auto* menu = new QMenu(this);
    if (onEdit) {
        m_edit = menu->addAction(texts.rowMenuEdit());
        m_edit->setObjectName(QStringLiteral("rowMenuEdit"));
        m_edit->setData(QStringLiteral("edit"));
        connect(m_edit, &QAction::triggered, this, [onEdit] { onEdit(); });
    }
    m_delete = menu->addAction(texts.rowMenuDelete());
    m_delete->setObjectName(QStringLiteral("rowMenuDelete"));
    m_delete->setData(QStringLiteral("delete"));
    connect(m_delete, &QAction::triggered, this, [onDelete] {
        if (onDelete)
            onDelete();
    });
    setMenu(menu);
}

} // namespace vd
