// The sending side of pairing links: "Send a copy of your data" pairs with the waiting device,
// "Send API keys" reaches a one-shot key receiver. Both through the sync façade.

#include "features/links/pair_sending.h"
#include "data/services/sync/public/sync_api.h"

#include "features/links/link_router.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/lan_sync_providers.h"

namespace vd {

namespace {

std::shared_ptr<LanSyncListenerManager> pairSendingManager() {
    try {
        if (auto* container = ProviderContainer::current())
            return container->read(lanSyncManagerProvider);
    } catch (const std::exception&) {
    }
    return nullptr;
}

QFuture<TransferResult> pairSendingData(const ParsedPair& pair) {
    const auto sync = currentFace<SyncApi>();
    if (!sync)
        return QtFuture::makeReadyFuture(TransferResult::networkError);
    // "Send a copy of your data" pairs with the waiting device: it is what a device restoring
    // "from another device" waits for, and every later change then syncs both ways.
    return sync->pair(pair, runningListenerPort(pairSendingManager()))
        .then([](const Result<LanSyncOutcome>& outcome) {
            if (!outcome)
                throw std::runtime_error(outcome.failure().message.toStdString());
            return outcome->result;
        });
}

QFuture<TransferResult> pairSendingKeys(const ParsedPair& pair) {
    const auto sync = currentFace<SyncApi>();
    if (!sync)
        return QtFuture::makeReadyFuture(TransferResult::networkError);
    return sync->sendKeys(pair).then([](const Result<LanSyncOutcome>& outcome) {
        if (!outcome)
            throw std::runtime_error(outcome.failure().message.toStdString());
        return outcome->result;
    });
}

const bool kPairSendingMounted = [] {
    LinkRoutes::instance().sendToPair = sendToPairThroughSync;
    return true;
}();

} // namespace

QFuture<TransferResult> sendToPairThroughSync(PairAction action, const ParsedPair& pair) {
    if (!isLocalNetworkAddress(pair.ip))
        return QtFuture::makeReadyFuture(TransferResult::networkError);
    if (action == PairAction::backup)
        return pairSendingData(pair);
    return pairSendingKeys(pair);
}

} // namespace vd
