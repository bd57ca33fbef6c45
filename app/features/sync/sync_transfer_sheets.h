#pragma once

#include "data/services/sync/public/pair_link.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace vd {

class SyncDevicesScreen;

// The advanced card of the sync devices screen: "Send a copy of your data" (a pairing with the
// waiting device), "Receive API keys" and "Send API keys", each in a dialog over the screen.
QWidget* makeAdvancedTransfersCard(SyncDevicesScreen* screen, QWidget* parent);

// The other device's values from the sender form ("syncSenderForm"): none when cancelled; the
// trimmed values otherwise, checked by the caller.
QCoro::Task<std::optional<ParsedPair>> askForReceiver(QWidget* parent, QString title, QString note);
// The values as typed, or none unless the address is there, the port a number and the code six
// characters.
std::optional<ParsedPair> receiverValues(const QString& ip, const QString& port, const QString& code);

// The "Waiting for sender" dialog ("syncReceiverDialog") around a running key receiver; shows
// the result once it closed.
QCoro::Task<> receiveKeysInDialog(QWidget* parent);
// Asks for the receiver's values and sends the keys, "Sending API keys…" until the result.
QCoro::Task<> sendKeysFromDialog(QWidget* parent);

} // namespace vd
