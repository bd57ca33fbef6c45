#pragma once

#include "data/db/connection.h"
#include "data/db/data_thread.h"
#include "data/db/garden_database.h"

#include <QMutex>
#include <QStringList>
#include <mutex>
#include <sqlite3.h>

namespace vd::test {

// Which threads ran the statements of a database's connection while it lives: SQLite tells the
// thread that steps a statement (its statement trace), which asks DataThread.
class StatementThreads {
public:
    explicit StatementThreads(GardenDatabase& db)
        : m_connection(db.connection()) {
        std::lock_guard lock(m_connection->mutex());
        sqlite3_trace_v2(m_connection->handle(), SQLITE_TRACE_STMT, &StatementThreads::traced, this);
    }
    ~StatementThreads() {
        std::lock_guard lock(m_connection->mutex());
        sqlite3_trace_v2(m_connection->handle(), 0, nullptr, nullptr);
    }
    StatementThreads(const StatementThreads&) = delete;
    StatementThreads& operator=(const StatementThreads&) = delete;

    int onDataThread() const {
        QMutexLocker lock(&m_mutex);
        return m_onData;
    }
    // The statements another thread ran, as written.
    QStringList elsewhere() const {
        QMutexLocker lock(&m_mutex);
        return m_elsewhere;
    }

private:
    static int traced(unsigned, void* context, void*, void* text) {
        auto* self = static_cast<StatementThreads*>(context);
        QMutexLocker lock(&self->m_mutex);
        if (DataThread::isCurrent())
            ++self->m_onData;
        else
            self->m_elsewhere << QString::fromUtf8(static_cast<const char*>(text));
        return 0;
    }

    std::shared_ptr<Connection> m_connection;
    mutable QMutex m_mutex;
    int m_onData = 0;
    QStringList m_elsewhere;
};

} // namespace vd::test
