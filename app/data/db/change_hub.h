#pragma once

#include "data/table/table_update.h"

#include <QMutex>
#include <QObject>
#include <QSet>

namespace vd {

// Collects the tables reported changed on one database file and tells the listeners once per
// event-loop turn, on the thread of the application, however many writes came in between.
class ChangeHub : public QObject {
    Q_OBJECT
public:
    ChangeHub();

    void post(const QSet<QString>& tables);
    // Delivers what is pending now (normally done by the event loop).
    void flush();

Q_SIGNALS:
    void tablesChanged(const QSet<QString>& tables);

private:
    QMutex m_mutex;
    QSet<QString> m_pending;
    bool m_scheduled = false;
};

} // namespace vd
