#include "data/services/notifications/public/notifications_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/services/notifications/notification_service.h"

namespace vd {

QFuture<Result<bool>> NotificationsApi::showNow(QString title, QString body) const {
    return onWorker([title, body] {
        NotificationService& notifications = NotificationService::instance();
        notifications.ensureInitialized();
        if (notifications.isSilent())
            return false;
        return notifications.showNow(title, body);
    });
}

void NotificationsApi::setTapHandler(std::function<void(const QString& payload)> handler) {
    NotificationService::instance().setTapHandler(std::move(handler));
}

} // namespace vd
