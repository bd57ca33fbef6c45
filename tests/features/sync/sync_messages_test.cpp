#include "features/sync/sync_messages.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

LanSyncOutcome outcomeOf(TransferResult result, int issues = 0, std::optional<QString> error = std::nullopt) {
    LanSyncOutcome out;
    out.result = result;
    out.error = std::move(error);
    for (int i = 0; i < issues; ++i)
        out.issues.push_back({QStringLiteral("crops"), QString::number(i), QStringLiteral("bad")});
    return out;
}

TEST(SyncMessages, EveryPairingResultHasItsTextAndIssuesLengthenIt) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    struct Case {
        TransferResult result;
        int issues;
        const char* text;
        int durationMs;
        bool offerIssues;
    };
    const Case cases[] = {
        {TransferResult::success, 0, "Paired. Changes will sync both ways from now on.", 4000, false},
        {TransferResult::success, 3,
         "Paired. Changes will sync both ways from now on. 3 items didn't sync automatically", 12000, true},
        {TransferResult::success, 1,
         "Paired. Changes will sync both ways from now on. 1 item didn't sync automatically", 12000, true},
        {TransferResult::badCode, 0, "Pairing code mismatch — try again.", 4000, false},
        {TransferResult::peerNotListening, 0,
         "Could not reach the other device — make sure Verdamira is open there too, on this network.", 4000,
         false},
        {TransferResult::networkError, 0, "Could not reach the other device.", 4000, false},
        {TransferResult::applyFailed, 0, "Pair connected but apply failed: unknown error", 12000, false},
        {TransferResult::timeout, 0, "Timed out.", 4000, false},
        {TransferResult::cancelled, 0, "Cancelled.", 4000, false},
        {TransferResult::sent, 0, "Sent.", 4000, false},
        {TransferResult::declined, 0, "The other device did not allow the pairing.", 4000, false},
        {TransferResult::pairingLocked, 0,
         "The other device refuses pairing after too many wrong codes. Turn its sync off and on again, then "
         "pair.",
         4000, false},
    };
    for (const Case& c : cases) {
        const SyncMessage m = pairResultMessage(t, outcomeOf(c.result, c.issues));
        EXPECT_EQ(m.text, QString::fromUtf8(c.text));
        EXPECT_EQ(m.durationMs, c.durationMs) << c.text;
        EXPECT_EQ(m.offerIssues, c.offerIssues) << c.text;
    }
    EXPECT_EQ(
        pairResultMessage(t, outcomeOf(TransferResult::applyFailed, 0, QStringLiteral("disk full"))).text,
        QStringLiteral("Pair connected but apply failed: disk full"));
}

TEST(SyncMessages, APassCountsEachDeviceOnceAndJoinsTheParts) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    const auto peer = [](TransferResult r, bool hadUrl, bool discovered, int issues = 0, int flagged = 0,
                         std::optional<QString> error = std::nullopt) {
        PeerSyncOutcome p;
        p.deviceId = QStringLiteral("d");
        p.outcome = outcomeOf(r, issues, std::move(error));
        p.outcome.peerRowFailureCount = flagged;
        p.hadUrl = hadUrl;
        p.discovered = discovered;
        return p;
    };
    struct Case {
        std::vector<PeerSyncOutcome> outcomes;
        const char* text;
        int durationMs;
    };
    const Case cases[] = {
        {{}, "Nothing to sync.", 4000},
        {{peer(TransferResult::success, true, false), peer(TransferResult::networkError, false, false)},
         "1 synced · 1 not reachable (other device offline?)",
         4000},
        {{peer(TransferResult::networkError, true, false)}, "1 failed", 4000},
        {{peer(TransferResult::applyFailed, true, true, 0, 0, QStringLiteral("no room")),
          peer(TransferResult::applyFailed, true, true, 0, 0, QStringLiteral("second"))},
         "2 failed: no room",
         12000},
        {{peer(TransferResult::peerNotListening, true, false)},
         "1 couldn't be reached — make sure Verdamira is open there too",
         4000},
        {{peer(TransferResult::success, true, true, 2, 1), peer(TransferResult::success, true, true, 1, 2)},
         "2 synced · 3 items didn't sync automatically · The other device also flagged 3 items.",
         12000},
        {{peer(TransferResult::success, true, true, 0, 1)},
         "1 synced · The other device also flagged 1 item.",
         4000},
    };
    for (const Case& c : cases) {
        const SyncMessage m = syncPassMessage(t, c.outcomes);
        EXPECT_EQ(m.text, QString::fromUtf8(c.text));
        EXPECT_EQ(m.durationMs, c.durationMs) << c.text;
    }
}

} // namespace
} // namespace vd
