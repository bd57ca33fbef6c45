#pragma once

#include "data/services/animals/window_pager.h"
#include "data/tables/breeding_records_table.h"
#include "data/tables/livestock_events_table.h"
#include "data/tables/livestock_table.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace vd {

template <class Row> class KeysetPager;

class GardenDatabase;

// One animal a parent picker offers.
struct LivestockParentOption {
    QString id{};
    QString label{};
    LivestockSex sex = LivestockSex::unknown;
    bool operator==(const LivestockParentOption&) const = default;
};

// The colours and coat types typed on any animal, for the trait pickers.
struct LivestockUsedTraitValues {
    QStringList colors{};
    QStringList coatTypes{};
};

// What the event form needs of an animal it was opened for by id only.
struct LivestockEventContext {
    LivestockKind kind = LivestockKind::other;
    LivestockSex sex = LivestockSex::unknown;
};

struct HerdEvent {
    LivestockEvent event{};
    LivestockData animal{};
    bool operator==(const HerdEvent&) const = default;
};

// Heads by kind, in the order the kinds first occur in the list; kinds without an animal are absent.
using LivestockCounts = std::vector<std::pair<LivestockKind, std::int64_t>>;

// Which livestock list: the place's active animals (and those of none; only those of none
// without a place), or the archived animals of every place; of one kind or of all.
struct LivestockListQuery {
    bool archived = false;
    std::optional<LivestockKind> kind{};
    std::optional<QString> propertyId{};
    bool operator==(const LivestockListQuery&) const = default;
    bool operator<(const LivestockListQuery& o) const {
        return std::tie(archived, kind, propertyId) < std::tie(o.archived, o.kind, o.propertyId);
    }
};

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
