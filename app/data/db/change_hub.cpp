/*
 * Merges posted changes under a mutex; the first post after a flush schedules the next one, and
 * later posts join its batch.
 */
#include "data/db/change_hub.h"

#include <QCoreApplication>
#include <QThread>

namespace vd {

ChangeHub::ChangeHub() {
    qRegisterMetaType<TableChanges>(); // for listeners on other threads
    // The hub may be created on another thread; queued flushes run on the thread it lives in.
    if (auto* app = QCoreApplication::instance())
        moveToThread(app->thread());
}

void ChangeHub::post(const TableChanges& changes) {
    if (changes.isEmpty())
        return;
    bool schedule = false;
    {
        QMutexLocker lock(&m_mutex);
        m_pending.unite(changes);
        schedule = !m_scheduled;
        m_scheduled = true;
    }
    if (!schedule)
        return;
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(this, &ChangeHub::flush, Qt::QueuedConnection);
    else
        flush(); // no event loop: deliver at once
}

void ChangeHub::flush() {
    TableChanges changes;
    {
        // Released before the signal, so a listener may post again without deadlock.
        QMutexLocker lock(&m_mutex);
        std::swap(changes, m_pending);
        m_scheduled = false;
    }
    // A direct flush may have emptied the batch already.
    if (!changes.isEmpty())
        Q_EMIT changed(changes);
}

} // namespace vd
