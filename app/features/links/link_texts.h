#pragma once

#include "data/services/sync/public/transfer_result.h"

namespace vd::linkTexts {

// The pairing texts are the same in every interface language.
inline constexpr const char* kPairTitle = "Send a copy of your data?";
inline constexpr const char* kPairBody =
    "Another Verdamira device is asking to receive your data over the local network. This is a one-shot "
    "push — useful for setting up a new device.";
inline constexpr const char* kPairSyncNote =
    "For ongoing two-way sync between paired devices, use Settings → Sync with other devices instead.";
inline constexpr const char* kPairCodePrompt = "Type the code that the other device shows:";
inline constexpr const char* kPairSendingUnavailable =
    "Sending to another device is not available in this version yet; nothing will be sent.";
inline constexpr const char* kPairNotLocal =
    "That pairing link points outside your local network, so nothing was sent.";
inline constexpr const char* kSendingKeys = "Sending API keys…";
inline constexpr const char* kSendingBackup = "Sending a copy of your data…";
inline constexpr const char* kTransferFailed = "Transfer failed: ";

struct ResultText {
    TransferResult result;
    const char* text;
};
inline constexpr ResultText kResultTexts[] = {
    {TransferResult::success, "Received and saved."},
    {TransferResult::sent, "Sent."},
    {TransferResult::badCode, "Code mismatch — start a new listener and try again."},
    {TransferResult::timeout, "Listener timed out before a transfer arrived."},
    {TransferResult::cancelled, "Cancelled."},
    {TransferResult::networkError, "Network error — could not reach the other device."},
    {TransferResult::peerNotListening,
     "Could not reach the other device — make sure Verdamira is open there too."},
    {TransferResult::applyFailed, "Received but could not apply — see the apply error on the receiver."},
    {TransferResult::declined, "The other device did not allow it."},
    {TransferResult::pairingLocked,
     "The other device refuses pairing after too many wrong codes — start it again there."},
    {TransferResult::noKeyring, "This computer has no keyring to keep the pairing: install and start "
                                "gnome-keyring or KWallet here, then pair again. Nothing was exchanged."},
    {TransferResult::peerNoKeyring,
     "The other computer has no keyring to keep the pairing: install and start "
     "gnome-keyring or KWallet there, then pair again. Nothing was exchanged."},
};

inline const char* resultText(TransferResult result) {
    for (const auto& r : kResultTexts)
        if (r.result == result)
            return r.text;
    return "";
}

} // namespace vd::linkTexts
