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
    virtual void show(int id, const QString& title, const QString& body, const QString& payload) = 0;
    virtual void cancel(int id) = 0;
    virtual void setTapHandler(std::function<void(const QString& payload)> handler) = 0;
};

} // namespace vd
