/*
 * Takes the user through restoring a backup, either from a picked file or from an entry already
 * listed. Both flows run in the same order: preview the file, ask about another schema version,
 * work out what would be deleted, confirm, apply, refresh the app's data and tell the outcome.
 * Nothing is applied before confirmRestore() returns true. Each wait or dialog can outlast the
 * screen, so the flows hold it in a QPointer and test it again after each step that leads to the
 * restore. Once the restore is being applied, its outcome is told even without the screen.
 */
#include "features/backup/restore_flows.h"

#include "features/backup/restore_deletion_preview_screen.h"
#include "features/backup/restore_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/buttons.h"
#include "shared/dialog_layout.h"
#include "shared/failure_reason.h"
#include "shared/file_dialog_file_picker.h"
#include "shared/in_window_dialog.h"
#include "shared/loading_dialog.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/restore_gaps/restore_gap_dialogs.h"
#include "shared/restore_gaps/restore_gap_texts.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QCoro/QCoroFuture>
#include <QFileInfo>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>

namespace vd {

namespace {

// Null without a container; both flows then end without a word.
std::shared_ptr<const BackupApi> restoreApiOf(ProviderContainer* container) {
    if (!container)
        return nullptr;
    return container->read(faceProvider<BackupApi>());
}

// Goes through the root messenger and needs no screen, so a message can be shown after the page
// that began the flow is gone.
void tellUser(const QString& text, const SnackBar* bar = nullptr) {
    if (bar)
        showSnackBarNow(SnackBarMessenger::root(), *bar);
    else
        showSnackBarNow(SnackBarMessenger::root(), text);
}

// The deletion list over the dialog, which stays open beneath it.
void showDeletionPreview(QWidget* parent, const DeletionDiff& lost,
                         const std::shared_ptr<const BackupApi>& api) {
    const auto& t = AppLocalizations::ofOrTemplate();
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("restoreDeletionPreviewDialog"));
    auto* layout = new QVBoxLayout(&dialog);
    // The page stays inside the card's rounded corners.
    layout->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    // The page is a child of the dialog, so it is destroyed with it when this function returns.
    auto* page = new RestoreDeletionPreviewScreen(lost, api, &dialog);
    layout->addWidget(page, 1);
    auto* back = dialogButton(t.backupBack(), "text", "previewBack", &dialog);
    QObject::connect(back, &QPushButton::clicked, &dialog, &QDialog::reject);
    layout->addLayout(dialogButtonRow({back}));
    // Room for the list; a small window still bounds it.
    dialog.setMinimumSize(520, 560);
    // exec() runs its own event loop, so the page's reads are answered and "Show more" works while
    // this call blocks.
    dialog.exec();
}

// Text with word wrap on, so that long translated sentences grow in height and do not widen the
// dialog.
QLabel* wrapped(const QString& text, TypeRole role, const QColor& color, QWidget* parent,
                const QString& name = {}) {
    auto* label = plainTextLabel(text, role, color, parent, name);
    label->setWordWrap(true);
    return label;
}

// The deletion sentence and its review button, when anything would be lost.
void addDeletionPart(QVBoxLayout* layout, QDialog* dialog, const DeletionDiff& lost,
                     const std::shared_ptr<const BackupApi>& api, const QString& sentence) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // An empty diff adds neither the sentence nor the button, so the confirmation does not mention
    // deletions at all.
    if (lost.empty())
        return;
    const ColorScheme& colors = activeColorScheme();
    auto* text =
        wrapped(sentence, TypeRole::labelLarge, colors.error, dialog, QStringLiteral("deletionSentence"));
    layout->addWidget(text);
    auto* review = dialogButton(t.backupReviewWhatWillDeleted(), "outlined", "reviewDeletions", dialog);
    setButtonIcon(review, QStringLiteral("checklist"));
    // The lambda keeps its own copies of the diff and the api pointer, so the list can be opened
    // repeatedly and relies on no reference passed in here.
    QObject::connect(review, &QPushButton::clicked, dialog,
                     [dialog, lost, api] { showDeletionPreview(dialog, lost, api); });
    layout->addWidget(review, 0, Qt::AlignLeading);
}

// The one confirmation of every restore of a file: what it replaces and that a restore point of
// it is saved first, the backup's details and notable counts, what it deletes (with the list)
// and what it puts back to the backup's version.
bool confirmRestore(QWidget* screen, const QString& fileName, const QDateTime& fileTime,
                    const ImportPreview& preview, const DeletionDiff& lost,
                    const std::shared_ptr<const BackupApi>& api) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& colors = activeColorScheme();
    InWindowDialog dialog(screen);
    dialog.setObjectName(QLatin1String(RestoreFlows::kConfirmName));
    // The file name alone decides the title: a restore point is put back under its own wording,
    // any other file under the one for replacing all data.
    auto* outer = messageDialogLayout(&dialog, RestoreTexts::forDialog(RestoreTexts::isRestorePoint(fileName)
                                                                           ? t.backupReApplyRestorePoint()
                                                                           : t.backupReplaceAllLocalData()));
    // Only the details scroll. The buttons are added to the outer layout below, so they stay in
    // view however long the counts and sentences get.
    auto* scroll = new QScrollArea(&dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* warning = new QFrame(content);
    warning->setObjectName(QStringLiteral("restoreWarning"));
    setSurfaceRole(warning, SurfaceRole::errorContainer, radius::small);
    auto* warningLayout = new QVBoxLayout(warning);
    warningLayout->setContentsMargins(10, 10, 10, 10);
    // The warning needs some date, so a file that does not state its export time falls back to the
    // time the caller passed, which is the file's modification time.
    const QDateTime when = preview.exportedAt ? preview.exportedAt->toLocalTime() : fileTime;
    warningLayout->addWidget(wrapped(
        RestoreTexts::forDialog(t.backupReplacesAllRows(QString::number(preview.currentRowCountTotal()),
                                                        QString::number(preview.fileRowCountTotal()),
                                                        DateFormats::yMMMdWithTime(when))),
        TypeRole::labelLarge, colors.onErrorContainer, warning, QStringLiteral("restoreWarningText")));
    layout->addWidget(warning);

    layout->addWidget(wrapped(t.backupBackupDetails(), TypeRole::labelLarge, colors.onSurface, content));
    // Here the fallback is not used: a file without an export time has its modification time in
    // the warning above but an unknown date in this line.
    const QString exported = preview.exportedAt
                                 ? DateFormats::yMMMdWithTime(preview.exportedAt->toLocalTime())
                                 : t.backupUnknownDate();
    layout->addWidget(wrapped(t.backupExportedAt(exported), TypeRole::bodyMedium, colors.onSurface, content,
                              QStringLiteral("restoreExported")));
    // Shown only when the versions match. For any other version the user has already agreed to a
    // separate question in restoreLossesToConfirm().
    if (preview.schemaVersion == kCurrentSchemaVersion)
        layout->addWidget(wrapped(t.backupSchemaMatches(QString::number(kCurrentSchemaVersion)),
                                  TypeRole::bodyMedium, colors.onSurface, content,
                                  QStringLiteral("restoreSchema")));
    layout->addWidget(wrapped(t.backupNotableCounts(), TypeRole::labelLarge, colors.onSurface, content));
    for (const QString& line : RestoreTexts::highlightCounts(preview))
        layout->addWidget(wrapped(QStringLiteral("\u2022 ") + line, TypeRole::bodySmall, colors.onSurface,
                                  content, QStringLiteral("restoreCount")));
    addDeletionPart(layout, &dialog, lost, api, RestoreTexts::hubDeletionSentence(lost.count()));
    // The sentence is optional: when nothing would be put back to the backup's version there is no
    // line for it.
    if (const auto reverted = RestoreTexts::revertedSentence(AppLocalizations::ofOrTemplate(screen), lost))
        layout->addWidget(wrapped(*reverted, TypeRole::bodyMedium, colors.onSurface, content,
                                  QStringLiteral("revertedSentence")));
    layout->addWidget(wrapped(t.backupOwnApiKeysWeather(), TypeRole::bodySmall, colors.onSurfaceVariant,
                              content, QStringLiteral("restoreKeysNote")));
    // Set once the content has its layout and all its widgets, as QScrollArea requires the layout
    // to be in place for the content to be shown properly.
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto* cancel = dialogButton(t.backupCancel(), "text", "confirmCancel", &dialog);
    auto* replace = dialogButton(t.backupReplaceAllData(), "danger", "confirmAccept", &dialog);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(replace, &QPushButton::clicked, &dialog, &QDialog::accept);
    outer->addLayout(dialogButtonRow({cancel, replace}));
    // Only the replace button accepts. Cancel and Escape both reject, and the callers treat that
    // as the end of the flow.
    return dialog.exec() == QDialog::Accepted;
}

// How every restore of a file ends. The restore can turn an area off or on, and the shell then
// builds its tabs anew without the page that asked: the outcome is told all the same, under the
// window.
void showComplete(QWidget* screen, const RestoreResult& result) {
    // Without a screen there is no parent for a dialog, so the same completion text goes to the
    // snack bar, without the summary of gaps and its details.
    if (!screen) {
        tellUser(RestoreTexts::completionText(result));
        return;
    }
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto summary = restoreGapsSummaryLine(AppLocalizations::ofOrTemplate(screen), result.gaps);
    InWindowDialog dialog(screen);
    dialog.setObjectName(QLatin1String(RestoreFlows::kCompleteName));
    auto* layout = messageDialogLayout(&dialog, RestoreTexts::forDialog(t.backupRestoreComplete()));
    layout->addWidget(dialogText(RestoreTexts::forDialog(RestoreTexts::completionText(result)), &dialog));
    // No summary means there are no gaps to report, so the dialog is then just the completion text
    // and the OK button.
    if (summary) {
        layout->addWidget(wrapped(*summary, TypeRole::bodySmall, activeColorScheme().onSurfaceVariant,
                                  &dialog, QStringLiteral("restoreGapSummary")));
        auto* details = dialogButton(t.backupSeeWhatsAffected(), "text", "restoreGapDetails", &dialog);
        const auto gaps = result.gaps;
        // Capturing the dialog by reference holds here because the button is its child and can
        // only be clicked while exec() below is running.
        QObject::connect(details, &QPushButton::clicked, &dialog,
                         [&dialog, gaps] { showRestoreGapDetails(&dialog, gaps); });
        layout->addWidget(details, 0, Qt::AlignLeading);
    }
    auto* ok = dialogButton(t.backupOk(), "filled", "confirmAccept", &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addLayout(dialogButtonRow({ok}));
    dialog.exec();
}

// The QPointer turns null when the dialog is destroyed, for example along with its parent, and
// there is then nothing left to finish.
void closeLoading(QPointer<LoadingDialog>& loading) {
    if (loading)
        loading->finish();
}

// After a readable preview: the user agrees to a restore from another version, then the rows the
// restore would delete. None when the flow stops here (declined, screen gone, or the diff failed,
// told as `unreadable` and why).
QCoro::Task<std::optional<DeletionDiff>>
restoreLossesToConfirm(QPointer<QWidget> screen, std::shared_ptr<const BackupApi> api,
                       const ImportPreview& preview, std::function<QString(const QString&)> unreadable) {
    // The order matters: the warning is shown only for another version, anything but a clear yes
    // ends the flow, and the screen is tested after the warning because it can vanish while that
    // is open.
    if (preview.schemaVersion != kCurrentSchemaVersion &&
        (showVersionMismatchWarning(screen, preview.schemaVersion) != true || !screen))
        co_return std::nullopt;
    // The preview is only a reference across this wait. It holds because the callers await this
    // coroutine at once and keep the preview in their own frame.
    auto diffing = api->restoreDeletionDiff(preview.payload);
    Result<DeletionDiff> lost = co_await diffing;
    if (!screen)
        co_return std::nullopt;
    if (!lost) {
        // The caller's function puts the reason into its own sentence, so a picked file and a
        // listed entry are reported in different words. It is held by value, as it is used after
        // the wait.
        tellUser(unreadable(failureReason(lost.failure())));
        co_return std::nullopt;
    }
    // Moves the diff out of the result, as its lists of row ids can be long.
    co_return std::move(lost.value());
}

} // namespace

// Restores from a file the user picks. Cancelling the picker or a question ends it silently; a
// file that cannot be read or a restore that fails is told in a snack bar.
QCoro::Task<> RestoreFlows::restoreFromBackup(QWidget* screenWidget, ProviderContainer* containerPtr) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QPointer<QWidget> screen(screenWidget);
    QPointer<ProviderContainer> container(containerPtr);
    const auto api = restoreApiOf(container);
    if (!api || !screen)
        co_return;
    const std::optional<QString> file = FileDialogFilePicker::current().pickOpenFile(
        screen, t.backupRestoreFromBackup(), {QStringLiteral("json"), QStringLiteral("zip")});
    if (!file || !screen)
        co_return;
    auto previewing = api->previewRestore(*file);
    Result<ImportPreview> preview = co_await previewing;
    if (!screen)
        co_return;
    if (!preview) {
        const Failure& failure = preview.failure();
        // A refusal carries a message that is shown as it stands; any other kind of failure is
        // turned into a reason inside a general sentence.
        if (failure.kind == FailureKind::refused)
            tellUser(failure.message);
        else
            tellUser(t.backupCouldNotReadBackup(failureReason(failure)));
        co_return;
    }
    const std::optional<DeletionDiff> lost =
        co_await restoreLossesToConfirm(screen, api, preview.value(), [](const QString& why) {
            return AppLocalizations::ofOrTemplate().backupCouldNotReadBackup(why);
        });
    const QFileInfo picked(*file);
    // The tests run left to right: the diff is dereferenced only when there is one, and the screen
    // is tested last because the confirmation may have outlived it.
    if (!lost ||
        !confirmRestore(screen, picked.fileName(), picked.lastModified(), preview.value(), *lost, api) ||
        !screen)
        co_return;
    // Held in a QPointer because the dialog can be destroyed during the waits below, before
    // closeLoading() reaches it.
    QPointer<LoadingDialog> loading = showLoadingDialog(screen, t.backupRestoring());
    auto applying = api->applyRestore(preview.value().payload);
    Result<RestoreResult> result = co_await applying;
    // The screen is not tested here, unlike after the earlier waits: the data may have been
    // replaced by now, so both failure and success are told in any case.
    if (!result) {
        closeLoading(loading);
        const Failure& failure = result.failure();
        if (failure.kind == FailureKind::refused)
            tellUser(failure.message);
        else
            tellUser(t.backupRestoreFailedFailure(failureReason(failure)));
        co_return;
    }
    // The refresh comes before the loading dialog closes, so the user does not get back to screens
    // that still show the old data. It is skipped if the container has gone.
    if (container) {
        auto refreshing = refreshAfterBulkDataChange(*container);
        co_await refreshing;
    }
    closeLoading(loading);
    showComplete(screen, result.value());
}

// The same flow for a backup that is already listed, so there is no picker and the name and time
// come from the entry. The entry and the callback are taken by value, because the coroutine uses
// them after the caller has moved on.
QCoro::Task<> RestoreFlows::restoreEntry(QWidget* screenWidget, ProviderContainer* containerPtr,
                                         BackupEntry entry, std::function<void()> onRestored) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QPointer<QWidget> screen(screenWidget);
    QPointer<ProviderContainer> container(containerPtr);
    const auto api = restoreApiOf(container);
    if (!api || !screen)
        co_return;
    auto previewing = api->previewRestore(entry.path);
    Result<ImportPreview> preview = co_await previewing;
    if (!screen)
        co_return;
    if (!preview) {
        const Failure& failure = preview.failure();
        // Here a refusal's message is also placed inside the snapshot sentence, where
        // restoreFromBackup() shows it alone.
        tellUser(t.backupCouldNotReadSnapshot(
            (failure.kind == FailureKind::refused ? failure.message : failureReason(failure))));
        co_return;
    }
    const std::optional<DeletionDiff> lost =
        co_await restoreLossesToConfirm(screen, api, preview.value(), [](const QString& why) {
            return AppLocalizations::ofOrTemplate().backupCouldNotReadSnapshot(why);
        });
    // The entry's modification time is passed for backups that do not state when they were
    // exported.
    if (!lost || !confirmRestore(screen, entry.fileName, entry.lastModified, preview.value(), *lost, api) ||
        !screen)
        co_return;
    QPointer<LoadingDialog> loading = showLoadingDialog(screen, t.backupRestoring());
    auto applying = api->applyRestore(preview.value().payload);
    Result<RestoreResult> result = co_await applying;
    if (!result) {
        if (screen)
            closeLoading(loading);
        tellUser(t.backupRestoreFailedFailure((result.failure().kind == FailureKind::refused
                                                   ? result.failure().message
                                                   : failureReason(result.failure()))));
        co_return;
    }
    if (container) {
        auto refreshing = refreshAfterBulkDataChange(*container);
        co_await refreshing;
    }
    // Runs only after a successful restore and refresh, and only while the screen exists, so the
    // callback may rely on that screen. It comes before the completion dialog, which blocks until
    // it is closed.
    if (screen && onRestored)
        onRestored();
    closeLoading(loading);
    // The screen may be null by now, also because of the refresh or the callback; showComplete()
    // then uses the snack bar.
    showComplete(screen, result.value());
}

} // namespace vd
