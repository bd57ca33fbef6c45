#include "data/db/change_hub.h"

#include <QCoreApplication>
#include <QThread>

namespace vd {

ChangeHub::ChangeHub() {
    if (auto* app = QCoreApplication::instance())
        moveToThread(app->thread());
}

void ChangeHub::post(const QSet<QString>& tables) {
    if (tables.isEmpty())
        return;
    bool schedule = false;
    {
        QMutexLocker lock(&m_mutex);
        m_pending.unite(tables);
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
    QSet<QString> tables;
    {
        QMutexLocker lock(&m_mutex);
        tables.swap(m_pending);
        m_scheduled = false;
    }
    if (!tables.isEmpty())
        Q_EMIT tablesChanged(tables);
}

} // namespace vd
