#pragma once

#include "data/db/connection.h"
#include "data/db/garden_database.h"

#include <QCoreApplication>
#include <QObject>
#include <QSet>

namespace vd::test {

// Collects the tables a database reported changed, as its query streams hear them.
class ChangeRecorder {
public:
    explicit ChangeRecorder(GardenDatabase& db)
        : m_connection(db.connection()) {
        // Changes made before the recorder are not its business.
        m_connection->hub()->flush();
        QCoreApplication::processEvents();
        QObject::connect(m_connection->hub(), &ChangeHub::tablesChanged, &m_context,
                         [this](const QSet<QString>& tables) { m_tables.unite(tables); });
    }
    // Delivers what is pending and returns everything heard since the last call.
    QSet<QString> take() {
        m_connection->hub()->flush();
        QCoreApplication::processEvents();
        return std::exchange(m_tables, {});
    }

private:
    std::shared_ptr<Connection> m_connection;
    QObject m_context;
    QSet<QString> m_tables;
};

} // namespace vd::test
