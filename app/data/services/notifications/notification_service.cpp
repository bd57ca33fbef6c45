#include "data/services/notifications/notification_service.h"

#include "platform/clock.h"
#include "platform/notifications_plugin.h"
#include "platform/platform.h"

#include <QDebug>
#include <QHash>
#include <QUuid>

namespace vd {

QString scheduleOutcomeText(ScheduleOutcome outcome) {
    switch (outcome) {
    case ScheduleOutcome::scheduled:
        return QStringLiteral("ScheduleOutcome.scheduled");
    case ScheduleOutcome::firedNow:
        return QStringLiteral("ScheduleOutcome.firedNow");
    case ScheduleOutcome::skippedSilent:
        return QStringLiteral("ScheduleOutcome.skippedSilent");
    case ScheduleOutcome::showFailed:
        return QStringLiteral("ScheduleOutcome.showFailed");
    }
    return {};
}

NotificationService& NotificationService::instance() {
    static NotificationService service;
    return service;
}

void NotificationService::ensureInitialized() {
    QMutexLocker lock(&m_mutex);
    if (m_initialized)
        return;
    m_initialized = true;
    auto plugin = Platform::get<NotificationsPlugin>();
    QString failure;
    if (!plugin)
        failure = QStringLiteral("no notification plug-in is registered");
    else if (!plugin->initialize())
        failure = QStringLiteral("the desktop has no notification service");
    if (!failure.isEmpty()) {
        m_silent = true;
        qInfo().noquote() << QStringLiteral("Desktop notification setup failed (degrading to silent): ") +
                                 failure;
        return;
    }
    m_plugin = plugin;
    m_tapsLive = std::make_shared<std::atomic<bool>>(true);
    auto live = m_tapsLive;
    plugin->setTapHandler([this, live](const QString& payload) {
        if (live->load())
            onTap(payload);
    });
}

bool NotificationService::isSilent() {
    ensureInitialized();
    QMutexLocker lock(&m_mutex);
    return m_silent;
}

std::shared_ptr<NotificationsPlugin> NotificationService::livePlugin() {
    ensureInitialized();
    QMutexLocker lock(&m_mutex);
    return m_silent ? nullptr : m_plugin;
}

namespace {
// Shows one notification; a failure is printed and never passed on.
bool showOn(NotificationsPlugin& plugin, int id, const QString& title, const QString& body,
            const QString& payload) {
    QString failure;
    try {
        if (plugin.show(id, title, body, payload))
            return true;
        failure = QStringLiteral("the desktop did not show it");
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    qInfo().noquote() << QStringLiteral("Desktop notification show failed: ") + failure;
    return false;
}
} // namespace

bool NotificationService::showNow(const QString& title, const QString& body,
                                  const std::optional<QString>& payload) {
    auto plugin = livePlugin();
    if (!plugin)
        return false;
    // A toast without a reminder behind it gets an id of its own.
    const int id = idFor(QUuid::createUuid().toString(QUuid::WithoutBraces));
    return showOn(*plugin, id, title, body, payload.value_or(QString()));
}

ScheduleOutcome NotificationService::scheduleOneShot(int notificationId, const QString& title,
                                                     const QString& body, const QDateTime& due,
                                                     const std::optional<QString>& payload) {
    auto plugin = livePlugin();
    if (!plugin || !due.isValid() || !(due < Clock::now()))
        return ScheduleOutcome::skippedSilent;
    if (!showOn(*plugin, notificationId, title, body, payload.value_or(QString())))
        return ScheduleOutcome::showFailed;
    return ScheduleOutcome::firedNow;
}

void NotificationService::cancel(int notificationId) {
    auto plugin = livePlugin();
    if (!plugin)
        return;
    try {
        plugin->cancel(notificationId);
    } catch (...) {
        // A notification that cannot be withdrawn stays on screen; nothing else depends on it.
    }
}

int NotificationService::idFor(const QString& reminderId) {
    return static_cast<int>(qHash(reminderId, 0) & 0x7fffffffu);
}

void NotificationService::setTapHandler(TapHandler handler) {
    QMutexLocker lock(&m_mutex);
    m_tapHandler = std::move(handler);
}

void NotificationService::onTap(const QString& payload) {
    if (payload.isEmpty())
        return;
    TapHandler handler;
    {
        QMutexLocker lock(&m_mutex);
        handler = m_tapHandler;
    }
    if (handler)
        handler(payload);
}

void NotificationService::resetForTests() {
    QMutexLocker lock(&m_mutex);
    if (m_tapsLive)
        m_tapsLive->store(false);
    m_tapsLive.reset();
    m_plugin.reset();
    m_initialized = false;
    m_silent = false;
    m_tapHandler = nullptr;
}

} // namespace vd
