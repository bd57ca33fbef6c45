// The settings screen over a household of 500 places, built and painted while every keyring read
// takes 2 s: the key presence is read off the UI thread, so the first paint never waits for it.
// And that presence read itself: one pass of 13 reads, against its floor of 13 × the delay.
#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/api_keys/api_key_storage.h"
#include "features/settings/settings_screen.h"
#include "platform/platform.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

using namespace vd;

namespace {

constexpr int kPlaces = 500;
// Ten times the 200 ms budget reported below, so a paint that waited for even one read would stand
// out.
constexpr int kSlowReadMs = 2000;
// Shared by the one-pass benchmark and its floor; the two times compare only while both sleep for
// the same delay.
constexpr int kPresenceReadMs = 2;

// A keyring that takes its time over every read and holds nothing.
class SlowKeyring : public SecretStore {
public:
    explicit SlowKeyring(int delayMs)
        : m_delayMs(delayMs) {}
    // Sleeps on the calling thread, so whichever thread asks is held for the whole delay before it
    // gets a miss.
    SecretLookup read(const QString&) override {
        QThread::msleep(m_delayMs);
        return SecretLookup::missing();
    }
    bool write(const QString&, const QString&) override { return true; }
    bool remove(const QString&) override { return true; }

private:
    int m_delayMs;
};

// Remembers nothing: writes are dropped and each getter returns nullopt, so no earlier choice can
// reach the code under test.
class NoPreferences : public Preferences {
public:
    std::optional<QString> getString(const QString&) const override { return std::nullopt; }
    void setString(const QString&, const QString&) override {}
    std::optional<bool> getBool(const QString&) const override { return std::nullopt; }
    void setBool(const QString&, bool) override {}
    void remove(const QString&) override {}
};

struct Household {
    // Declaration order matters: the path is built from the folder and the database from the path.
    // Destruction runs in reverse, so the database goes before its folder is deleted.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};

    Household() {
        // One transaction for all 501 rows, with the profile first because each place refers to
        // 'p'.
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('p', 'Bench')"));
            for (int i = 0; i < kPlaces; ++i)
                db.execute(
                    QStringLiteral("INSERT INTO properties (id, user_profile_id, name, status, latitude, "
                                   "longitude) VALUES (?, 'p', ?, ?, 44.5, -73.2)"),
                    {QStringLiteral("place%1").arg(i), QStringLiteral("Place %1").arg(i),
                     QString::fromLatin1(i % 5 == 0 ? "archived" : "active")});
        });
        // An active place: 1 % 5 is not 0, whereas place0, place5 and so on are archived, 100 of
        // the 500.
        ActivePropertyRepository(db).store(QStringLiteral("place1"));
    }
};

void BM_SettingsHubFirstPaintWithASlowKeyring(benchmark::State& state) {
    Household household;
    PluginRegistry registry;
    registry.add<SecretStore>(std::make_shared<SlowKeyring>(kSlowReadMs));
    registry.add<Preferences>(std::make_shared<NoPreferences>());
    PluginRegistry* previous = Platform::registry();
    Platform::setRegistry(&registry);
    const QString path = household.path;
    // The screen's provider opens the same file through a database object of its own; the path is
    // captured by value.
    ProviderContainer container(
        {databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
         bootTasksProvider.overrideWithValue(Unit{})});
    // Dereferenced unchecked, relying on the profile row that Household inserted. Loaded before
    // the loop, so it is not timed.
    const UserProfileData profile = *UserProfileRepository(household.db).loadActiveLocationProfile();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QWidget window;
        window.resize(1280, 800);
        // Owned by the window, which deletes it at the end of each iteration, while the container
        // is still alive.
        auto* hub = new SettingsScreen(profile, false, &container, &window);
        hub->resize(window.size());
        window.show();
        QCoreApplication::processEvents();
        // Grabbing renders the window and its children into a pixmap, so a full paint falls inside
        // the timed span.
        const QPixmap painted = window.grab();
        benchmark::DoNotOptimize(painted);
        // Manual time is given in seconds: 150,000,000 ns becomes 0.15. Destroying the window
        // comes after this reading and is not counted.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["budget_ms"] = 200;
    Platform::setRegistry(previous);
}
// Every iteration leaves a 26 s presence read behind on the pool: a few are enough.
BENCHMARK(BM_SettingsHubFirstPaintWithASlowKeyring)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_KeyPresenceOnePass(benchmark::State& state) {
    auto keyring = std::make_shared<SlowKeyring>(kPresenceReadMs);
    ApiKeyStorage keys(ProtectedSecrets(keyring, std::make_shared<NoPreferences>()));
    for (auto _ : state)
        benchmark::DoNotOptimize(keys.presence());
}
BENCHMARK(BM_KeyPresenceOnePass)->Unit(benchmark::kMillisecond);

// The floor: the 13 waits alone.
void BM_KeyPresenceFloor(benchmark::State& state) {
    // The count follows the enum, so a new provider raises the floor too: 13 waits of 2 ms make at
    // least 26 ms. Any oversleep of msleep is included here as well.
    for (auto _ : state)
        for (int i = 0; i < int(enumValues<ApiProvider>().size()); ++i)
            QThread::msleep(kPresenceReadMs);
}
BENCHMARK(BM_KeyPresenceFloor)->Unit(benchmark::kMillisecond);

} // namespace
