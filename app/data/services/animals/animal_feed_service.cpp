#include "data/services/animals/animal_feed_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/animals/public/bird_breeding_traits.h"
#include "data/services/animals/public/livestock_breeding_traits.h"
#include "data/tables/bird_events_table.h"
#include "data/tables/birds_table.h"
#include "data/tables/livestock_events_table.h"
#include "data/tables/livestock_table.h"
#include "platform/clock.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vd {

namespace {

struct FeedTables {
    QString events;
    QString idColumn;
};

FeedTables feedTablesOf(FeedDomain domain) {
    return domain == FeedDomain::bird
               ? FeedTables{QStringLiteral("bird_events"), QStringLiteral("bird_id")}
               : FeedTables{QStringLiteral("livestock_events"), QStringLiteral("livestock_id")};
}

// The newest feed change of each of `animalIds`: one read, each animal's taken from the end of its
// stretch of the (animal, type, time) index rather than by sorting all its events.
QHash<QString, QString> newestFeeds(GardenDatabase& db, FeedDomain domain, const QStringList& animalIds) {
    if (animalIds.isEmpty())
        return {};
    // The ids are bound, as one JSON array.
    const QString ids = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(animalIds)).toJson(QJsonDocument::Compact));
    QHash<QString, QString> out;
    for (const auto& row : db.select(QStringLiteral("SELECT j.value AS animal, ") +
                                         AnimalFeedService::newestFeedSql(domain, QStringLiteral("j.value")) +
                                         QStringLiteral(" AS subject FROM json_each(?) j"),
                                     {ids})) {
        const QString subject = row.text(QStringLiteral("subject"));
        if (!subject.isEmpty())
            out.insert(row.text(QStringLiteral("animal")), subject);
    }
    return out;
}

} // namespace

QSet<QString> AnimalFeedService::tables(FeedDomain domain) {
    return domain == FeedDomain::bird
               ? QSet<QString>{QStringLiteral("bird_events"), QStringLiteral("birds")}
               : QSet<QString>{QStringLiteral("livestock_events"), QStringLiteral("livestock")};
}

std::optional<QString> AnimalFeedService::currentFeed(FeedDomain domain, const QString& animalId) {
    const auto feeds = newestFeeds(m_db, domain, {animalId});
    if (const auto found = feeds.constFind(animalId); found != feeds.constEnd())
        return *found;
    return std::nullopt;
}

QHash<QString, QString> AnimalFeedService::currentFeeds(FeedDomain domain, const QStringList& animalIds) {
    return newestFeeds(m_db, domain, animalIds);
}

QString AnimalFeedService::newestFeedSql(FeedDomain domain, const QString& animalIdSql) {
    const FeedTables t = feedTablesOf(domain);
    // Names are this file's constants and the caller's own column.
    return QStringLiteral(
               "(SELECT newest_feed.\"subject\" FROM \"%1\" newest_feed WHERE newest_feed.\"%2\" = %3 "
               "AND newest_feed.\"event_type\" = 'feedChanged' ORDER BY newest_feed.\"occurred_at\" "
               "DESC, newest_feed.rowid DESC LIMIT 1)")
        .arg(t.events, t.idColumn, animalIdSql);
}

int AnimalFeedService::logFeedChange(FeedDomain domain, const QStringList& animalIds, const QString& feed,
                                     const QDateTime& occurredAt, const std::optional<QString>& notes) {
    if (!feedTypeNamed(domain, feed))
        throw std::invalid_argument("Pick a feed type.");
    const QString trimmed = notes.value_or(QString()).trimmed();
    const std::optional<QString> stored = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
    return m_db.transaction([&] {
        for (const QString& id : animalIds) {
            if (domain == FeedDomain::bird)
                m_db.birdEvents().insert(BirdEventsCompanion{.id = newUuid(),
                                                             .birdId = id,
                                                             .eventType = BirdEventType::feedChanged,
                                                             .occurredAt = occurredAt,
                                                             .subject = feed,
                                                             .notes = stored});
            else
                m_db.livestockEvents().insert(
                    LivestockEventsCompanion{.id = newUuid(),
                                             .livestockId = id,
                                             .eventType = LivestockEventType::feedChanged,
                                             .occurredAt = occurredAt,
                                             .subject = feed,
                                             .notes = stored});
        }
        return int(animalIds.size());
    });
}

std::vector<DietAnimal> AnimalFeedService::dietAnimals(FeedDomain domain, const QString& flockId,
                                                       LivestockKind kind,
                                                       const std::optional<QString>& propertyId) {
    return m_db.transaction([&] {
        std::vector<DietAnimal> out;
        if (domain == FeedDomain::bird) {
            for (const Bird& bird :
                 m_db.birds().select(QStringLiteral("\"flock_id\" = ? AND \"status\" = 'active'"), {flockId},
                                     QStringLiteral("rowid"))) {
                DietAnimal row{.id = bird.id,
                               .headcount = bird.groupSize.value_or(1),
                               .kindName = enumName(bird.poultryKind)};
                row.label = row.headcount > 1 ? (bird.groupLabel ? bird.groupLabel : bird.breed)
                            : bird.name       ? bird.name
                            : bird.legBand    ? bird.legBand
                                              : bird.breed;
                out.push_back(std::move(row));
            }
        } else {
            const auto owned =
                ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
            SqlValues binds{enumName(kind)};
            binds.insert(binds.end(), owned.binds.begin(), owned.binds.end());
            for (const LivestockData& animal : m_db.livestock().select(
                     QStringLiteral("\"kind\" = ? AND \"status\" = 'active' AND (") + owned.sql + u')', binds,
                     QStringLiteral("\"acquired_date\" DESC, rowid DESC"))) {
                DietAnimal row{
                    .id = animal.id, .headcount = animal.groupSize, .kindName = enumName(animal.kind)};
                row.label = row.headcount > 1 ? (animal.groupLabel ? animal.groupLabel : animal.breed)
                            : animal.name     ? animal.name
                            : animal.earTag   ? animal.earTag
                                              : animal.breed;
                out.push_back(std::move(row));
            }
        }
        QStringList ids;
        for (const DietAnimal& row : out)
            ids << row.id;
        const auto feeds = currentFeeds(domain, ids);
        for (DietAnimal& row : out)
            if (const auto feed = feeds.constFind(row.id);
                feed != feeds.constEnd() && feedTypeNamed(domain, *feed))
                row.currentFeed = *feed;
        return out;
    });
}

DietSaveOutcome AnimalFeedService::applyDiet(FeedDomain domain, const std::vector<DietChange>& changes,
                                             const QDateTime& at) {
    return m_db.transaction([&] {
        DietSaveOutcome outcome;
        for (const DietChange& change : changes) {
            const auto feed = feedTypeNamed(domain, change.feed);
            if (!feed)
                throw std::invalid_argument("Pick a feed type.");
            logFeedChange(domain, {change.animalId}, change.feed, at, std::nullopt);
            ++outcome.changed;
            // The traits as they are now, so a change made meanwhile elsewhere is kept.
            if (domain == FeedDomain::bird) {
                const auto bird = m_db.birds().findById(change.animalId);
                if (!bird)
                    throw StateError(QStringLiteral("A bird was deleted meanwhile."));
                const auto program = inferProgramForFeed(poultryPrograms(bird->poultryKind), *feed);
                if (!program)
                    continue;
                const auto traits = BirdBreedingTraits::tryDecode(bird->breedingTraitsJson);
                if (!traits) {
                    outcome.unreadableTraits << bird->name.value_or(bird->groupLabel.value_or(bird->id));
                    continue;
                }
                m_db.birds().update(
                    BirdsCompanion{.breedingTraitsJson = traits->withFeedingPlan(enumName(*program)).encode(),
                                   .updatedAt = Clock::now()},
                    QStringLiteral("\"id\" = ?"), {bird->id});
            } else {
                const auto animal = m_db.livestock().findById(change.animalId);
                if (!animal)
                    throw StateError(QStringLiteral("An animal was deleted meanwhile."));
                const auto program = inferProgramForFeed(livestockPrograms(animal->kind), *feed);
                if (!program)
                    continue;
                const auto traits = LivestockBreedingTraits::tryDecode(animal->breedingTraitsJson);
                if (!traits) {
                    outcome.unreadableTraits
                        << animal->name.value_or(animal->groupLabel.value_or(animal->id));
                    continue;
                }
                m_db.livestock().update(
                    LivestockCompanion{.breedingTraitsJson =
                                           traits->withFeedingPlan(enumName(*program)).encode(),
                                       .updatedAt = Clock::now()},
                    QStringLiteral("\"id\" = ?"), {animal->id});
            }
            ++outcome.plansSet;
        }
        return outcome;
    });
}

} // namespace vd
