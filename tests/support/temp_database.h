#pragma once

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
    GardenDatabase& db() { return *m_db; }
    QString path() const { return m_dir.filePath(QStringLiteral("garden.sqlite")); }
    QString folder() const { return m_dir.path(); }
    std::unique_ptr<GardenDatabase> another() const { return std::make_unique<GardenDatabase>(path()); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<GardenDatabase> m_db;
};

// Lets queued change notifications reach their streams.
inline void processEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace vd::test
