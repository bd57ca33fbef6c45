#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// The services of other areas that start-up and the boot tasks call. Each area fills its slot
// when it exists; an empty slot reports on the debug output that the step is not available yet
// instead of pretending it ran.
struct StartupServices {
    std::function<void()> ensureNotificationsInitialized;
    // Runs on a worker thread.
    std::function<void()> runPeriodicCycle;
    // Starts the daily automatic export with the user's retention setting; does not wait for it.
    std::function<void(GardenDatabase&)> runDailyAutoExportIfDue;
    std::function<void()> syncPendingNotifications;
    // The weather provider chosen in the platform preference store (nothing when none).
    std::function<std::optional<QString>()> preferredWeatherProvider;
    std::function<void(GardenDatabase&)> scheduleWindowReminders;

    static StartupServices& instance();

    // Calls the slot, or reports that it is not there yet. Returns whether it ran.
    template <class F, class... A> static bool call(const F& slot, const char* step, A&&... args) {
        if (!slot) {
            notAvailable(step);
            return false;
        }
        slot(std::forward<A>(args)...);
        return true;
    }
    static void notAvailable(const char* step);
};

} // namespace vd
