#include "data/services/sync/lan_listener_thread.h"

#include <QMetaObject>
#include <exception>

namespace vd {

LanListenerThread::LanListenerThread() {
    m_thread.setObjectName(QStringLiteral("lan-sync-listener"));
    m_context = new QObject();
    m_context->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();
}

LanListenerThread::~LanListenerThread() {
    // The closes and releases already sent run first: they come in order.
    if (m_thread.isRunning() && QThread::currentThread() != &m_thread)
        QMetaObject::invokeMethod(
            m_context, [] {}, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

std::unique_ptr<LanSyncListenerHandle> LanListenerThread::start(LanSyncDeps deps,
                                                                std::function<void(const QString&)> onPaired,
                                                                std::function<void()> onChanged) {
    std::unique_ptr<LanSyncListenerHandle> handle;
    std::exception_ptr error;
    const auto work = [&] {
        try {
            handle = LanSyncService(std::move(deps)).startListener(std::move(onPaired), std::move(onChanged));
        } catch (...) {
            error = std::current_exception();
        }
    };
    if (QThread::currentThread() == &m_thread)
        work();
    else
        QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
    if (error)
        std::rethrow_exception(error);
    return handle;
}

} // namespace vd
