#pragma once

#include "data/enums.h"
#include "data/services/animals/public/feed_domain.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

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
