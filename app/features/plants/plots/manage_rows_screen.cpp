/*
 * Shows a plot's saved rows with their usage and lets the user add, rename, delete and drag them.
 * m_rows holds the order and m_usage the counts; reload fills both from PlanningApi and showRows
 * builds the list from them. Adding, renaming and deleting write first and then reload, so the
 * screen shows what was stored. Reordering changes m_rows first and reloads only if the write
 * fails.
 */
#include "features/plants/plots/manage_rows_screen.h"

#include "data/services/planning/public/planning_api.h"
#include "features/plants/plant_widgets.h"
#include "features/plants/plots/plot_presenter.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {
// Indexes into m_states, so the order has to match the order in which the constructor adds the
// pages.
enum RowsPage { kRowsLoading, kRowsEmpty, kRowsList };
} // namespace

// Shared by the list and the refusal to delete: 0 gives the text for an empty row, 1 the singular
// and 3 the text with the count.
QString ManageRowsScreen::usageText(int count) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (count <= 0)
        return t.plantsEmptySafeDelete();
    return count == 1 ? t.plantsOneActivePlanting() : t.plantsCountActivePlantings(count);
}

ManageRowsScreen::ManageRowsScreen(const Zone& plot, ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().plantsManageRowsTitle(), parent)
    , m_plot(plot)
    , m_container(container ? *container : *ProviderContainer::current()) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("manageRowsScreen"));
    const auto& s = activeColorScheme();
    auto* add = iconButton(QStringLiteral("add"), t.plantsAddRow(), QStringLiteral("addRowAction"), this,
                           s.onSurface);
    connect(add, &QToolButton::clicked, this, &ManageRowsScreen::addRow);
    addAction(add);

    m_states = new QStackedWidget(this);
    m_states->addWidget(loadingPane(m_states));
    auto* empty = new QWidget(m_states);
    empty->setObjectName(QStringLiteral("noRowsState"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(Icons::label(QStringLiteral("view_agenda"), 48, s.outline, empty), 0,
                           Qt::AlignHCenter);
    m_emptyText = typeLabel(t.plantsNoRowsSavedYet(plot.name), TypeRole::bodyLarge, s.onSurface, empty);
    m_emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyText);
    auto* hint = typeLabel(t.plantsRowsGetAutoAdded(), TypeRole::bodySmall, s.outline, empty);
    hint->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(hint);
    emptyColumn->addStretch(2);
    m_states->addWidget(empty);

    m_list = new QListWidget(m_states);
    m_list->setObjectName(QStringLiteral("rowsList"));
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setSpacing(spacing::xs);
    m_list->setFrameShape(QFrame::NoFrame);
    // A drag moves the items inside the list widget itself, so the new order is read back from the
    // items afterwards. Rebuilding the list with showRows does not move rows and does not trigger
    // this.
    connect(m_list->model(), &QAbstractItemModel::rowsMoved, this, [this] { storeListOrder(); });
    m_states->addWidget(m_list);
    setBody(m_states);
    // The loading pane is the first page and stays visible until this read is answered.
    reload();
}

// Replaces names and counts together, so they come from the same answer. After a failed read both
// keep what they had, and showRows still runs, which also takes the screen off the loading page.
void ManageRowsScreen::reload() {
    whenAnswered(
        this, m_container.read(faceProvider<PlanningApi>())->rowsWithUsage(m_plot.id),
        [this](const std::vector<std::pair<QString, int>>& rows) {
            m_rows.clear();
            m_usage.clear();
            for (const auto& [name, count] : rows) {
                m_rows << name;
                m_usage.insert(name, count);
            }
            showRows();
        },
        [this](const Failure& failure) {
            showSnackBarNow(SnackBarMessenger::root(), readFailedText(failure));
            showRows();
        });
}

void ManageRowsScreen::showRows() {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Also deletes the tiles set on the items, so no pointer to a tile may be kept across a call.
    m_list->clear();
    if (m_rows.isEmpty()) {
        m_states->setCurrentIndex(kRowsEmpty);
        return;
    }
    const auto& s = activeColorScheme();
    QPointer<ManageRowsScreen> self(this);
    for (const QString& name : m_rows) {
        auto* item = new QListWidgetItem(m_list);
        // The item has no text of its own, as the tile draws the name. storeListOrder reads the
        // order from this value, so without it a drag would store empty names.
        item->setData(Qt::UserRole, name);
        auto* tile = new QFrame;
        tile->setObjectName(QStringLiteral("rowTile_") + name);
        setSurfaceRole(tile, SurfaceRole::container);
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(spacing::m, spacing::s, spacing::s, spacing::s);
        row->addWidget(Icons::label(QStringLiteral("drag_indicator"), 22, s.outline, tile));
        auto* lines = new QVBoxLayout;
        lines->setSpacing(0);
        lines->addWidget(typeLabel(name, TypeRole::bodyLarge, s.onSurface, tile, true));
        auto* usage = typeLabel(usageText(m_usage.value(name)), TypeRole::bodySmall, s.outline, tile, true);
        usage->setObjectName(QStringLiteral("rowUsage"));
        lines->addWidget(usage);
        row->addLayout(lines, 1);
        auto* more =
            iconButton(QStringLiteral("more_vert"), t.plantsMoreActions(), QStringLiteral("rowMenu"), tile);
        // With the tile as context the connection ends when the list is rebuilt. The name is
        // captured by value, so the menu's actions do not need the tile.
        connect(more, &QToolButton::clicked, tile, [self, more, name] {
            if (!self)
                return;
            QMenu menu(self);
            menu.addAction(AppLocalizations::ofOrTemplate().plantsRename(), self, [self, name] {
                if (self)
                    self->renameRow(name);
            });
            menu.addAction(AppLocalizations::ofOrTemplate().plantsDelete(), self, [self, name] {
                if (self)
                    self->deleteRow(name);
            });
            menu.exec(more->mapToGlobal(QPoint(0, more->height())));
        });
        row->addWidget(more);
        // The list lays out items by their own hint and does not ask the widget set on them, so
        // the tile's size is passed on.
        item->setSizeHint(tile->sizeHint());
        m_list->setItemWidget(item, tile);
    }
    m_states->setCurrentIndex(kRowsList);
}

void ManageRowsScreen::addRow() {
    const auto& t = AppLocalizations::ofOrTemplate();
    QPointer<ManageRowsScreen> self(this);
    const auto answer = PlotPresenter::current().askRowName(this, {}, t.plantsAddRow());
    // A cancelled question, a closed screen and a blank name all end here without a write.
    if (!answer || !self || answer->trimmed().isEmpty())
        return;
    whenAnswered(this, m_container.read(faceProvider<PlanningApi>())->addRow(m_plot.id, *answer),
                 [this](const Result<void>& saved) {
                     if (!saved)
                         showSnackBarNow(SnackBarMessenger::root(), writeFailedText(saved.failure()));
                     reload();
                 });
}

// Asks with the current name filled in, and writes only if the trimmed answer is neither empty nor
// the old name.
void ManageRowsScreen::renameRow(const QString& name) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QPointer<ManageRowsScreen> self(this);
    const auto answer = PlotPresenter::current().askRowName(this, name, t.plantsRenameRow());
    if (!answer || !self)
        return;
    const QString typed = answer->trimmed();
    if (typed.isEmpty() || typed == name)
        return;
    whenAnswered(
        this, m_container.read(faceProvider<PlanningApi>())->renameRow(m_plot.id, name, typed),
        [this, name, typed](bool renamed) {
            // There are two ways to fail: the service answers false when it did not rename, and
            // the failure callback below handles a failed write. Both say so and reload.
            if (!renamed)
                showSnackBarNow(SnackBarMessenger::root(),
                                AppLocalizations::ofOrTemplate().plantsRowRenameFailed(name, typed));
            reload();
        },
        [this](const Failure& failure) {
            showSnackBarNow(SnackBarMessenger::root(), writeFailedText(failure));
            reload();
        });
}

void ManageRowsScreen::deleteRow(const QString& name) {
    // Counted afresh: a planting may have been tagged since the list was read.
    whenAnswered(
        this, m_container.read(faceProvider<PlanningApi>())->rowUsage(m_plot.id, name),
        [this, name](int count) { confirmDeleteRow(name, count); },
        [](const Failure& failure) { showSnackBarNow(SnackBarMessenger::root(), readFailedText(failure)); });
}

// Second half of deleteRow, run with the fresh count. A row with even one active planting is
// refused with a message; at 0 the user is asked first.
void ManageRowsScreen::confirmDeleteRow(const QString& name, int count) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (count > 0) {
        showSnackBarNow(SnackBarMessenger::root(), t.plantsRowInUse(name, usageText(count)));
        return;
    }
    QPointer<ManageRowsScreen> self(this);
    const bool yes = PlotPresenter::current().confirm(
        this, t.plantsDeleteRowAsk(name), t.plantsDeleteRowExplanation(), t.plantsDelete(), false);
    if (!yes || !self)
        return;
    whenAnswered(this, m_container.read(faceProvider<PlanningApi>())->removeRow(m_plot.id, name),
                 [this](const Result<void>& saved) {
                     if (!saved)
                         showSnackBarNow(SnackBarMessenger::root(), writeFailedText(saved.failure()));
                     reload();
                 });
}

// Sends the complete list of names, not the single move, so m_rows has to hold the full new order
// before the call.
void ManageRowsScreen::storeOrder() {
    whenAnswered(this, m_container.read(faceProvider<PlanningApi>())->replaceRows(m_plot.id, m_rows),
                 // A failed store shows the stored order again.
                 [this](const Result<void>& saved) {
                     if (saved)
                         return;
                     showSnackBarNow(SnackBarMessenger::root(), writeFailedText(saved.failure()));
                     reload();
                 });
}

// Moves one row by index, where the target counts after the row has been taken out. With A, B, C,
// moving 0 to 2 leaves B, C and inserts A at 2, giving B, C, A. A target of 9 is clamped to the
// end as well, while a source out of range is ignored.
void ManageRowsScreen::reorder(int from, int to) {
    if (from < 0 || from >= m_rows.size())
        return;
    QStringList next = m_rows;
    const QString moved = next.takeAt(from);
    next.insert(std::clamp(to, 0, static_cast<int>(next.size())), moved);
    m_rows = next;
    showRows();
    storeOrder();
}

// Takes over the order left by a drag. The list already shows it, so unlike reorder this does not
// call showRows.
void ManageRowsScreen::storeListOrder() {
    QStringList next;
    for (int i = 0; i < m_list->count(); ++i)
        next << m_list->item(i)->data(Qt::UserRole).toString();
    // A drop that leaves the order as it was needs no write.
    if (next == m_rows)
        return;
    m_rows = next;
    storeOrder();
}

} // namespace vd
