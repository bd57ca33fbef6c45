#include "data/services/animals/flock_records.h"

#include "data/services/animals/breeding/trait_readers.h"
#include "data/services/animals/public/bird_breeding_traits.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/animals/keyset_pager.h"
#include "data/services/animals/public/bird_traits_json.h"
#include "data/services/animals/public/egg_days.h"
#include "data/tables/flocks_table.h"
#include "data/tables/treatments_table.h"
#include "platform/clock.h"

#include <QHash>
#include <algorithm>

namespace vd {

const QSet<QString>& FlockRecords::birdTables() {
    static const QSet<QString> tables{QStringLiteral("birds")};
    return tables;
}

const QSet<QString>& FlockRecords::flockEventTables() {
    static const QSet<QString> tables{QStringLiteral("flock_events")};
    return tables;
}

const QSet<QString>& FlockRecords::eggTables() {
    static const QSet<QString> tables{QStringLiteral("egg_logs")};
    return tables;
}

const QSet<QString>& FlockRecords::henDayTables() {
    static const QSet<QString> tables{QStringLiteral("egg_logs"), QStringLiteral("birds"),
                                      QStringLiteral("bird_events"), QStringLiteral("flocks")};
    return tables;
}

std::vector<Bird> FlockRecords::activeBirds(const QString& flockId) {
    return m_db.birds().select(QStringLiteral("\"flock_id\" = ? AND \"status\" = 'active'"), {flockId},
                               QStringLiteral("\"name\", \"acquired_date\", rowid"));
}

std::vector<Bird> FlockRecords::archivedBirds(const QString& flockId) {
    return m_db.birds().select(QStringLiteral("\"flock_id\" = ? AND \"status\" = 'archived'"), {flockId},
                               QStringLiteral("\"archived_at\" DESC, rowid"));
}

std::shared_ptr<KeysetPager<Bird>> FlockRecords::birdPager(const QString& flockId, bool archived,
                                                           int pageSize) {
    // The orders of activeBirds() and archivedBirds(), on the indexes of flock, status and key.
    const QString rowid = QStringLiteral("rowid");
    KeysetOrder order = archived ? KeysetOrder({{QStringLiteral("\"archived_at\""), true, true}, {rowid}})
                                 : KeysetOrder({{QStringLiteral("\"name\""), false, true},
                                                {QStringLiteral("\"acquired_date\"")},
                                                {rowid}});
    SqlFilter where{QStringLiteral("\"flock_id\" = ? AND \"status\" = ?"),
                    {flockId, archived ? QStringLiteral("archived") : QStringLiteral("active")}};
    return std::make_shared<KeysetPager<Bird>>(QStringLiteral("birds"), std::move(where), std::move(order),
                                               pageSize,
                                               [](const ResultRow& row) { return Bird::fromResult(row); });
}

std::int64_t FlockRecords::archivedBirdCount(const QString& flockId) {
    return m_db.birds().count(QStringLiteral("\"flock_id\" = ? AND \"status\" = 'archived'"), {flockId});
}

std::vector<BirdEvent> FlockRecords::birdEvents(const QString& birdId, int limit) {
    return m_db.birdEvents().select(QStringLiteral("\"bird_id\" = ?"), {birdId},
                                    QStringLiteral("\"occurred_at\" DESC, rowid DESC"), limit);
}

std::vector<FlockEvent> FlockRecords::flockEvents(const QString& flockId, int limit) {
    return m_db.flockEvents().select(QStringLiteral("\"flock_id\" = ?"), {flockId},
                                     QStringLiteral("\"occurred_at\" DESC, rowid DESC"), limit);
}

std::vector<EggLog> FlockRecords::eggs(const QString& flockId, int limit) {
    return m_db.eggLogs().select(QStringLiteral("\"flock_id\" = ?"), {flockId},
                                 QStringLiteral("\"logged_for_date\" DESC, \"created_at\" DESC, rowid DESC"),
                                 limit);
}

std::int64_t FlockRecords::eggsOn(const QString& flockId, const QDate& day) {
    const auto row = m_db.selectFirst(
        QStringLiteral("SELECT COALESCE(SUM(\"count\"), 0) AS n FROM \"egg_logs\" WHERE \"flock_id\" = ? AND "
                       "\"logged_for_date\" >= ? AND \"logged_for_date\" < ?"),
        {flockId, EggDays::startOf(day).toSecsSinceEpoch(),
         EggDays::startOf(day.addDays(1)).toSecsSinceEpoch()});
    return row ? row->integer(QStringLiteral("n")) : 0;
}

HenDayProductivity FlockRecords::henDayOfScope(bool all, const std::optional<QString>& propertyId) {
    QStringList ids;
    for (const Flock& f : m_db.flocks().select({}, {}, QStringLiteral("rowid")))
        if (all || !f.propertyId || (propertyId && *f.propertyId == *propertyId))
            ids << f.id;
    const QDate today = EggDays::today();
    return EggPerBirdService(m_db).sinceFirstLog(ids, today.addDays(-29), today);
}

namespace {

Bird flockRecordsBirdOrRefuse(GardenDatabase& db, const QString& birdId) {
    auto row = db.birds().findById(birdId);
    if (!row)
        throw StateError(QStringLiteral("That bird was deleted meanwhile."));
    return *row;
}

QString parentCandidateLabel(const Bird& b) {
    for (const auto& text : {b.name, b.legBand, b.groupLabel})
        if (text && !text->trimmed().isEmpty())
            return *text;
    return QStringLiteral("(unnamed)");
}

std::optional<QString> parentReasonName(const std::optional<QString>& parentId,
                                        const std::optional<ParentUnknownReason>& reason) {
    if (parentId || !reason)
        return std::nullopt;
    return enumName(*reason);
}

// The treatment rows an event wrote with it (same target and applied time), tombstoned too.
void deleteEventTreatments(GardenDatabase& db, EntityType target, const QString& targetId,
                           const QDateTime& appliedAt) {
    TombstoneRepository tombstones(db);
    for (const Treatment& t : db.treatments().select(
             QStringLiteral("\"target_type\" = ? AND \"target_id\" = ? AND \"applied_at\" = ?"),
             {enumName(target), targetId, appliedAt.toSecsSinceEpoch()}))
        tombstones.deleteAndRecord(QStringLiteral("treatments"), t.id);
}

} // namespace

std::optional<Bird> FlockRecords::birdById(const QString& birdId) {
    return m_db.birds().findById(birdId);
}

std::vector<ParentCandidate> FlockRecords::parentCandidates(const QString& birdId) {
    const auto bird = m_db.birds().findById(birdId);
    if (!bird)
        return {};
    const auto birds = m_db.birds().select(QStringLiteral("\"flock_id\" = ?"), {bird->flockId});
    // Descendants: every bird whose mother or father is the bird or one of its descendants.
    QHash<QString, QStringList> children;
    for (const Bird& b : birds) {
        if (b.motherId)
            children[*b.motherId] << b.id;
        if (b.fatherId)
            children[*b.fatherId] << b.id;
    }
    QSet<QString> excluded{birdId};
    QStringList queue{birdId};
    while (!queue.isEmpty()) {
        const QString next = queue.takeFirst();
        for (const QString& child : children.value(next))
            if (!excluded.contains(child)) {
                excluded.insert(child);
                queue << child;
            }
    }
    std::vector<ParentCandidate> out;
    for (const Bird& b : birds)
        if (!excluded.contains(b.id) && b.sex != BirdSex::unknown)
            out.push_back({b.id, parentCandidateLabel(b), b.sex});
    std::stable_sort(out.begin(), out.end(), [](const ParentCandidate& a, const ParentCandidate& b) {
        return QString::localeAwareCompare(a.label, b.label) < 0;
    });
    return out;
}

QStringList FlockRecords::usedLegColours() {
    QSet<QString> seen;
    QStringList out;
    for (const auto& r : m_db.select(QStringLiteral(
             "SELECT DISTINCT json_extract(\"breeding_traits_json\", '$.legColor') AS c FROM \"birds\" "
             "WHERE json_valid(\"breeding_traits_json\") AND json_type(\"breeding_traits_json\", "
             "'$.legColor') = 'text'"))) {
        const QString colour = r.text(QStringLiteral("c")).trimmed();
        if (!colour.isEmpty() && !seen.contains(colour)) {
            seen.insert(colour);
            out << colour;
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void FlockRecords::archiveBird(const QString& birdId, ArchivedReason reason, const QDateTime& day) {
    m_db.transaction([&] {
        if (flockRecordsBirdOrRefuse(m_db, birdId).status == BirdStatus::archived)
            throw StateError(QStringLiteral("This bird is archived already."));
        m_db.birds().update(BirdsCompanion{.status = BirdStatus::archived,
                                           .archivedReason = reason,
                                           .archivedAt = dateOnly(day),
                                           .updatedAt = Clock::now()},
                            QStringLiteral("\"id\" = ?"), {birdId});
    });
}

void FlockRecords::restoreBird(const QString& birdId) {
    m_db.transaction([&] {
        flockRecordsBirdOrRefuse(m_db, birdId);
        m_db.birds().update(BirdsCompanion{.status = BirdStatus::active,
                                           .archivedReason = std::nullopt,
                                           .archivedAt = std::nullopt,
                                           .updatedAt = Clock::now()},
                            QStringLiteral("\"id\" = ?"), {birdId});
    });
}

void FlockRecords::setFeedingPlan(const QString& birdId, const std::optional<QString>& plan) {
    m_db.transaction([&] {
        const auto stored =
            BirdBreedingTraits::tryDecode(flockRecordsBirdOrRefuse(m_db, birdId).breedingTraitsJson);
        if (!stored)
            refuseUnreadableTraits();
        const auto traits = stored->withFeedingPlan(plan);
        m_db.birds().update(BirdsCompanion{.breedingTraitsJson = traits.encode(), .updatedAt = Clock::now()},
                            QStringLiteral("\"id\" = ?"), {birdId});
    });
}

void FlockRecords::editBird(const BirdEdit& e) {
    m_db.transaction([&] {
        flockRecordsBirdOrRefuse(m_db, e.id);
        // A parent must be a candidate: never the bird itself or one of its descendants.
        if (e.motherId || e.fatherId) {
            QSet<QString> allowed;
            for (const ParentCandidate& c : parentCandidates(e.id))
                allowed.insert(c.id);
            for (const auto& parent : {e.motherId, e.fatherId})
                if (parent && (*parent == e.id || !allowed.contains(*parent)) &&
                    m_db.birds().findById(*parent))
                    throw std::invalid_argument("A bird cannot descend from itself.");
        }
        std::optional<std::optional<QString>> traitsJson;
        if (!e.traits.empty()) {
            auto traits = BirdTraitsJson::decode(m_db.birds().findById(e.id)->breedingTraitsJson);
            for (const auto& [key, value] : e.traits)
                traits.setValue(key, value);
            traitsJson = traits.encode();
        }
        m_db.birds().update(
            BirdsCompanion{.name = e.name,
                           .legBand = e.legBand,
                           .breed = e.breed,
                           .breedId = e.breedId,
                           .poultryKind = e.kind,
                           .sex = e.sex,
                           .notes = e.notes,
                           .motherId = e.motherId,
                           .fatherId = e.fatherId,
                           .motherUnknownReason = parentReasonName(e.motherId, e.motherUnknownReason),
                           .fatherUnknownReason = parentReasonName(e.fatherId, e.fatherUnknownReason),
                           .breedingTraitsJson = traitsJson ? Value<std::optional<QString>>(*traitsJson)
                                                            : Value<std::optional<QString>>::absent(),
                           .purchasedFrom = e.purchasedFrom,
                           .updatedAt = Clock::now()},
            QStringLiteral("\"id\" = ?"), {e.id});
    });
}

bool FlockRecords::deleteBirdEvent(const QString& eventId) {
    return m_db.transaction([&] {
        const auto event = m_db.birdEvents().findById(eventId);
        if (!event)
            return false;
        if (event->eventType == BirdEventType::treatedManual)
            deleteEventTreatments(m_db, EntityType::bird, event->birdId, event->occurredAt);
        return TombstoneRepository(m_db).deleteAndRecord(QStringLiteral("bird_events"), eventId);
    });
}

bool FlockRecords::deleteFlockEvent(const QString& eventId) {
    return m_db.transaction([&] {
        const auto event = m_db.flockEvents().findById(eventId);
        if (!event)
            return false;
        const FlockEventType t = event->eventType;
        if (t == FlockEventType::treatedManual || t == FlockEventType::vaccinated ||
            t == FlockEventType::dewormed)
            deleteEventTreatments(m_db, EntityType::flock, event->flockId, event->occurredAt);
        return TombstoneRepository(m_db).deleteAndRecord(QStringLiteral("flock_events"), eventId);
    });
}

bool FlockRecords::deleteEggLog(const QString& logId) {
    return TombstoneRepository(m_db).deleteAndRecord(QStringLiteral("egg_logs"), logId);
}

bool FlockRecords::undoQuickFlockEvent(const QString& eventId) {
    return m_db.transaction([&] {
        if (m_db.flockEvents().deleteWhere(QStringLiteral("\"id\" = ?"), {eventId}) == 0)
            return false;
        TombstoneRepository(m_db).record(QStringLiteral("flock_events"), eventId);
        return true;
    });
}

} // namespace vd
