#pragma once

#include "data/stream/table_changes.h"

#include <QMutex>
#include <QObject>
#include <QSet>

namespace vd {

// Collects the changes reported on one database file and tells the listeners once per event-loop
// turn, on the thread of the application, however many writes came in between.
class ChangeHub : public QObject {
    Q_OBJECT
public:
    ChangeHub();

    void post(const TableChanges& changes);
    // Delivers what is pending now (normally done by the event loop).
    void flush();

Q_SIGNALS:
    void changed(const TableChanges& changes);

private:
    QMutex m_mutex;
    TableChanges m_pending;
    bool m_scheduled = false;
};

} // namespace vd
