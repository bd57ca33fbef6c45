/*
 * Shows a live list of deleted rows and lets each one be restored or erased for good. watch()
 * opens the stream of trash items, and the lists it delivers go to show(), which builds either the
 * empty state or one card per item. restore() and purge() are coroutines started from a card: they
 * write through BackupApi and report in a snack bar without touching the cards, since the stream
 * brings the changed list. The screen can be destroyed while they wait, so QPointer guards stand
 * before it is used again.
 */
#include "features/backup/recently_deleted_screen.h"

#include "data/helpers/friendly_error.h"
#include "features/backup/restore_screen_states.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/buttons.h"
#include "shared/confirm_async.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/restore_gaps/entity_labels.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QCoro/QCoroFuture>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// Gives null without a container, also when the QPointer the callers pass has gone null, so each
// caller tests the result before using it.
std::shared_ptr<const BackupApi> trashApiFor(ProviderContainer* container) {
    if (!container)
        return nullptr;
    return container->read(faceProvider<BackupApi>());
}

} // namespace

RecentlyDeletedScreen::RecentlyDeletedScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().backupRecentlyDeleted(), parent)
    , m_container(container) {
    setObjectName(QStringLiteral("recentlyDeletedScreen"));
    m_states = new RestoreScreenStates(this, QStringLiteral("recentlyDeleted"));
    // A retry after a failed read runs watch() again from the loading state, with a new stream.
    connect(m_states, &RestoreScreenStates::retryRequested, this, &RecentlyDeletedScreen::watch);
    setBody(m_states);
    watch();
}

void RecentlyDeletedScreen::watch() {
    m_states->showLoading();
    const auto api = trashApiFor(m_container);
    if (!api)
        return;
    // The member keeps the stream alive after this method returns. On a retry the assignment drops
    // the screen's hold on the earlier one.
    m_stream = api->watchTrash();
    // The callbacks run later and hold a QPointer, so one that comes after the screen is destroyed
    // does nothing.
    QPointer<RecentlyDeletedScreen> self(this);
    m_stream->listen(
        [self](const std::vector<TrashItem>& items) {
            if (self)
                self->show(items);
        },
        [self](std::exception_ptr error) {
            if (self)
                self->m_states->showFailure(
                    friendlyError(error, AppLocalizations::ofOrTemplate().backupRecentlyDeletedItems()));
        });
}

// The title comes from the table and row carried in the item itself, so no lookup of a deleted row
// is needed. The cards and the purge question both use it and so name an item alike.
QString RecentlyDeletedScreen::itemTitle(QWidget* view, const TrashItem& item) {
    return entityRowTitle(AppLocalizations::ofOrTemplate(view), item.table, item.row);
}

void RecentlyDeletedScreen::say(const QString& text) {
    showSnackBarNow(SnackBarMessenger::root(), text);
}

// Builds all cards anew from each delivered list; no card is updated in place. The name hides
// QWidget::show() for calls on this type.
void RecentlyDeletedScreen::show(const std::vector<TrashItem>& items) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QVBoxLayout* column = m_states->showContent();
    QWidget* content = m_states->content();
    const ColorScheme& colors = activeColorScheme();
    if (items.empty()) {
        auto* empty = new QWidget(content);
        empty->setObjectName(QStringLiteral("recentlyDeletedEmpty"));
        auto* layout = new QVBoxLayout(empty);
        auto* icon = new QLabel(empty);
        icon->setPixmap(
            Icons::icon(QStringLiteral("delete_outline"), 48, colors.onSurfaceVariant).pixmap(48, 48));
        icon->setAlignment(Qt::AlignCenter);
        layout->addWidget(icon);
        auto* title =
            plainTextLabel(t.backupNothingDeletedRecently(), TypeRole::titleMedium, colors.onSurface, empty);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title);
        auto* text = plainTextLabel(t.backupDeletedPlantsAnimalsShow(), TypeRole::bodySmall,
                                    colors.onSurfaceVariant, empty);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        // Equal stretches above and below keep the message vertically centred.
        column->addStretch(1);
        column->addWidget(empty);
        column->addStretch(1);
        return;
    }
    auto* banner = new QWidget(content);
    auto* bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(spacing::xs, 0, spacing::xs, spacing::s);
    bannerRow->setSpacing(spacing::m);
    auto* info = new QLabel(banner);
    info->setPixmap(Icons::icon(QStringLiteral("info_outline"), 20, colors.onSurfaceVariant).pixmap(20, 20));
    bannerRow->addWidget(info, 0, Qt::AlignTop);
    auto* bannerText =
        plainTextLabel(t.backupDeletedPlantsAnimalsKept(), TypeRole::bodySmall, colors.onSurfaceVariant,
                       banner, QStringLiteral("recentlyDeletedBanner"));
    bannerText->setWordWrap(true);
    bannerRow->addWidget(bannerText, 1);
    column->addWidget(banner);
    for (const TrashItem& item : items) {
        auto* row = new QFrame(content);
        row->setObjectName(QStringLiteral("trashItem"));
        setSurfaceRole(row, SurfaceRole::container);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, spacing::s, 0);
        rowLayout->setSpacing(0);
        auto* tile = makeListTile(ListTile{entityIcon(item.table), itemTitle(this, item),
                                           t.backupDeletedAt(DateFormats::yMMMdWithTime(item.deletedAt)),
                                           QStringLiteral("trashTile")},
                                  row);
        // The lambda copies the item, because the list is only borrowed for this call while a
        // click comes later. A tap restores at once, without a question.
        connect(tile, &QPushButton::clicked, this, [this, item] { restore(item); });
        rowLayout->addWidget(tile, 1);
        auto* menuButton =
            iconButton(QStringLiteral("more_vert"), t.backupMore(), QStringLiteral("trashMenu"), row);
        menuButton->setPopupMode(QToolButton::InstantPopup);
        // QToolButton::setMenu() does not take ownership, so the button is made the menu's parent
        // and the menu goes with its card.
        auto* menu = new QMenu(menuButton);
        menu->addAction(t.backupRestore(), this, [this, item] { restore(item); })
            ->setObjectName(QStringLiteral("restore"));
        menu->addAction(t.backupDeleteForever(), this, [this, item] { purge(item); })
            ->setObjectName(QStringLiteral("purge"));
        menuButton->setMenu(menu);
        rowLayout->addWidget(menuButton, 0, Qt::AlignVCenter);
        column->addWidget(row);
    }
    // The stretch takes the spare height, so a short list stays at the top.
    column->addStretch(1);
}

// Takes the item by value so that the coroutine frame has its own copy while it waits, even if the
// list is rebuilt and the card that started it is gone.
QCoro::Task<> RecentlyDeletedScreen::restore(TrashItem item) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QPointer<RecentlyDeletedScreen> self(this);
    const auto api = trashApiFor(m_container);
    if (!api)
        co_return;
    auto restoring = api->restoreDeleted(item.id);
    Result<TrashRestore> done = co_await restoring;
    // The restore has ended by now, well or not. Without the screen its outcome is simply not
    // told, as say() is a member.
    if (!self)
        co_return;
    if (!done) {
        say(t.backupCouldNotRestoreFailure(failureReason(done.failure())));
        co_return;
    }
    // A call that succeeded may still have restored nothing: the row can be back already or not
    // restorable, and each case has its own text.
    switch (done.value()) {
    case TrashRestore::restored:
        say(t.backupRestored());
        break;
    case TrashRestore::alreadyThere:
        say(t.backupAlreadyRestored());
        break;
    case TrashRestore::notRestorable:
        say(t.backupCouldNotRestoreItem());
        break;
    }
}

// Unlike restore() this asks first, naming the item in the question. Success is silent: the card
// goes when the stream delivers the list without it.
QCoro::Task<> RecentlyDeletedScreen::purge(TrashItem item) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QPointer<RecentlyDeletedScreen> self(this);
    const auto api = trashApiFor(m_container);
    if (!api)
        co_return;
    auto asking =
        askToConfirm(this, t.backupDeleteForever(), t.backupItemWillPermanentlyRemoved(itemTitle(this, item)),
                     t.backupDeleteForever(), t.backupCancel(), "purgeConfirmDialog", "danger");
    const bool confirmed = co_await asking;
    // The question can be declined, and the screen can be closed while it is open, so both are
    // tested before anything is erased.
    if (!self || !confirmed)
        co_return;
    auto purging = api->purgeDeleted(item.id);
    Result<void> done = co_await purging;
    // Once confirmed, the purge is carried out even if the screen closes meanwhile; only the
    // failure message is then dropped.
    if (self && !done)
        say(writeFailedText(done.failure()));
}

} // namespace vd
