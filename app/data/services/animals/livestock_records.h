#pragma once

#include "data/services/animals/public/livestock_records.h"
#include "data/services/animals/window_pager.h"
#include "data/tables/breeding_records_table.h"

#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

template <class Row> class KeysetPager;

class GardenDatabase;

// The reads behind the livestock screens. A limit of -1 reads every row.
class LivestockRecords {
public:
    explicit LivestockRecords(GardenDatabase& db)
        : m_db(db) {}

    // The tables each list reads, for its stream.
    static const QSet<QString>& animalTables();
    static const QSet<QString>& eventTables();
    static const QSet<QString>& breedingTables();

    // Active animals of the place and of none (only of none without a place), newest acquired
    // first.
    std::vector<LivestockData> active(const std::optional<QString>& propertyId);
    // Archived animals of every place, newest archive first.
    std::vector<LivestockData> archived();
    // Either list (of one kind or all) a window at a time, in the same order (see WindowPager).
    static std::shared_ptr<KeysetPager<LivestockData>> pager(const LivestockListQuery& query, int pageSize);
    std::optional<LivestockData> animal(const QString& id);
    std::optional<LivestockEventContext> eventContext(const QString& id);
    // Newest first.
    std::vector<LivestockEvent> events(const QString& animalId, int limit = -1);
    // The newest events of the kind's animals, of any status and place, with their animal.
    std::vector<HerdEvent> herdEvents(LivestockKind kind, int limit);
    // The 12 latest weighings with a value, oldest first.
    std::vector<LivestockEvent> weightHistory(const QString& animalId);
    // Pending and confirmed records, newest exposure first.
    std::vector<BreedingRecord> openBreedingRecords(const QString& animalId);
    // Any status, any place, newest acquired first.
    std::vector<LivestockData> offspring(const QString& parentId);
    // Animals of the kind that can be a parent of `animalId`: any place or status, females and
    // intact males only, never the animal itself or one of its descendants.
    std::vector<LivestockParentOption> parentCandidates(const QString& animalId, LivestockKind kind);
    LivestockUsedTraitValues usedTraitValues();

    // The active list's heads by kind.
    static LivestockCounts countsByKind(const std::vector<LivestockData>& animals);
    // The same of the place's active list, counted by the file.
    LivestockCounts activeCountsByKind(const std::optional<QString>& propertyId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
