#pragma once

#include "data/services/tasks/logged_target.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The reads of the hive list and the hive forms a reminder opens.
class HiveLogQueries {
public:
    explicit HiveLogQueries(GardenDatabase& db)
        : m_db(db) {}

    // The tables the hive list reads; its stream re-runs when one of them changes.
    static const QSet<QString>& hiveListTables();

    // Every active hive (any place) by name, with its latest inspection.
    std::vector<LoggedTarget> activeHivesWithLastInspection();
    // The ids of the active hives (any place).
    QStringList activeHiveIds();
    // None when no such hive.
    std::optional<QString> hiveName(const QString& hiveId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
