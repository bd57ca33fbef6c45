#pragma once

#include "data/db/data_thread.h"
#include "data/db/garden_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

namespace vd::test {

// A real database file in a fresh temporary folder.
class TempDatabase {
public:
    TempDatabase()
        : m_db(std::make_unique<GardenDatabase>(path())) {}
    // A query a test left running on the data thread may read through this database.
    ~TempDatabase() { DataThread::drain(); }
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;
    GardenDatabase& db() { return *m_db; }
    QString path() const { return m_dir.filePath(QStringLiteral("garden.sqlite")); }
    QString folder() const { return m_dir.path(); }
    std::unique_ptr<GardenDatabase> another() const { return std::make_unique<GardenDatabase>(path()); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<GardenDatabase> m_db;
};

// Lets queued change notifications reach their streams, and the streams' queries on the data
// thread land (a landing may start one more run).
inline void processEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        DataThread::drain();
    }
    QCoreApplication::processEvents();
}

} // namespace vd::test
