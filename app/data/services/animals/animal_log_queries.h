#pragma once

#include "data/services/tasks/public/logged_target.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The reads of the flock screen and the flock and animal forms a reminder opens.
class AnimalLogQueries {
public:
    explicit AnimalLogQueries(GardenDatabase& db)
        : m_db(db) {}

    // The tables the flock screen reads (the active place lives in kv_cache); its stream re-runs
    // when one of them changes.
    static const QSet<QString>& flockListTables();

    // The flocks the egg-log bundle covers, with the day of each one's latest egg log.
    std::vector<LoggedTarget> flocksWithLastEggLog();
    // The ids of the flocks the egg-log bundle covers.
    QStringList bundleFlockIds();
    // None when no such flock.
    std::optional<QString> flockName(const QString& flockId);
    // The animal's name, else its group's label; none when no such animal, empty when it has neither.
    std::optional<QString> livestockName(const QString& livestockId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
