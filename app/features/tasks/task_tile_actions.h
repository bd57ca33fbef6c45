#pragma once

// What a task tile's menu offers and does: mark done (through the reminder's action), snooze a
// day, edit a task of one's own, dismiss, and mute a generated reminder for the rest of the year;
// and the list's "Dismiss all overdue".

#include "data/services/tasks/public/tasks_api.h"

#include <QCoro/QCoroTask>
#include <QPoint>
#include <QPointer>
#include <vector>

class QMenu;
class QWidget;

namespace vd {

class ProviderContainer;

enum class TileAction { done, snooze, edit, dismiss, mute };

// The entries for a reminder, in menu order; none for a finished one.
std::vector<TileAction> tileActionsFor(const Reminder& reminder);
QString tileActionLabel(TileAction action);
// The "tileMenu" menu of the entries; choosing one runs it.
QMenu* buildTileMenu(QWidget* context, ProviderContainer* container, const Reminder& reminder);
// Opens the menu under a tile's menu button, running from the button's outer edge into the card
// (`anchor`: the button's bottom outer corner, in global coordinates), in the list's direction.
void popupTileMenu(QMenu* menu, const QPoint& anchor, Qt::LayoutDirection direction);

QCoro::Task<> runTileAction(QPointer<QWidget> context, ProviderContainer* container, Reminder reminder,
                            TileAction action);
// Asks first; then dismisses every reminder of the list and says how many.
QCoro::Task<> dismissAllOverdue(QPointer<QWidget> context, ProviderContainer* container,
                                std::vector<Reminder> overdue);

} // namespace vd
