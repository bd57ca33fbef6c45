/*
 * Builds the card with the three manual transfers and runs the dialogs behind its rows. Both
 * sending rows first go through askForReceiver; the data row then hands the values to the screen's
 * pairing, while the keys row sends through SyncApi itself. Receiving works the other way round: a
 * receiver is started first and a dialog shows where to reach it. The dialogs are coroutines that
 * give control back to the event loop while they wait, so widgets are held through QPointer and
 * checked again after a wait. Results appear in snack bars at the root messenger, which do not
 * need the dialog any more.
 */
#include "features/sync/sync_transfer_sheets.h"

#include "data/services/sync/public/lan_receiver_handle.h"
#include "data/services/sync/public/sync_api.h"
#include "features/sync/sync_devices_screen.h"
#include "features/sync/sync_messages.h"
#include "l10n/app_localizations.h"
#include "shared/awaiting.h"
#include "shared/buttons.h"
#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"
#include "shared/navigator.h"
#include "shared/outlined_field.h"
#include "shared/pair_qr_code.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/settings_rows.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QApplication>
#include <QClipboard>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

const AppLocalizations& sheetTexts(const QObject* view) {
    return AppLocalizations::ofOrTemplate(view);
}

void sheetSay(const QString& text, int durationMs = 4000) {
    SnackBar bar;
    bar.text = text;
    bar.durationMs = durationMs;
    showSnackBarNow(SnackBarMessenger::root(), bar);
}

// Returns the label it was given, so the call can wrap a label's creation inside addWidget.
QLabel* sheetSelectable(QLabel* label) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// Turns typed text into a pair. The code stays text, so 004217 keeps its leading zeros and its
// length of six; 4217 gives none.
std::optional<ParsedPair> receiverValues(const QString& ip, const QString& port, const QString& code) {
    const QString host = ip.trimmed();
    const QString digits = code.trimmed();
    bool ok = false;
    // An empty or non-numeric port leaves ok false, which tells it apart from a port typed as 0.
    const int number = port.trimmed().toInt(&ok);
    if (host.isEmpty() || !ok || digits.size() != 6)
        return std::nullopt;
    return ParsedPair{host, number, digits};
}

// None stands for a cancelled form and also for values that receiverValues turned down. In the
// second case the user has already been told here, so callers simply stop on none.
QCoro::Task<std::optional<ParsedPair>> askForReceiver(QWidget* parent, QString title, QString note) {
    const AppLocalizations& t = sheetTexts(parent);
    const ColorScheme& s = activeColorScheme();
    auto* dialog = new InWindowDialog(parent);
    dialog->setObjectName(QStringLiteral("syncSenderForm"));
    auto* layout = messageDialogLayout(dialog, title);
    if (!note.isEmpty())
        layout->addWidget(dialogText(note, dialog, QStringLiteral("syncSenderNote")));
    auto* paste = kitButton(ButtonRole::tonal, t.syncPasteLink(), dialog, QStringLiteral("content_paste"),
                            QStringLiteral("syncSenderPaste"));
    layout->addWidget(paste, 0, Qt::AlignLeading);
    auto* ip = new OutlinedField(t.syncIpLabel(), dialog);
    ip->setHint(t.syncIpHint());
    ip->edit()->setObjectName(QStringLiteral("syncSenderIp"));
    auto* port = new OutlinedField(t.syncPortLabel(), dialog);
    port->edit()->setObjectName(QStringLiteral("syncSenderPort"));
    port->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    auto* code = new OutlinedField(t.syncCodeLabel(), dialog);
    code->setHint(t.syncCodeHint());
    code->edit()->setObjectName(QStringLiteral("syncSenderCode"));
    code->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    for (auto* field : {ip, port, code})
        layout->addWidget(field);
    auto* missing =
        plainTextLabel(QString(), TypeRole::bodySmall, s.error, dialog, QStringLiteral("syncSenderMissing"));
    missing->hide();
    layout->addWidget(missing);
    // Fills all three fields from a pairing link in the clipboard. Without a link the fields keep
    // what was typed and the form stays open with the error line. Pasted values are read back from
    // the fields on Send, so they pass the same check as typed ones.
    QObject::connect(paste, &QPushButton::clicked, dialog, [=] {
        const auto pair = parsePairUri(QApplication::clipboard()->text());
        if (!pair) {
            missing->setText(sheetTexts(dialog).syncNoLinkInClipboard());
            missing->show();
            return;
        }
        // Clears the error left by an earlier failed paste.
        missing->hide();
        ip->edit()->setText(pair->ip);
        port->edit()->setText(QString::number(pair->port));
        code->edit()->setText(pair->code);
    });
    auto* cancel = dialogButton(t.syncCancel(), "text", "syncSenderCancel", dialog);
    auto* send = dialogButton(t.syncSend(), "filled", "syncSenderSend", dialog);
    layout->addLayout(dialogButtonRow({cancel, send}));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(send, &QPushButton::clicked, dialog, &QDialog::accept);
    // The parent can take the dialog with it while the answer is awaited. The field pointers below
    // are plain ones, so they may be read only while this guard is set.
    QPointer<QDialog> guard(dialog);
    const int answer = co_await execAsync(dialog);
    if (answer != QDialog::Accepted || !guard)
        co_return std::nullopt;
    // Read the fields before the dialog is handed over for deletion, as they are its children.
    const auto values = receiverValues(ip->edit()->text(), port->edit()->text(), code->edit()->text());
    dialog->deleteLater();
    // The form has closed by now, so its own error line can no longer be used and the message goes
    // to a snack bar.
    if (!values)
        sheetSay(sheetTexts(parent).syncNeedReceiverValues());
    co_return values;
}

// Asks, checks the address, then sends. The steps are in this order so that no sending starts
// before the address has passed the local network check.
QCoro::Task<> sendKeysFromDialog(QWidget* parent) {
    QPointer<QWidget> context(parent);
    auto asking = askForReceiver(parent, sheetTexts(parent).syncSendKeysDialog(), QString());
    const std::optional<ParsedPair> target = co_await asking;
    // SyncApi is looked up after the form has closed, not before, so the send uses the one that is
    // current then. A missing target needs no message, since the user cancelled or has already
    // been told.
    const auto sync = currentFace<SyncApi>();
    if (!target || !context || !sync)
        co_return;
    const AppLocalizations& t = sheetTexts(context);
    if (!isLocalNetworkAddress(target->ip)) {
        sheetSay(t.syncNotLocal());
        co_return;
    }
    // Five minutes (300 000 ms), so that the notice does not run out during a slow transfer; the
    // result's own message follows it.
    sheetSay(t.syncSendingKeys(), 300'000);
    QFuture<Result<LanSyncOutcome>> sending = sync->sendKeys(*target);
    const Result<LanSyncOutcome> outcome = co_await sending;
    if (!context)
        co_return;
    // Three endings are told apart: the call itself failed, the transfer ran but applying the keys
    // failed with a known reason, or a plain result. An applyFailed without an error text takes
    // the last branch.
    if (!outcome)
        sheetSay(t.syncPairFailed(outcome.failure().message), 8000);
    else if (outcome->result == TransferResult::applyFailed && outcome->error)
        sheetSay(t.transferApplyFailedWith(*outcome->error), 8000);
    else
        sheetSay(transferResultText(t, outcome->result));
}

// The receiver runs before its dialog is built, because the dialog shows the port, code and
// addresses the receiver reports. If it cannot start, no dialog opens.
QCoro::Task<> receiveKeysInDialog(QWidget* parent) {
    QPointer<QWidget> context(parent);
    const auto sync = currentFace<SyncApi>();
    if (!sync)
        co_return;
    const AppLocalizations& t = sheetTexts(parent);
    const ColorScheme& s = activeColorScheme();
    const Result<std::shared_ptr<LanReceiverHandle>> started = sync->receiveKeys();
    if (!started) {
        sheetSay(t.syncListenerError(started.failure().message), 8000);
        co_return;
    }
    // This copy lives in the coroutine's frame and keeps the receiver alive while the dialog is
    // open and until its result has been read below.
    std::shared_ptr<LanReceiverHandle> handle = started.value();
    auto* dialog = new InWindowDialog(parent);
    dialog->setObjectName(QStringLiteral("syncReceiverDialog"));
    auto* layout = messageDialogLayout(dialog, t.syncWaitingForSender());
    layout->addWidget(dialogText(t.syncWaitingBody(), dialog));
    const auto& addresses = handle->addresses();
    // With no address known the link still needs a host, and front() must not be called on an
    // empty list. Loopback reaches this same machine only, and the list of addresses below then
    // stays empty.
    const QString host = addresses.empty() ? QStringLiteral("127.0.0.1") : addresses.front().address;
    auto* qr = new PairQrCode(host, handle->port(), handle->code(), 160, dialog);
    qr->setObjectName(QStringLiteral("syncReceiverQr"));
    layout->addWidget(qr, 0, Qt::AlignHCenter);
    for (const LanAddress& address : addresses)
        layout->addWidget(sheetSelectable(plainTextLabel(
            address.address + QStringLiteral("  ·  ") + address.interfaceName, TypeRole::titleMedium,
            s.onSurface, dialog, QStringLiteral("syncReceiverAddress"))));
    layout->addWidget(sheetSelectable(plainTextLabel(t.syncPortValue(QString::number(handle->port())),
                                                     TypeRole::titleMedium, s.onSurface, dialog,
                                                     QStringLiteral("syncReceiverPort"))));
    layout->addWidget(plainTextLabel(t.syncCodeHeading(), TypeRole::bodySmall, s.outline, dialog));
    auto* code = sheetSelectable(plainTextLabel(handle->code(), TypeRole::headlineSmall, s.onSurface, dialog,
                                                QStringLiteral("syncReceiverCode")));
    QFont bold = code->font();
    bold.setBold(true);
    bold.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    code->setFont(bold);
    layout->addWidget(code);
    layout->addWidget(plainTextLabel(t.syncReceiverNote(), TypeRole::bodySmall, s.onSurfaceVariant, dialog));
    auto* copy = dialogButton(t.syncCopyLink(), "text", "syncReceiverCopyLink", dialog);
    auto* cancel = dialogButton(t.syncCancel(), "outlined", "syncReceiverCancel", dialog);
    layout->addLayout(dialogButtonRow({copy, cancel}));
    // The link is copied into the click handler, which therefore does not depend on the QR widget.
    const QString link = qr->link();
    QObject::connect(copy, &QPushButton::clicked, dialog,
                     [link] { QApplication::clipboard()->setText(link); });
    // Cancel goes to the receiver and does not close the dialog itself; closing is left to the
    // done handler below.
    QObject::connect(cancel, &QPushButton::clicked, handle.get(), &LanReceiverHandle::cancel);
    // The receiver's first result closes the dialog, once.
    QPointer<QDialog> guard(dialog);
    // The first call hides the dialog, so a later done signal finds it invisible and does nothing.
    QObject::connect(handle.get(), &LanReceiverHandle::done, dialog, [guard](TransferResult) {
        if (guard && guard->isVisible())
            guard->done(QDialog::Accepted);
    });
    co_await execAsync(dialog);
    handle->cancel(); // dismissed another way: the receiver ends too
    if (guard)
        guard->deleteLater();
    // A receiver without a result when its dialog was dismissed counts as cancelled.
    if (context)
        sheetSay(
            transferResultText(sheetTexts(context), handle->result().value_or(TransferResult::cancelled)));
}

// The card belongs to parent, while the click handlers are tied to screen and end with it. Each
// handler opens its dialog over the screen and drops the returned task, which runs on by itself.
QWidget* makeAdvancedTransfersCard(SyncDevicesScreen* screen, QWidget* parent) {
    const AppLocalizations& t = sheetTexts(parent);
    auto* card = new SettingsCard(parent, QStringLiteral("syncAdvancedCard"));
    auto* group =
        new SettingsGroup(t.syncAdvancedTitle(), t.syncAdvancedBody(), card, QStringLiteral("syncAdvanced"));
    QPointer<SyncDevicesScreen> owner(screen);
    auto* data = new SettingsRow(t.syncSendDataTitle(), t.syncSendDataBody(), SettingsRow::Trailing::next,
                                 group, QStringLiteral("syncSendData"), QStringLiteral("upload"));
    QObject::connect(data, &QAbstractButton::clicked, screen, [owner] {
        if (!owner)
            return;
        // The screen is passed as a parameter and not captured. Captures live in the lambda
        // object, which is gone after this statement, whereas parameters are moved into the
        // coroutine's frame and last through the wait.
        [](QPointer<SyncDevicesScreen> screen) -> QCoro::Task<> {
            auto asking = askForReceiver(screen, sheetTexts(screen).syncSendDataDialog(),
                                         sheetTexts(screen).syncSendDataNote());
            const auto target = co_await asking;
            // The screen is checked again because it may have closed while the form was open.
            if (target && screen)
                screen->pairWith(*target);
        }(owner);
    });
    group->addRow(data);
    auto* receive =
        new SettingsRow(t.syncReceiveKeysTitle(), t.syncReceiveKeysBody(), SettingsRow::Trailing::next, group,
                        QStringLiteral("syncReceiveKeys"), QStringLiteral("wifi_tethering"));
    QObject::connect(receive, &QAbstractButton::clicked, screen, [owner] {
        if (owner)
            receiveKeysInDialog(owner);
    });
    group->addRow(receive);
    auto* send = new SettingsRow(t.syncSendKeysTitle(), t.syncSendKeysBody(), SettingsRow::Trailing::next,
                                 group, QStringLiteral("syncSendKeys"), QStringLiteral("send"));
    QObject::connect(send, &QAbstractButton::clicked, screen, [owner] {
        if (owner)
            sendKeysFromDialog(owner);
    });
    group->addRow(send);
    card->addRow(group);
    return card;
}

} // namespace vd
