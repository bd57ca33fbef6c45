#pragma once

#include "data/services/apiary/public/apiary_harvests_head.h"
#include "data/services/apiary/public/archived_hives_window.h"
#include "data/services/apiary/public/hive_tag_sheet.h"
#include "data/services/apiary/public/resolved_hive_location.h"
#include "data/services/tasks/public/logged_target.h"
#include "data/tables/apiaries_table.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/hive_location_periods_table.h"
#include "data/tables/hives_table.h"
#include "data/tables/honey_harvests_table.h"
#include "data/tables/queen_cells_table.h"
#include "data/tables/queens_table.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Every read of the apiary screens: the hive lists, one hive, its records and stays, the yards
// and where a hive stands. Each list names the tables it reads, so a stream over it re-runs on
// their changes only.
class HiveQueries {
public:
    explicit HiveQueries(GardenDatabase& db)
        : m_db(db) {}

    // Active hives of the place, with the rows that predate ownership; without a place only those.
    // By name in byte order (upper case first).
    std::vector<Hive> activeHives(const std::optional<QString>& propertyId);
    // The first of those, read alone.
    std::optional<Hive> firstActiveHive(const std::optional<QString>& propertyId);
    // Archived hives of the place (and those that predate ownership) in their order (newest archive
    // first, then name, then id): those after `after` (from the first without one) up to `until`
    // (with it), or `limit` of them (none: every one) and where the next window starts.
    ArchivedHivesWindow archivedWindow(const std::optional<QString>& propertyId,
                                       const std::optional<ArchivedHiveCursor>& after,
                                       const std::optional<ArchivedHiveCursor>& until,
                                       int limit = ArchivedHivesWindow::kFirstReadHives);
    int archivedHiveCount(const std::optional<QString>& propertyId);
    // Whatever its status or place.
    std::optional<Hive> hiveById(const QString& hiveId);
    // Active hives of any place but `exceptHiveId` that have no reigning queen, by name.
    std::vector<Hive> emptyHives(const QString& exceptHiveId);

    std::vector<HiveEvent> eventsFor(const QString& hiveId);
    std::vector<HiveInspection> inspectionsFor(const QString& hiveId);
    std::vector<HoneyHarvest> harvestsFor(const QString& hiveId);
    std::vector<QueenCell> queenCellsFor(const QString& hiveId);
    std::vector<Queen> queensFor(const QString& hiveId);
    // The reigning queen with the latest introduction.
    std::optional<Queen> currentQueen(const QString& hiveId);
    // The newest inspection only.
    std::optional<HiveInspection> newestInspection(const QString& hiveId);
    // Harvests of the apiary as a whole (no hive): how many, and the newest `newest` of them.
    ApiaryHarvestsHead apiaryHarvestsHead(int newest);

    // Every yard of every place, by name.
    std::vector<Apiary> apiaries();
    // Newest start first.
    std::vector<HiveLocationPeriod> stays(const QString& hiveId);
    // A stay covering `at` first (its yard's position, else its own, else none), then the home
    // yard's position, the hive's own and the place's. Reads fresh every call, so a changed yard,
    // profile or place shows at once.
    ResolvedHiveLocation resolveLocation(const QString& hiveId, const QDateTime& at,
                                         const std::optional<QString>& propertyId);

    // The tags of these hives, in their order: each with its home yard's name, else its own
    // free-text yard.
    std::vector<HiveTag> tagsOf(const std::vector<Hive>& hives);

    // The reminder quick list: every active hive (any place) by name, with its latest inspection.
    std::vector<LoggedTarget> activeHivesWithLastInspection();
    // The ids of the active hives (any place).
    QStringList activeHiveIds();
    // None when no such hive.
    std::optional<QString> hiveName(const QString& hiveId);

    // The tables each read follows.
    static const QSet<QString>& hiveTables();
    static const QSet<QString>& hiveListTables();
    static const QSet<QString>& locationTables();

private:
    GardenDatabase& m_db;
};

} // namespace vd
