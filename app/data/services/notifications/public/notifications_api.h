#pragma once

#include "data/api/result.h"

#include <QFuture>
#include <QString>
#include <functional>

namespace vd {

// The desktop notifications. The notification service may wait on the desktop's bus, so its
// calls run on a worker of their own.
class NotificationsApi {
public:
    // Shows a notification now; false when notifications are silenced.
    QFuture<Result<bool>> showNow(QString title, QString body) const;

    // The one routine that receives tapped payloads; the desktop may call it on any thread.
    static void setTapHandler(std::function<void(const QString& payload)> handler);
};

} // namespace vd
