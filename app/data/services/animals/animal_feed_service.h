#pragma once

#include "data/enums.h"
#include "data/services/animals/animal_feeding_program.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Whose feed: birds keep their feed changes in bird_events, animals in livestock_events.
// clang-format off
VD_ENUM(FeedDomain, bird, livestock)
// clang-format on

// The domain's feed types in their order, as value names.
QStringList feedTypeNames(FeedDomain domain);
// The feed type of a stored name; none when no type of the domain has it.
std::optional<AnimalFeedType> feedTypeNamed(FeedDomain domain, const QString& name);
// The programmes offered for a stored kind name of the domain; none for guinea fowl and `other`.
std::vector<AnimalFeedingProgram> feedProgramsForKind(FeedDomain domain, const QString& kindName);

// One row of the diet screen.
struct DietAnimal {
    QString id{};
    // A group's label or breed; one animal's name, band or tag, or breed. None: the kind's label.
    // A group shows as "12 × " before it.
    std::optional<QString> label{};
    std::int64_t headcount = 1;
    // The newest feed change's subject when it names a feed type of the domain.
    std::optional<QString> currentFeed{};
    QString kindName{};
    bool operator==(const DietAnimal&) const = default;
};

struct DietChange {
    QString animalId{};
    QString feed{};
};

struct DietSaveOutcome {
    // Rows whose feed changed.
    int changed = 0;
    // Rows that took the programme their feed points to.
    int plansSet = 0;
    // Rows whose stored traits could not be read: their feed is logged, their traits kept.
    QStringList unreadableTraits{};
};

// The current feed of animals and the writes of feed changes. Each write is one transaction.
// Throws on a database failure.
class AnimalFeedService {
public:
    explicit AnimalFeedService(GardenDatabase& db)
        : m_db(db) {}

    static QSet<QString> tables(FeedDomain domain);

    // The subject of the animal's newest feed change (by time, then by order of writing); none
    // without one or with an empty subject.
    std::optional<QString> currentFeed(FeedDomain domain, const QString& animalId);
    // The same for many animals in one read.
    QHash<QString, QString> currentFeeds(FeedDomain domain, const QStringList& animalIds);
    // The same as a column of a read of animals: the SQL of the subject of the newest feed change
    // of the animal whose id is `animalIdSql` (a column of that read, never outside text), NULL
    // without one.
    static QString newestFeedSql(FeedDomain domain, const QString& animalIdSql);
    // One feed change per animal, all at `occurredAt`; blank notes are stored as none.
    int logFeedChange(FeedDomain domain, const QStringList& animalIds, const QString& feed,
                      const QDateTime& occurredAt, const std::optional<QString>& notes);
    // The flock's active birds, or the kind's active animals the livestock list shows (the place's
    // and those of none), with their current feed.
    std::vector<DietAnimal> dietAnimals(FeedDomain domain, const QString& flockId, LivestockKind kind,
                                        const std::optional<QString>& propertyId);
    // Logs each change at `at` and, where the feed points to one programme of the animal's kind,
    // stores that programme as its plan (re-reading its traits, changing only the plan).
    DietSaveOutcome applyDiet(FeedDomain domain, const std::vector<DietChange>& changes, const QDateTime& at);

private:
    GardenDatabase& m_db;
};

} // namespace vd
