#include "data/db/query_stream.h"

#include "data/db/connection.h"

namespace vd {

QueryStreamBase::QueryStreamBase(std::shared_ptr<Connection> connection, QSet<QString> tables)
    : m_connection(std::move(connection))
    , m_tables(std::move(tables)) {
    connect(m_connection->hub(), &ChangeHub::tablesChanged, this, &QueryStreamBase::onTablesChanged);
}

QueryStreamBase::~QueryStreamBase() = default;

void QueryStreamBase::refresh() {
    ++m_runs;
    runQuery();
    Q_EMIT updated();
}

void QueryStreamBase::onTablesChanged(const QSet<QString>& tables) {
    if (m_tables.intersects(tables))
        refresh();
}

} // namespace vd
