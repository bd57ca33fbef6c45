#pragma once

#include "data/enums.h"
#include "data/services/apiary/public/hive_events_row.h"
#include "data/services/apiary/public/hives_row.h"
#include "data/services/apiary/public/honey_harvests_row.h"
#include "data/services/apiary/public/queens_row.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

// Only three shapes: no hives (true, false, 0, 0), undetermined (false, true, 0, 0), counted.
struct YardSurvival {
    bool noHives = false;
    bool undetermined = false;
    int survived = 0;
    int total = 0;
    friend bool operator==(const YardSurvival&, const YardSurvival&) = default;
};

struct YardRollup {
    QString yardName{};
    int hiveCount = 0;
    // This year's honey of the yard's hives over `hiveCount`; none without a hive-level harvest.
    std::optional<double> honeyPerHive{};
    QString unitLabel{};
    int swarms = 0;
    int overMite = 0;
    YardSurvival survival{};
    friend bool operator==(const YardRollup&, const YardRollup&) = default;
};

// The last completed winter, local midnights: 1 December to 31 March in the north, taken from
// 15 April; 1 June to 30 September in the south, taken from 15 October.
struct CompletedWinter {
    QDateTime start{};
    QDateTime end{};
    friend bool operator==(const CompletedWinter&, const CompletedWinter&) = default;
};

// One row per yard for the apiary report, from rows already read. Stateless.
class ApiaryYardRollupService {
public:
    static CompletedWinter lastCompletedWinter(const QDateTime& now, std::optional<double> latitude);
    // The span, ends included, in which a hive's loss counts against that winter; `now` is the
    // application clock's, as buildRows takes it.
    static CompletedWinter lossWindow(const QDateTime& now, std::optional<double> latitude);

    // Sorted by yard name without regard to case. `now` is the application clock's.
    static std::vector<YardRollup>
    buildRows(const std::vector<HiveEvent>& events, const std::vector<HoneyHarvest>& harvests,
              const QHash<QString, QString>& yardOfHive, const std::vector<Hive>& hives,
              const QSet<QString>& overMiteHiveIds, const std::vector<Queen>& queens,
              std::optional<Units> units, std::optional<double> latitude = std::nullopt);
    // The same with the honey shown in `unit`, the one the harvests of every year give
    // (canonicalHoneyUnitForHarvests): `harvests` may then be this year's alone.
    static std::vector<YardRollup>
    buildRows(const std::vector<HiveEvent>& events, const std::vector<HoneyHarvest>& harvests,
              const QHash<QString, QString>& yardOfHive, const std::vector<Hive>& hives,
              const QSet<QString>& overMiteHiveIds, const std::vector<Queen>& queens, HoneyUnit unit,
              std::optional<double> latitude);
};

// The yards compared in two steps, for a caller that has the hives and their events before their
// harvests and queens: it is made of all but those, and `rows` takes them. The rows are
// buildRows'.
class ApiaryYardGathering {
public:
    ApiaryYardGathering(const std::vector<HiveEvent>& events, const QHash<QString, QString>& yardOfHive,
                        const std::vector<Hive>& hives, const QSet<QString>& overMiteHiveIds,
                        std::optional<double> latitude);
    std::vector<YardRollup> rows(const std::vector<HoneyHarvest>& harvests, const std::vector<Queen>& queens,
                                 HoneyUnit unit) const;

private:
    struct Yard {
        QString name;
        int hiveCount = 0;
        int overMite = 0;
        YardSurvival survival;
    };
    std::vector<Yard> m_yards;
    // Each hive's yard by its place in m_yards.
    QHash<QString, std::size_t> m_yardAt;
    QDateTime m_now;
};

} // namespace vd
