#pragma once

#include <QString>
#include <functional>

class QObject;

namespace vd {

// The device's position service (Qt Positioning in the host; a fake in tests). Most desktops have
// none: the answer is then noService at once.
class LocationPlugin {
public:
    static constexpr const char* kChannel = "verdamira/location";
    virtual ~LocationPlugin() = default;

    enum class Outcome { position, noService, serviceOff, permissionDenied, timedOut, failed };
    struct Answer {
        Outcome outcome = Outcome::failed;
        double latitude = 0;
        double longitude = 0;
        QString error; // for failed: what went wrong
    };

    // Asks once for the current position. `done` runs exactly once on the calling thread, within
    // about `timeoutMs`, and never after `context` is destroyed.
    virtual void requestPosition(int timeoutMs, QObject* context,
                                 std::function<void(const Answer&)> done) = 0;
};

} // namespace vd
