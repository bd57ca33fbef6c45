#include "shared/providers/providers.h"
#include "support/temp_database.h"

#include <QCoreApplication>
#include <QPromise>
#include <gtest/gtest.h>

namespace vd {
namespace {

void settle() {
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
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
    Provider<int> temp(QStringLiteral("temp"), [&](Ref& ref) {
        ref.onDispose([&] { ++disposed; });
        return 7;
    }, Lifetime::autoDispose);
    Provider<int> kept(QStringLiteral("kept"), [&](Ref& ref) {
        ref.onDispose([&] { ++disposed; });
        return 8;
    });
    ProviderContainer container;
    auto subscription = container.listen(temp, [](int) {});
    container.read(kept);
    settle();
    EXPECT_TRUE(container.exists(temp));
    subscription.reset();
    settle();
    EXPECT_FALSE(container.exists(temp));
    EXPECT_TRUE(container.exists(kept));
    EXPECT_EQ(disposed, 1);
}

TEST(Providers, AutoDisposeDependencyLivesWhileADependentWatchesIt) {
    Provider<int> leaf(QStringLiteral("leaf"), [](Ref&) { return 1; }, Lifetime::autoDispose);
    Provider<int> user(QStringLiteral("user"), [&](Ref& ref) { return ref.watch(leaf) + 1; });
    ProviderContainer container;
    EXPECT_EQ(container.read(user), 2);
    settle();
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
    settle();
    ASSERT_TRUE(container.read(slow).hasValue());
    EXPECT_EQ(container.read(slow).value(), 41);

    container.invalidate(slow);
    settle();
    const AsyncValue<int> refreshing = container.read(slow);
    EXPECT_TRUE(refreshing.isRefreshing());
    EXPECT_FALSE(refreshing.isReloading());
    ASSERT_TRUE(refreshing.hasValue());
    EXPECT_EQ(refreshing.value(), 41);
    const QString shown = refreshing.when([](int v) { return QString::number(v); },
                                          [](std::exception_ptr, const QString&) { return QStringLiteral("error"); },
                                          [] { return QStringLiteral("loading"); });
    EXPECT_EQ(shown, QStringLiteral("41"));

    promises.back()->addResult(42);
    promises.back()->finish();
    settle();
    EXPECT_EQ(container.read(slow).value(), 42);
    EXPECT_FALSE(container.read(slow).isLoading());
    EXPECT_EQ(calls, 2);
    for (auto& p : promises)
        if (!p->future().isFinished())
            p->finish();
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
    settle();
    ASSERT_EQ(promises.size(), 2u);
    promises[1]->addResult(2);
    promises[1]->finish();
    settle();
    promises[0]->addResult(1);
    promises[0]->finish();
    settle();
    EXPECT_EQ(container.read(slow).value(), 2);
}

TEST(Providers, ObserverHearsFailuresUnderTheNameOrTheTypeName) {
    auto observer = std::make_shared<RecordingObserver>();
    Provider<int> named(QStringLiteral("brokenProvider"), [](Ref&) -> int { throw std::runtime_error("boom"); });
    FutureProvider<int> unnamed(QString(), [](Ref&) {
        return readyFuture([]() -> int { throw std::runtime_error("late boom"); });
    });
    ProviderContainer container({}, {observer});
    EXPECT_THROW(container.read(named), std::runtime_error);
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
    auto subscription = container.listen(counter, [&](int v) { seen.push_back(v); }, true);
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
        ref.subscribeTables(temp.db(), {QStringLiteral("kv_cache")});
        return ++builds;
    });
    ProviderContainer container;
    auto subscription = container.listen(counted, [](int) {});
    EXPECT_EQ(container.read(counted), 1);
    temp.db().notifyUpdates({TableUpdate{QStringLiteral("sync_peers"), UpdateKind::insert}});
    settle();
    EXPECT_EQ(container.read(counted), 1);
    temp.db().notifyUpdates({TableUpdate{QStringLiteral("kv_cache"), UpdateKind::insert}});
    settle();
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

} // namespace
} // namespace vd
