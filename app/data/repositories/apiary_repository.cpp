#include "data/repositories/apiary_repository.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/hives_table.h"
#include "platform/clock.h"

#include <stdexcept>

namespace vd {

namespace {

const QString kWhereId = QStringLiteral("\"id\" = ?");

} // namespace

std::shared_ptr<QueryStream<std::vector<Apiary>>> ApiaryRepository::watch() {
    return m_db.watch<std::vector<Apiary>>({QStringLiteral("apiaries")}, [](GardenDatabase& db) {
        return db.apiaries().select({}, {}, QStringLiteral("\"name\" ASC"));
    });
}

std::shared_ptr<QueryStream<std::vector<HiveLocationPeriod>>>
ApiaryRepository::watchPeriods(const QString& hiveId) {
    return m_db.watch<std::vector<HiveLocationPeriod>>(
        {QStringLiteral("hive_location_periods")}, [hiveId](GardenDatabase& db) {
            return db.hiveLocationPeriods().select(QStringLiteral("\"hive_id\" = ?"), {hiveId},
                                                   QStringLiteral("\"started_at\" DESC"));
        });
}

std::optional<HiveLocationPeriod> ApiaryRepository::openPeriod(const QString& hiveId) {
    const auto rows =
        m_db.hiveLocationPeriods().select(QStringLiteral("\"hive_id\" = ? AND \"ended_at\" IS NULL"),
                                          {hiveId}, QStringLiteral("\"started_at\" DESC"), 1);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<Apiary> ApiaryRepository::byId(const QString& apiaryId) {
    return m_db.apiaries().findById(apiaryId);
}

Apiary ApiaryRepository::create(const QString& name, const std::optional<QString>& propertyId) {
    const QString id = newUuid();
    m_db.apiaries().insert(ApiariesCompanion{
        .id = id,
        .name = name.trimmed(),
        .propertyId = propertyId,
        .latitude = std::optional<double>(),
        .longitude = std::optional<double>(),
    });
    if (auto stored = byId(id))
        return *stored;
    throw std::runtime_error("The new bee yard could not be read back.");
}

Apiary ApiaryRepository::findOrCreateByName(const QString& name, const std::optional<QString>& propertyId) {
    const QString wanted = name.trimmed().toLower();
    // Table order, so of two names differing only in case the first inserted wins.
    for (const auto& yard : m_db.apiaries().select({}, {}, QStringLiteral("rowid ASC")))
        if (yard.name.toLower() == wanted)
            return yard;
    return create(name, propertyId);
}

void ApiaryRepository::moveHive(const QString& hiveId, const std::optional<QString>& destinationApiaryId,
                                const std::optional<QString>& label, std::optional<HiveMovePurpose> purpose,
                                const QDateTime& movedOnDay) {
    // A move dated today is made now: its day's noon may still be ahead, and a stay that has not
    // begun yet would leave the hive shown where it was until then.
    const QDateTime now = Clock::now();
    const bool laterToday = movedOnDay.toSecsSinceEpoch() > now.toSecsSinceEpoch() &&
                            asPropertyTime(movedOnDay).date() == propertyNow().date();
    const QDateTime movedAt = laterToday ? now : movedOnDay;
    m_db.transaction([&] {
        if (const auto open = openPeriod(hiveId)) {
            if (movedAt.toSecsSinceEpoch() < open->startedAt.toSecsSinceEpoch())
                throw InvalidDataException(QString::fromUtf8(kMoveBeforeStayStarted));
            m_db.hiveLocationPeriods().update(
                HiveLocationPeriodsCompanion{.endedAt = std::optional(movedAt), .updatedAt = Clock::now()},
                kWhereId, {open->id});
        }
        m_db.hiveLocationPeriods().insert(HiveLocationPeriodsCompanion{
            .id = newUuid(),
            .hiveId = hiveId,
            .destinationApiaryId = destinationApiaryId,
            .label = label,
            .startedAt = movedAt,
            .endedAt = std::optional<QDateTime>(),
            .purpose = purpose,
        });
    });
}

void ApiaryRepository::returnHiveHome(const QString& hiveId) {
    const auto open = openPeriod(hiveId);
    if (!open)
        return;
    // A stay dated ahead of now ends where it starts rather than before it.
    const QDateTime now = Clock::now();
    const QDateTime endedAt =
        now.toSecsSinceEpoch() < open->startedAt.toSecsSinceEpoch() ? open->startedAt : now;
    m_db.hiveLocationPeriods().update(
        HiveLocationPeriodsCompanion{.endedAt = std::optional(endedAt), .updatedAt = Clock::now()}, kWhereId,
        {open->id});
}

void ApiaryRepository::setHiveApiary(const QString& hiveId, const std::optional<QString>& apiaryId) {
    HivesCompanion changes;
    changes.apiaryId = apiaryId;
    changes.updatedAt = Clock::now();
    m_db.hives().update(changes, kWhereId, {hiveId});
}

void ApiaryRepository::setCoords(const QString& apiaryId, std::optional<double> latitude,
                                 std::optional<double> longitude) {
    m_db.apiaries().update(
        ApiariesCompanion{.latitude = latitude, .longitude = longitude, .updatedAt = Clock::now()}, kWhereId,
        {apiaryId});
}

} // namespace vd
