#pragma once

#include <QString>
#include <functional>

namespace vd {

// Desktop notifications. A tap reports the notification's payload.
class NotificationsPlugin {
public:
    virtual ~NotificationsPlugin() = default;
    // False when the desktop has no notification service; the application then stays silent.
    virtual bool initialize() = 0;
    // True when the desktop took the notification. A call from another thread than the plug-in's
    // waits (briefly) for the desktop's answer; a call on the plug-in's own thread never waits and
    // answers whether the notification was handed over.
    virtual bool show(int id, const QString& title, const QString& body, const QString& payload) = 0;
    virtual void cancel(int id) = 0;
    virtual void setTapHandler(std::function<void(const QString& payload)> handler) = 0;
};

} // namespace vd
