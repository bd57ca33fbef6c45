#pragma once

namespace vd {

// How a pairing, a sync or a one-shot transfer ended.
enum class TransferResult {
    success,
    sent,
    badCode,
    timeout,
    cancelled,
    networkError,
    peerNotListening,
    applyFailed
};

} // namespace vd
