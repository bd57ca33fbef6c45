#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "shared/providers/providers.h"
#include "shared/providers/when_settled.h"
#include "support/temp_database.h"

#include <QCoreApplication>
#include <QPromise>
#include <gtest/gtest.h>

namespace vd {
namespace {

void settleProviders() {
    for (int i = 0; i < 4; ++i) {
        DataThread::drain();
        QCoreApplication::processEvents();
    }
}

class RecordingObserver : public ProviderObserver {
public:
    void providerDidFail(const ProviderBase& provider, std::exception_ptr error, const QString&,
                         ProviderContainer&) override {
        failures.push_back(provider.displayName() + QStringLiteral(": ") + exceptionText(error));
    }
    QStringList failures;
};

TEST(Providers, ValueProviderIsComputedOnceAndFollowsWatchedState) {
    int builds = 0;
    StateProvider<int> counter(QStringLiteral("counter"), [](Ref&) { return 1; });
    Provider<int> doubled(QStringLiteral("doubled"), [&](Ref& ref) {
        ++builds;
        return ref.watch(counter) * 2;
    });
    ProviderContainer container;
    EXPECT_EQ(container.read(doubled), 2);
    EXPECT_EQ(container.read(doubled), 2);
    EXPECT_EQ(builds, 1);
    container.notifier(counter).setState(5);
    EXPECT_EQ(container.read(doubled), 10);
    EXPECT_EQ(builds, 2);
}

TEST(Providers, FamilyGivesOneProviderPerEqualKey) {
    int builds = 0;
    Family<Provider<QString>, QString> greeting(QStringLiteral("greeting"), [&](Ref&, const QString& who) {
        ++builds;
        return QStringLiteral("Hello ") + who;
    });
    ProviderContainer container;
    EXPECT_EQ(&greeting(QStringLiteral("Ana")), &greeting(QString(QStringLiteral("Ana"))));
    EXPECT_NE(&greeting(QStringLiteral("Ana")), &greeting(QStringLiteral("Ben")));
    EXPECT_EQ(container.read(greeting(QStringLiteral("Ana"))), QStringLiteral("Hello Ana"));
    EXPECT_EQ(container.read(greeting(QStringLiteral("Ana"))), QStringLiteral("Hello Ana"));
    EXPECT_EQ(container.read(greeting(QStringLiteral("Ben"))), QStringLiteral("Hello Ben"));
    EXPECT_EQ(builds, 2);
}

TEST(Providers, AutoDisposeRunsOnDisposeWhenTheLastListenerGoes) {
    int disposed = 0;
    Provider<int> temp(
        QStringLiteral("temp"),
        [&](Ref& ref) {
            ref.onDispose([&] { ++disposed; });
            return 7;
        },
        Lifetime::autoDispose);
    Provider<int> kept(QStringLiteral("kept"), [&](Ref& ref) {
        ref.onDispose([&] { ++disposed; });
        return 8;
    });
    ProviderContainer container;
    auto subscription = container.listen(temp, [](int) {});
    container.read(kept);
    settleProviders();
    EXPECT_TRUE(container.exists(temp));
    subscription.reset();
    settleProviders();
    EXPECT_FALSE(container.exists(temp));
    EXPECT_TRUE(container.exists(kept));
    EXPECT_EQ(disposed, 1);
}

TEST(Providers, AutoDisposeDependencyLivesWhileADependentWatchesIt) {
    Provider<int> leaf(
        QStringLiteral("leaf"), [](Ref&) { return 1; }, Lifetime::autoDispose);
    Provider<int> user(QStringLiteral("user"), [&](Ref& ref) { return ref.watch(leaf) + 1; });
    ProviderContainer container;
    EXPECT_EQ(container.read(user), 2);
    settleProviders();
    EXPECT_TRUE(container.exists(leaf));
}

TEST(Providers, RefreshKeepsThePreviousValueAndReloadIsTold) {
    int calls = 0;
    std::vector<QPromise<int>*> pending;
    std::vector<std::unique_ptr<QPromise<int>>> promises;
    FutureProvider<int> slow(QStringLiteral("slow"), [&](Ref&) {
        promises.push_back(std::make_unique<QPromise<int>>());
        promises.back()->start();
        ++calls;
        return promises.back()->future();
    });
    ProviderContainer container;
    auto subscription = container.listen(slow, [](const AsyncValue<int>&) {});
    EXPECT_TRUE(container.read(slow).isLoading());
    EXPECT_FALSE(container.read(slow).hasValue());
    promises.back()->addResult(41);
    promises.back()->finish();
    settleProviders();
    ASSERT_TRUE(container.read(slow).hasValue());
    EXPECT_EQ(container.read(slow).value(), 41);

    container.invalidate(slow);
    settleProviders();
    const AsyncValue<int> refreshing = container.read(slow);
    EXPECT_TRUE(refreshing.isRefreshing());
    EXPECT_FALSE(refreshing.isReloading());
    ASSERT_TRUE(refreshing.hasValue());
    EXPECT_EQ(refreshing.value(), 41);
    const QString shown =
        refreshing.when([](int v) { return QString::number(v); },
                        [](std::exception_ptr, const QString&) { return QStringLiteral("error"); },
                        [] { return QStringLiteral("loading"); });
    EXPECT_EQ(shown, QStringLiteral("41"));

    promises.back()->addResult(42);
    promises.back()->finish();
    settleProviders();
    EXPECT_EQ(container.read(slow).value(), 42);
    EXPECT_FALSE(container.read(slow).isLoading());
    EXPECT_EQ(calls, 2);
    for (auto& p : promises)
        if (!p->future().isFinished())
            p->finish();
}

// A settle wait owns the subscription it listens through: ending the container while it still
// waits removes that listener once (it used to free it twice).
TEST(Providers, AContainerEndingDuringASettleWaitEndsTheWaitOnce) {
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    FutureProvider<int> pending(QStringLiteral("pending"), [promise](Ref&) { return promise->future(); });
    bool called = false;
    {
        ProviderContainer container;
        whenSettled(container, pending, nullptr, [&](const AsyncValue<int>&) { called = true; });
        settleProviders();
    }
    EXPECT_FALSE(called);
    promise->finish();
}

TEST(Providers, ALateResultOfAnInvalidatedBuildIsIgnored) {
    std::vector<std::unique_ptr<QPromise<int>>> promises;
    FutureProvider<int> slow(QStringLiteral("slow"), [&](Ref&) {
        promises.push_back(std::make_unique<QPromise<int>>());
        promises.back()->start();
        return promises.back()->future();
    });
    ProviderContainer container;
    auto subscription = container.listen(slow, [](const AsyncValue<int>&) {});
    container.read(slow);
    container.invalidate(slow);
    settleProviders();
    ASSERT_EQ(promises.size(), 2u);
    promises[1]->addResult(2);
    promises[1]->finish();
    settleProviders();
    promises[0]->addResult(1);
    promises[0]->finish();
    settleProviders();
    EXPECT_EQ(container.read(slow).value(), 2);
}

TEST(Providers, ObserverHearsFailuresUnderTheNameOrTheTypeName) {
    auto observer = std::make_shared<RecordingObserver>();
    Provider<int> named(QStringLiteral("brokenProvider"),
                        [](Ref&) -> int { throw std::runtime_error("boom"); });
    FutureProvider<int> unnamed(
        QString(), [](Ref&) { return readyFuture([]() -> int { throw std::runtime_error("late boom"); }); });
    ProviderContainer container({}, {observer});
    EXPECT_THROW(container.read(named), std::runtime_error);
    EXPECT_EQ(container.readAsync(named).errorText(), QStringLiteral("boom"));
    const auto& failed = container.read(unnamed);
    EXPECT_TRUE(failed.hasError());
    EXPECT_EQ(failed.errorText(), QStringLiteral("late boom"));
    ASSERT_EQ(observer->failures.size(), 2);
    EXPECT_EQ(observer->failures[0], QStringLiteral("brokenProvider: boom"));
    EXPECT_EQ(observer->failures[1], QStringLiteral("vd::FutureProvider<int>: late boom"));
}

TEST(Providers, OverridesReplaceTheBodyInOneContainerOnly) {
    Provider<int> answer(QStringLiteral("answer"), [](Ref&) { return 1; });
    ProviderContainer plain;
    ProviderContainer overridden({answer.overrideWithValue(42)});
    EXPECT_EQ(plain.read(answer), 1);
    EXPECT_EQ(overridden.read(answer), 42);
}

TEST(Providers, ListenTellsEachChangeAndStopsWhenCancelled) {
    StateProvider<int> counter(QStringLiteral("counter"), [](Ref&) { return 0; });
    ProviderContainer container;
    std::vector<int> seen;
    auto subscription = container.listen(
        counter, [&](int v) { seen.push_back(v); }, true);
    container.notifier(counter).setState(1);
    container.notifier(counter).setState(2);
    subscription->cancel();
    container.notifier(counter).setState(3);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(Providers, SubscribedTablesInvalidateTheProvider) {
    test::TempDatabase temp;
    int builds = 0;
    Provider<int> counted(QStringLiteral("counted"), [&](Ref& ref) {
        ref.subscribeTables({QStringLiteral("kv_cache")});
        return ++builds;
    });
    // The tables are followed on the scope's own database.
    GardenDatabase* db = &temp.db();
    ProviderContainer container({databaseProvider.overrideWith(
        [db](Ref&) { return std::shared_ptr<GardenDatabase>(db, [](GardenDatabase*) {}); })});
    auto subscription = container.listen(counted, [](int) {});
    EXPECT_EQ(container.read(counted), 1);
    temp.db().notifyUpdates({TableUpdate{QStringLiteral("sync_peers"), UpdateKind::insert}});
    settleProviders();
    EXPECT_EQ(container.read(counted), 1);
    temp.db().notifyUpdates({TableUpdate{QStringLiteral("kv_cache"), UpdateKind::insert}});
    settleProviders();
    EXPECT_EQ(container.read(counted), 2);
}

TEST(Providers, MountedTurnsFalseWhenTheBuildIsTornDown) {
    std::optional<Ref> kept;
    Provider<int> p(QStringLiteral("p"), [&](Ref& ref) {
        kept.emplace(ref);
        return 1;
    });
    ProviderContainer container;
    container.read(p);
    ASSERT_TRUE(kept);
    Ref first = *kept;
    EXPECT_TRUE(first.mounted());
    container.refresh(p);
    EXPECT_FALSE(first.mounted());
    EXPECT_TRUE(kept->mounted());
}

// Fails to build while the flag it shares with the test is set.
struct BrokenNotifier : Notifier<int> {
    explicit BrokenNotifier(const bool& failing)
        : failing(failing) {}
    int build(Ref&) override {
        if (failing)
            throw std::runtime_error("notifier boom");
        return 7;
    }
    const bool& failing;
};

// A failure is a state of every kind: it reaches listeners as an error, never as an exception out
// of the event loop, and the provider builds again once invalidated.
TEST(Providers, EveryKindThatFailsCarriesTheErrorAndBuildsAgain) {
    bool failing = true;
    StateProvider<int> trigger(QStringLiteral("trigger"), [](Ref&) { return 0; });
    Provider<int> plain(QStringLiteral("plain"), [&](Ref& ref) {
        ref.watch(trigger);
        if (failing)
            throw std::runtime_error("plain boom");
        return 1;
    });
    Provider<int> dependent(QStringLiteral("dependent"), [&](Ref& ref) { return ref.watch(plain) + 1; });
    FutureProvider<int> future(QStringLiteral("future"), [&](Ref& ref) {
        ref.watch(trigger);
        return readyFuture([&]() -> int {
            if (failing)
                throw std::runtime_error("future boom");
            return 3;
        });
    });
    NotifierProvider<BrokenNotifier> notifier(
        QStringLiteral("notifier"), [&failing] { return std::make_unique<BrokenNotifier>(failing); });
    auto observer = std::make_shared<RecordingObserver>();
    ProviderContainer container({}, {observer});

    QStringList heard;
    auto record = [&](const QString& name) {
        return [&heard, name](const auto& v) {
            heard << name + QStringLiteral(": ") +
                         (v.hasError() ? v.errorText() : QString::number(v.value()));
        };
    };
    std::vector<std::unique_ptr<ProviderSubscription>> subscriptions;
    subscriptions.push_back(container.listen(plain, record(QStringLiteral("plain")), true));
    subscriptions.push_back(container.listen(dependent, record(QStringLiteral("dependent")), true));
    subscriptions.push_back(container.listen(future, record(QStringLiteral("future")), true));
    subscriptions.push_back(container.listen(notifier, record(QStringLiteral("notifier")), true));
    // A listener that only takes values is not called with an error.
    int valuesOnly = 0;
    subscriptions.push_back(container.listen(
        plain, [&](int) { ++valuesOnly; }, true));
    EXPECT_EQ(heard, (QStringList{
                         QStringLiteral("plain: plain boom"), QStringLiteral("dependent: plain boom"),
                         QStringLiteral("future: future boom"), QStringLiteral("notifier: notifier boom")}));
    EXPECT_EQ(valuesOnly, 0);

    // Rebuilt from the event loop (a timer): nothing may escape it.
    heard.clear();
    container.notifier(trigger).setState(1);
    EXPECT_NO_THROW(settleProviders());
    EXPECT_TRUE(heard.contains(QStringLiteral("plain: plain boom")));

    failing = false;
    heard.clear();
    container.invalidate(plain);
    container.invalidate(future);
    container.invalidate(notifier);
    EXPECT_NO_THROW(settleProviders());
    EXPECT_EQ(container.read(plain), 1);
    EXPECT_EQ(container.read(dependent), 2);
    EXPECT_EQ(container.read(future).value(), 3);
    EXPECT_EQ(container.read(notifier), 7);
    EXPECT_TRUE(heard.contains(QStringLiteral("plain: 1")));
    EXPECT_TRUE(heard.contains(QStringLiteral("dependent: 2")));
    EXPECT_TRUE(heard.contains(QStringLiteral("notifier: 7")));
    EXPECT_EQ(valuesOnly, 1);
    EXPECT_FALSE(observer->failures.isEmpty());
}

TEST(Providers, AListenerThatThrowsIsReportedAndTheOthersStillHear) {
    auto observer = std::make_shared<RecordingObserver>();
    StateProvider<int> counter(QStringLiteral("counter"), [](Ref&) { return 0; });
    ProviderContainer container({}, {observer});
    int others = 0;
    auto throwing = container.listen(counter, [](int v) {
        if (v > 0)
            throw std::runtime_error("listener boom");
    });
    auto quiet = container.listen(counter, [&](int) { ++others; });
    EXPECT_NO_THROW(container.notifier(counter).setState(1));
    EXPECT_EQ(others, 1);
    ASSERT_EQ(observer->failures.size(), 1);
    EXPECT_EQ(observer->failures[0], QStringLiteral("counter: listener boom"));
}

} // namespace
} // namespace vd
