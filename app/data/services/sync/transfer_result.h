#pragma once

namespace vd {

// How a pairing, a sync or a one-shot transfer ended.
//   declined       the other device's user said no to the pairing (or did not answer in time)
//   pairingLocked  the other device refuses pairing for the rest of its listener's run, after
//                  too many wrong codes
enum class TransferResult {
    success,
    sent,
    badCode,
    timeout,
    cancelled,
    networkError,
    peerNotListening,
    applyFailed,
    declined,
    pairingLocked
};

} // namespace vd
