#pragma once

#include "data/db/connection.h"
#include "data/db/garden_database.h"

#include <QCoreApplication>
#include <QObject>
#include <QSet>

namespace vd::test {

// Collects the changes a database reported, as its query streams hear them.
class ChangeRecorder {
public:
    explicit ChangeRecorder(GardenDatabase& db)
        : m_connection(db.connection()) {
        // Changes made before the recorder are not its business.
        m_connection->hub()->flush();
        QCoreApplication::processEvents();
        QObject::connect(m_connection->hub(), &ChangeHub::changed, &m_context,
                         [this](const TableChanges& changes) { m_changes.unite(changes); });
    }
    // Delivers what is pending and returns the tables heard since the last call.
    QSet<QString> take() { return takeChanges().tables(); }
    // The same with the keys the changes named.
    TableChanges takeChanges() {
        m_connection->hub()->flush();
        QCoreApplication::processEvents();
        return std::exchange(m_changes, {});
    }

private:
    std::shared_ptr<Connection> m_connection;
    QObject m_context;
    TableChanges m_changes;
};

} // namespace vd::test
