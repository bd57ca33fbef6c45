#pragma once

#include "data/services/notifications/notification_service.h"

namespace vd::test {

// The process-wide notification service set up anew for one test (after the test's plug-ins are
// registered) and forgotten again at its end.
class FreshNotificationService {
public:
    FreshNotificationService() { NotificationService::instance().resetForTests(); }
    ~FreshNotificationService() { NotificationService::instance().resetForTests(); }
    FreshNotificationService(const FreshNotificationService&) = delete;
    FreshNotificationService& operator=(const FreshNotificationService&) = delete;
    NotificationService& operator*() { return NotificationService::instance(); }
    NotificationService* operator->() { return &NotificationService::instance(); }
};

} // namespace vd::test
