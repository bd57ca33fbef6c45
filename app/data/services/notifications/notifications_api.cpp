#include "data/services/notifications/public/notifications_api.h"

#include "data/api/on_data.h"
#include "data/services/notifications/notification_service.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vd {

QFuture<Result<bool>> NotificationsApi::showNow(QString title, QString body) const {
    return QtConcurrent::run([title, body] {
        return caughtFailure([&] {
            NotificationService& notifications = NotificationService::instance();
            notifications.ensureInitialized();
            if (notifications.isSilent())
                return false;
            return notifications.showNow(title, body);
        });
    });
}

void NotificationsApi::setTapHandler(std::function<void(const QString& payload)> handler) {
    NotificationService::instance().setTapHandler(std::move(handler));
}

} // namespace vd
