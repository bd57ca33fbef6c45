// The sync devices screen with 200 paired devices, from its construction until the peers card's
// rows are built from sync_peers and the window is painted, against a budget of 100 ms.
#include "data/db/garden_database.h"
#include "features/sync/sync_devices_screen.h"
#include "platform/platform.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

using namespace vd;

namespace {

// Measures how long the sync devices screen takes to show 200 peers. The peers are written to a
// temporary file, and a provider container gives the screen a database opened on that same path.
// Each iteration builds a new window, pumps events until the last peer's row exists, then paints
// into a pixmap. The platform registry is replaced for the run and restored at the end.
constexpr int kSyncBenchPeers = 200;

class SyncBenchPreferences : public Preferences {
public:
    // Every preference reads as unset and writes are dropped, so no stored setting can affect the
    // run.
    std::optional<QString> getString(const QString&) const override { return std::nullopt; }
    void setString(const QString&, const QString&) override {}
    std::optional<bool> getBool(const QString&) const override { return std::nullopt; }
    void setBool(const QString&, bool) override {}
    void remove(const QString&) override {}
};

void BM_SyncDevicesPeersCardPaint(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    {
        // The inner block closes this database before the screen's provider opens the file.
        GardenDatabase db(path);
        db.transaction([&] {
            // Ids run from device-000-0000 to device-199-0000, with sync times one second apart.
            for (int i = 0; i < kSyncBenchPeers; ++i)
                db.execute(QStringLiteral("INSERT INTO sync_peers (device_id, last_url, last_synced_at) "
                                          "VALUES (?, ?, ?)"),
                           {QStringLiteral("device-%1-0000").arg(i, 3, 10, QLatin1Char('0')),
                            QStringLiteral("http://192.168.1.%1:4321").arg(i % 250 + 1),
                            std::int64_t(1'750'000'000 + i)});
        });
    }
    PluginRegistry registry;
    registry.add<Preferences>(std::make_shared<SyncBenchPreferences>());
    PluginRegistry* previous = Platform::registry();
    Platform::setRegistry(&registry);
    ProviderContainer container(
        {databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
         bootTasksProvider.overrideWithValue(Unit{})});
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QWidget window;
        window.resize(1280, 800);
        // The window owns the page, so both go at the end of the iteration and the next starts
        // from nothing.
        auto* page = new SyncDevicesScreen(&container, &window);
        page->resize(window.size());
        window.show();
        // The rows arrive with the first answer of the table's stream.
        QDeadlineTimer deadline(10'000);
        // Waits for the last peer, number 199; the name must change with kSyncBenchPeers. The
        // deadline ends the wait after 10 s if the row never appears.
        while (!page->findChild<QWidget*>(QStringLiteral("syncPeer_device-199-0000")) &&
               !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        // grab paints the window and its children at once, so the painting falls inside the
        // measured time.
        const QPixmap painted = window.grab();
        benchmark::DoNotOptimize(painted);
        // Manual time is given in seconds and leaves out tearing the window down.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    // Reported beside the time for comparison; nothing here enforces it.
    state.counters["budget_ms"] = 100;
    Platform::setRegistry(previous);
}
BENCHMARK(BM_SyncDevicesPeersCardPaint)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
