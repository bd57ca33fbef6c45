#include "data/stream/query_stream.h"

#include "data/db/change_hub.h"
#include "data/db/connection.h"
#include "data/db/data_thread.h"

namespace vd {

QueryStreamBase::QueryStreamBase(std::shared_ptr<Connection> connection, TableWatch tables)
    : m_connection(std::move(connection))
    , m_tables(std::move(tables))
    , m_mailbox(std::make_shared<Mailbox>()) {
    m_mailbox->stream = this;
    connect(m_connection->hub(), &ChangeHub::changed, this, &QueryStreamBase::onChanged);
}

QueryStreamBase::~QueryStreamBase() {
    closeMailbox();
}

void QueryStreamBase::startOnDataThread(std::function<void()> job) {
    (void)DataThread::run(std::move(job));
}

void QueryStreamBase::closeMailbox() {
    QMutexLocker lock(&m_mailbox->mutex);
    m_mailbox->stream = nullptr;
}

void QueryStreamBase::refresh() {
    if (m_running)
        m_dirty = true;
    else
        startRun();
}

void QueryStreamBase::refreshNow() {
    ++m_runs;
    m_applied = ++m_issued;
    runQueryHere();
}

void QueryStreamBase::startRun() {
    m_running = true;
    m_dirty = false;
    ++m_runs;
    startQuery(++m_issued, m_mailbox);
}

bool QueryStreamBase::landed(quint64 ticket) {
    m_running = false;
    const bool newest = ticket > m_applied;
    if (newest)
        m_applied = ticket;
    // The next run starts before the listeners hear this one: one of them may destroy the stream.
    if (m_dirty)
        startRun();
    return newest;
}

void QueryStreamBase::onChanged(const TableChanges& changes) {
    // A stream nobody listened to yet has nothing to bring up to date.
    if (m_runs > 0 && m_tables.hears(changes))
        refresh();
}

} // namespace vd
