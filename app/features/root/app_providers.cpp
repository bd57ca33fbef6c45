#include "features/root/app_providers.h"

#include "data/garden_database.h"
#include "data/repositories/user_profile_repository.h"
#include "features/root/boot_gate.h"
#include "features/root/boot_tasks.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace vd {

const Provider<std::shared_ptr<GardenDatabase>> databaseProvider(QStringLiteral("databaseProvider"), [](Ref& ref) {
    auto db = std::make_shared<GardenDatabase>();
    ref.onDispose([db] { db->close(); });
    return db;
});

const FutureProvider<Unit> bootTasksProvider(QStringLiteral("bootTasksProvider"), [](Ref& ref) {
    auto db = ref.watch(databaseProvider);
    QFuture<Unit> work = QtConcurrent::run([db] {
        runBootTasks(*db);
        return Unit{};
    });
    // The background cycle waits for this.
    auto* watcher = new QFutureWatcher<Unit>(ref.qtContext());
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [] { BootGate::instance().open(); });
    watcher->setFuture(work);
    return work;
});

const FutureProvider<std::optional<UserProfileData>> userProfileProvider(
    QStringLiteral("userProfileProvider"), [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        return QtConcurrent::run([db] { return UserProfileRepository(*db).loadActiveLocationProfile(); });
    });

const FutureProvider<std::optional<QString>> activePropertyIdProvider(
    QStringLiteral("activePropertyIdProvider"), [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        return QtConcurrent::run([db] { return db->resolveActivePropertyId(); });
    });

namespace {
// Waits, on the UI thread, until the provider is no longer loading, then calls done.
template <class T>
void whenSettled(ProviderContainer& container, const FutureProvider<T>& provider, std::function<void()> done,
                 std::function<void(std::exception_ptr)> failed) {
    auto subscription = std::make_shared<std::unique_ptr<ProviderSubscription>>();
    auto check = [subscription, done, failed](const AsyncValue<T>& state) {
        if (state.isLoading() || !*subscription)
            return;
        subscription->reset(); // safe inside its own call: the container calls a copy
        if (state.hasError())
            failed(state.errorPtr());
        else
            done();
    };
    *subscription = container.listen(provider, check);
    check(container.read(provider));
}
} // namespace

QFuture<Unit> refreshAfterBulkDataChange(ProviderContainer& container) {
    auto promise = std::make_shared<QPromise<Unit>>();
    promise->start();
    auto fail = [promise](std::exception_ptr error) {
        promise->setException(error);
        promise->finish();
    };
    QPointer<ProviderContainer> guard(&container);
    container.refresh(activePropertyIdProvider);
    whenSettled<std::optional<QString>>(
        container, activePropertyIdProvider,
        [guard, promise, fail] {
            if (!guard) {
                promise->finish();
                return;
            }
            guard->refresh(userProfileProvider);
            whenSettled<std::optional<UserProfileData>>(
                *guard, userProfileProvider,
                [promise] {
                    promise->addResult(Unit{});
                    promise->finish();
                },
                fail);
        },
        fail);
    return promise->future();
}

} // namespace vd
