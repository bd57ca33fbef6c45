#include "features/backup/restore_points_screen.h"
#include "l10n/app_localizations.h"

#include "data/helpers/friendly_error.h"
#include "features/backup/restore_flows.h"
#include "features/backup/restore_screen_states.h"
#include "features/backup/restore_texts.h"
#include "l10n/date_formats.h"
#include "shared/answered.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/file_dialog_file_picker.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QCoro/QCoroFuture>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

namespace {

std::shared_ptr<const BackupApi> backupApiFor(ProviderContainer* container) {
    if (!container)
        return nullptr;
    return container->read(faceProvider<BackupApi>());
}

QLabel* mutedLine(const QString& text, QWidget* parent, const QString& name) {
    auto* label =
        plainTextLabel(text, TypeRole::bodySmall, activeColorScheme().onSurfaceVariant, parent, name);
    label->setWordWrap(true);
    return label;
}

QLabel* sectionHeader(const QString& text, QWidget* parent) {
    auto* header = plainTextLabel(text, TypeRole::titleSmall, activeColorScheme().onSurface, parent,
                                  QStringLiteral("restoreSectionHeader"));
    // A folder path may be long: it wraps rather than widening the column.
    header->setWordWrap(true);
    header->setContentsMargins(0, spacing::l, 0, spacing::xs);
    return header;
}

} // namespace

QPushButton* RestorePointsScreen::backupTile(const BackupEntry& entry, QWidget* parent) {
    auto* tile =
        makeListTile(ListTile{RestoreTexts::isRestorePoint(entry.fileName) ? QStringLiteral("history")
                                                                           : QStringLiteral("inventory_2"),
                              DateFormats::yMMMdWithTime(entry.lastModified),
                              RestoreTexts::kindLabel(entry.fileName) + QStringLiteral(" \u00b7 ") +
                                  RestoreTexts::sizeText(entry.size),
                              QStringLiteral("backupTile"), SurfaceRole::container},
                     parent);
    return tile;
}

std::optional<BackupEntry> showBackupListSheet(QWidget* context, const std::vector<BackupEntry>& entries,
                                               const QString& emptyText, const QString& title) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("backupListSheet"));
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(plainTextLabel(title, TypeRole::titleMedium, activeColorScheme().onSurface, content,
                                     QStringLiteral("backupListTitle")));
    if (entries.empty())
        layout->addWidget(mutedLine(emptyText, content, QStringLiteral("backupListEmpty")));
    std::optional<BackupEntry> chosen;
    for (const BackupEntry& entry : entries) {
        auto* tile = RestorePointsScreen::backupTile(entry, content);
        QObject::connect(tile, &QPushButton::clicked, content, [content, &chosen, entry] {
            chosen = entry;
            if (auto* dialog = qobject_cast<QDialog*>(content->window()))
                dialog->accept();
        });
        layout->addWidget(tile);
    }
    showBottomSheet(context, content);
    return chosen;
}

RestorePointsScreen::RestorePointsScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().backupBackupsRestorePoints(), parent)
    , m_container(container) {
    setObjectName(QStringLiteral("restorePointsScreen"));
    m_states = new RestoreScreenStates(this, QStringLiteral("restorePoints"));
    connect(m_states, &RestoreScreenStates::retryRequested, this, [this] {
        m_states->showLoading();
        reload();
    });
    setBody(m_states);
    reload();
}

void RestorePointsScreen::reload() {
    if (!m_states->isShowingContent())
        m_states->showLoading();
    const auto api = backupApiFor(m_container);
    if (!api)
        return;
    const int asked = ++m_reads;
    whenAnswered(this, api->restoreSources(), [this, asked](Result<RestoreSources> sources) {
        if (asked != m_reads)
            return; // a later read is on its way
        if (sources)
            show(sources.value());
        else
            showFailure(sources.failure());
    });
}

void RestorePointsScreen::showFailure(const Failure& failure) {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_states->showFailure(friendlyError(failure, t.backupBackups()));
}

void RestorePointsScreen::show(const RestoreSources& sources) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QVBoxLayout* column = m_states->showContent();
    QWidget* content = m_states->content();
    auto* buttons = new QWidget(content);
    auto* flow = new FlowLayout(buttons);
    auto* look = kitButton(ButtonRole::outlined, t.backupLookFolder(), buttons, QStringLiteral("folder_open"),
                           QStringLiteral("lookInFolder"));
    auto* pick = kitButton(ButtonRole::outlined, t.backupPickBackupFile(), buttons,
                           QStringLiteral("file_open"), QStringLiteral("pickBackupFile"));
    connect(look, &QPushButton::clicked, this, [this] { lookInFolder(); });
    connect(pick, &QPushButton::clicked, this, [this] { pickFile(); });
    flow->addWidget(look);
    flow->addWidget(pick);
    column->addWidget(buttons);

    column->addWidget(sectionHeader(t.backupBackupsFolder(sources.folderLabel), content));
    if (sources.backups.empty())
        column->addWidget(mutedLine(t.backupNoBackupsHereYet(), content, QStringLiteral("noBackups")));
    for (const BackupEntry& entry : sources.backups) {
        auto* tile = backupTile(entry, content);
        connect(tile, &QPushButton::clicked, this, [this, entry] { restore(entry); });
        column->addWidget(tile);
    }
    column->addWidget(
        mutedLine(t.backupBackupsFromPreviousInstall(), content, QStringLiteral("backupsHint")));
    column->addWidget(sectionHeader(t.backupRestorePoint(), content));
    column->addWidget(mutedLine(sources.restorePoints.empty() ? t.backupNoRestorePointsYet()
                                                              : t.backupEachSnapshotFullState(),
                                content, QStringLiteral("restorePointsNote")));
    for (const BackupEntry& entry : sources.restorePoints) {
        auto* tile = backupTile(entry, content);
        connect(tile, &QPushButton::clicked, this, [this, entry] { restore(entry); });
        column->addWidget(tile);
    }
    column->addStretch(1);
}

void RestorePointsScreen::restore(const BackupEntry& entry) {
    QPointer<RestorePointsScreen> self(this);
    RestoreFlows::restoreEntry(this, m_container, entry, [self] {
        if (self)
            self->reload();
    });
}

QCoro::Task<> RestorePointsScreen::lookInFolder() {
    const auto& t = AppLocalizations::ofOrTemplate();
    QPointer<RestorePointsScreen> self(this);
    const auto api = backupApiFor(m_container);
    if (!api)
        co_return;
    const std::optional<QString> folder =
        FileDialogFilePicker::current().pickFolder(this, t.backupLookFolder(), QString());
    if (!self || !folder)
        co_return;
    auto listing = api->backupsIn(*folder);
    Result<std::vector<BackupEntry>> entries = co_await listing;
    if (!self)
        co_return;
    if (!entries) {
        showSnackBarNow(SnackBarMessenger::root(),
                        t.backupCouldntOpenFolderFailure(failureReason(entries.failure())));
        co_return;
    }
    const auto chosen = showBackupListSheet(this, entries.value(), t.backupNoBackupsFoundFolder(*folder),
                                            t.backupBackupsFolder(*folder));
    if (self && chosen)
        restore(*chosen);
}

QCoro::Task<> RestorePointsScreen::pickFile() {
    const auto& t = AppLocalizations::ofOrTemplate();
    QPointer<RestorePointsScreen> self(this);
    const auto api = backupApiFor(m_container);
    if (!api)
        co_return;
    const std::optional<QString> file =
        FileDialogFilePicker::current().pickOpenFile(this, t.backupPickBackupFile(), {});
    if (!self || !file)
        co_return;
    auto stating = api->backupEntryFor(*file);
    Result<BackupEntry> entry = co_await stating;
    if (!self || !entry)
        co_return;
    restore(entry.value());
}

} // namespace vd
