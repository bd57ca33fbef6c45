#include "data/services/apiary/queen_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/services/apiary/swarm_service.h"
#include "platform/clock.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace vd {

namespace {

const QString kQueenById = QStringLiteral("\"id\" = ?");
const QString kBreedNameNeeded = QStringLiteral("Enter the breed name, or pick a listed breed instead.");

std::optional<QString> queenText(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

} // namespace

QueenService::QueenService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

bool QueenOrigins::hasMother(QueenOrigin origin) {
    return origin == QueenOrigin::virginAfterSwarm || origin == QueenOrigin::supersedure ||
           origin == QueenOrigin::splitFromHive;
}

bool QueenOrigins::hasSupplier(QueenOrigin origin) {
    return origin == QueenOrigin::purchased || origin == QueenOrigin::splitFromHive;
}

std::optional<QString> QueenService::replace(const QueenReplacement& r) {
    if (r.successor && r.successor->breed == BeeBreed::other && !queenText(r.successor->breedOther))
        throw InvalidDataException(kBreedNameNeeded);
    const QDateTime now = Clock::now();
    return m_db.transaction([&]() -> std::optional<QString> {
        SwarmService swarms(m_db);
        std::optional<Queen> current;
        if (r.currentQueenId) {
            current = m_db.queens().selectOne(kQueenById, {*r.currentQueenId});
            // A second press, or another device, ended her already.
            if (!current || current->endDate || current->hiveId != r.hiveId)
                throw StateError(QStringLiteral("This queen's reign has already ended."));
        }
        if (!current && !r.successor)
            return std::nullopt;
        std::optional<QString> mother;
        if (r.successor) {
            switch (r.successor->origin) {
            case QueenOrigin::virginAfterSwarm:
            case QueenOrigin::supersedure:
                if (current)
                    mother = current->id;
                break;
            case QueenOrigin::splitFromHive:
                if (r.successor->donorHiveId && *r.successor->donorHiveId != r.hiveId)
                    if (const auto donor = swarms.currentQueen(*r.successor->donorHiveId))
                        mother = donor->id;
                break;
            default:
                break;
            }
        }
        if (current)
            m_db.queens().update(QueensCompanion{.endDate = std::optional<QDateTime>(r.endDate),
                                                 .endReason = std::optional(r.endReason),
                                                 .updatedAt = now},
                                 kQueenById, {current->id});
        if (!r.successor)
            return std::nullopt;
        const SuccessorQueen& s = *r.successor;
        const QString id = m_newId();
        m_db.queens().insert(QueensCompanion{
            .id = id,
            .hiveId = r.hiveId,
            .name = queenText(s.name),
            .origin = s.origin,
            .sourceQueenId = mother,
            .purchasedFrom = hasSupplier(s.origin) ? queenText(s.purchasedFrom) : std::nullopt,
            .breed = s.breed,
            .breedOther = s.breed == BeeBreed::other ? queenText(s.breedOther) : std::nullopt,
            .markedColor = s.markedColor,
            .introductionDate = s.introductionDate,
            .createdAt = now,
            .updatedAt = now});
        return id;
    });
}

void QueenService::edit(const QueenEdit& e) {
    if (e.breed == BeeBreed::other && !queenText(e.breedOther))
        throw InvalidDataException(kBreedNameNeeded);
    if (e.endDate && *e.endDate < e.introductionDate)
        throw InvalidDataException(
            QStringLiteral("The end of her reign cannot come before her introduction."));
    if ((e.motherId && *e.motherId == e.queenId) || (e.fatherId && *e.fatherId == e.queenId))
        throw InvalidDataException(QStringLiteral("A queen cannot be her own parent."));
    const int changed = m_db.queens().update(
        QueensCompanion{.name = queenText(e.name),
                        .origin = e.origin,
                        .sourceQueenId = e.motherId,
                        .purchasedFrom = hasSupplier(e.origin) ? queenText(e.purchasedFrom) : std::nullopt,
                        .droneSourceQueenId = e.fatherId,
                        .breed = e.breed,
                        .breedOther = e.breed == BeeBreed::other ? queenText(e.breedOther) : std::nullopt,
                        .markedColor = e.markedColor,
                        .introductionDate = e.introductionDate,
                        .endDate = e.endDate,
                        .endReason = e.endDate ? e.endReason : std::nullopt,
                        .notes = queenText(e.notes),
                        .updatedAt = Clock::now()},
        kQueenById, {e.queenId});
    if (changed == 0)
        throw StateError(QStringLiteral("This queen is no longer on record."));
}

QString QueenService::addAfterSwarm(const QueenAfterSwarm& q) {
    const QString id = m_newId();
    const QDateTime now = Clock::now();
    m_db.transaction([&] {
        SwarmService swarms(m_db);
        if (swarms.currentQueen(q.hiveId))
            throw StateError(QStringLiteral("This hive has a queen on record now."));
        std::optional<Queen> prior;
        if (q.priorQueenId)
            prior = m_db.queens().selectOne(kQueenById, {*q.priorQueenId});
        const std::optional<BeeBreed> breed = prior ? prior->breed : std::nullopt;
        m_db.queens().insert(
            QueensCompanion{.id = id,
                            .hiveId = q.hiveId,
                            .name = queenText(q.name),
                            .origin = QueenOrigin::virginAfterSwarm,
                            .sourceQueenId = prior ? std::optional<QString>(prior->id) : std::nullopt,
                            .breed = breed,
                            .breedOther = breed == BeeBreed::other ? prior->breedOther : std::nullopt,
                            .markedColor = q.markedColor,
                            .introductionDate = q.inspectedAt,
                            .createdAt = now,
                            .updatedAt = now});
    });
    return id;
}

std::vector<QueenParentOption> QueenService::parentOptions(const QString& queenId) {
    std::vector<Queen> queens = m_db.queens().all();
    QHash<QString, QString> hiveNames;
    for (const auto& row : m_db.select(QStringLiteral("SELECT id, name FROM hives")))
        hiveNames.insert(std::get<QString>(*row.find(QStringLiteral("id"))),
                         std::get<QString>(*row.find(QStringLiteral("name"))));
    QHash<QString, std::vector<const Queen*>> children;
    children.reserve(qsizetype(queens.size()));
    const Queen* edited = nullptr;
    for (const Queen& q : queens) {
        if (q.sourceQueenId)
            children[*q.sourceQueenId].push_back(&q);
        if (q.id == queenId)
            edited = &q;
    }
    // Her descendants, walked with a stack; a loop of stored links ends at a queen seen before.
    QSet<QString> excluded{queenId};
    std::vector<QString> stack{queenId};
    while (!stack.empty()) {
        const QString id = stack.back();
        stack.pop_back();
        const auto it = children.constFind(id);
        if (it == children.constEnd())
            continue;
        for (const Queen* child : *it)
            if (!excluded.contains(child->id)) {
                excluded.insert(child->id);
                stack.push_back(child->id);
            }
    }
    // Times compared as numbers: a local QDateTime converts on every comparison.
    const qint64 editedIntro = edited ? edited->introductionDate.toMSecsSinceEpoch() : 0;
    std::vector<std::pair<qint64, Queen*>> kept;
    kept.reserve(queens.size());
    for (Queen& q : queens) {
        const qint64 intro = q.introductionDate.toMSecsSinceEpoch();
        if (excluded.contains(q.id) || (edited && intro > editedIntro))
            continue;
        kept.emplace_back(intro, &q);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QueenParentOption> options;
    options.reserve(kept.size());
    for (const auto& [intro, q] : kept) {
        QueenParentOption option{.queen = std::move(*q)};
        if (const auto name = hiveNames.constFind(option.queen.hiveId); name != hiveNames.constEnd())
            option.hiveName = *name;
        options.push_back(std::move(option));
    }
    return options;
}

std::vector<Hive> QueenService::otherActiveHives(const QString& hiveId) {
    return m_db.hives().select(QStringLiteral("\"id\" <> ? AND \"status\" = ?"),
                               {hiveId, enumName(HiveStatus::active)});
}

} // namespace vd
