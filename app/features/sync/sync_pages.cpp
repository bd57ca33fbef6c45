// What the sync area offers the shell: the sync devices page and the home shell's sync action.

#include "features/home/home_tab_pages.h"
#include "features/sync/sync_devices_screen.h"
#include "features/sync/sync_messages.h"
#include "l10n/app_localizations.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/lan_sync_providers.h"
#include "shared/snack_bar.h"

#include <QCoro/QCoroFuture>
#include <QPointer>

namespace vd {

namespace {

// The manager is null when no provider container is current and also when reading the provider
// throws a standard exception, so the pass below still starts and hands that null to
// runningListenerPort.
std::shared_ptr<LanSyncListenerManager> syncPagesManager() {
    try {
        if (auto* container = ProviderContainer::current())
            return container->read(lanSyncManagerProvider);
    } catch (const std::exception&) {
    }
    return nullptr;
}

// Runs one pass and reports it. The home widget is held weakly because it can be destroyed while
// the pass is awaited.
QCoro::Task<> syncPagesPass(QPointer<QWidget> home, std::function<void()> done) {
    const auto sync = currentFace<SyncApi>();
    if (!sync) {
        done();
        co_return;
    }
    QFuture<Result<std::vector<PeerSyncOutcome>>> passing =
        sync->syncAll(runningListenerPort(syncPagesManager()));
    Result<std::vector<PeerSyncOutcome>> outcomes = co_await passing;
    // Called before the home check, so the caller learns that the pass has ended even when the
    // home widget is gone.
    done();
    if (!home)
        co_return;
    // A pass that succeeded with no outcomes has nothing to report, so the devices page opens
    // instead of a snack bar.
    if (outcomes && outcomes->empty()) {
        HomeTabPages::pushFromShell(new SyncDevicesScreen());
        co_return;
    }
    const AppLocalizations& t = AppLocalizations::ofOrTemplate(home);
    SnackBar bar;
    if (!outcomes) {
        bar.text = t.syncPairFailed(outcomes.failure().message);
        bar.durationMs = 8000;
    } else {
        const SyncMessage message = syncPassMessage(t, *outcomes);
        bar.text = message.text;
        bar.durationMs = message.durationMs;
        if (message.offerIssues) {
            bar.actionLabel = t.syncIssuesAction();
            bar.onAction = [] { HomeTabPages::pushFromShell(new SyncDevicesScreen()); };
        }
    }
    showSnackBarNow(SnackBarMessenger::root(), bar);
}

// The constant exists for its initialiser, which registers the page and the action at program
// start. Everything here has internal linkage, so registration depends on this object being linked
// in.
const bool kSyncPagesMounted = [] {
    HomeTabPages::mountPage(ShellPage::syncDevices, [] { return new SyncDevicesScreen(); });
    HomeServices::instance().syncWithPairedDevices = [](QWidget* home, std::function<void()> done) {
        // The returned task can be dropped: a QCoro task starts at once and runs on without its
        // Task object.
        syncPagesPass(QPointer<QWidget>(home), std::move(done));
    };
    return true;
}();

} // namespace

} // namespace vd
