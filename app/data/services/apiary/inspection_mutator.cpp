#include "data/services/apiary/inspection_mutator.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/crash_log.h"
#include "data/helpers/new_uuid.h"
#include "data/helpers/property_time_zone.h"
#include "data/reminder_keys.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/apiary/public/hive_equipment.h"
#include "data/services/apiary/swarm_service.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/tasks/reminder_auto_complete.h"
#include "data/services/tasks/reminder_status_writes.h"
#include "data/sql_like.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/hives_table.h"
#include "data/tables/queen_cells_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/weather_samples_table.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace vd {

namespace {

const QString kInspectionById = QStringLiteral("\"id\" = ?");

struct NewReminderNote {
    QString id, title, body;
    QDateTime due;
};

} // namespace

InspectionMutator::InspectionMutator(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

QString InspectionMutator::nextInspectionKey(const QString& hiveId) {
    return QStringLiteral("hive-next-inspection-") + hiveId;
}

QString InspectionMutator::followUpKey(const QString& hiveId) {
    return QStringLiteral("hive-follow-up-") + hiveId;
}

std::optional<QString> InspectionMutator::weatherSnapshot(GardenDatabase& db,
                                                          const std::optional<QString>& propertyId,
                                                          const QDateTime& at) {
    const QString place = propertyId ? QStringLiteral("(\"property_id\" = ? OR \"property_id\" IS NULL)")
                                     : QStringLiteral("\"property_id\" IS NULL");
    SqlValues binds;
    if (propertyId)
        binds.push_back(*propertyId);
    binds.push_back(at.addSecs(-kSnapshotWindowSeconds).toSecsSinceEpoch());
    binds.push_back(at.toSecsSinceEpoch());
    const auto rows =
        db.weatherSamples().select(place + QStringLiteral(" AND \"sampled_at\" >= ? AND \"sampled_at\" <= ?"),
                                   binds, QStringLiteral("\"sampled_at\" DESC, rowid DESC"), 1);
    if (rows.empty())
        return std::nullopt;
    const WeatherSample& s = rows.front();
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["sampledAt"] =
        s.sampledAt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    const auto put = [&](const char* key, const std::optional<double>& v) {
        if (v && std::isfinite(*v))
            json[key] = *v;
    };
    put("tempF", s.tempF);
    put("humidity", s.humidity);
    put("windMph", s.windMph);
    put("precipTodayIn", s.precipTodayIn);
    return QString::fromStdString(json.dump());
}

bool InspectionMutator::reconcileSupers(const InspectionDraft& draft) {
    if (draft.isEdit || !draft.updateSupers || !draft.supersCount)
        return false;
    const std::optional<Hive> hive = m_db.hives().selectOne(kInspectionById, {draft.hiveId});
    if (!hive)
        return false;
    const HiveEquipment equipment = HiveEquipment::parse(hive->equipmentJson);
    if (equipment.isEmpty() || equipment.unit != EquipmentUnit::frame)
        return false;
    const int wanted =
        static_cast<int>(std::clamp<std::int64_t>(*draft.supersCount, 0, HiveEquipment::kMaxSupers));
    if (equipment.superBoxCount() == wanted)
        return false;
    const QString json = equipment.withSuperCount(wanted).toJsonString();
    const QDateTime now = Clock::now();
    m_db.hives().update(HivesCompanion{.equipmentJson = std::optional<QString>(json),
                                       .equipmentUpdatedAt = std::optional<QDateTime>(draft.inspectedAt),
                                       .updatedAt = now},
                        kInspectionById, {draft.hiveId});
    m_db.hiveEvents().insert(HiveEventsCompanion{.id = m_newId(),
                                                 .hiveId = draft.hiveId,
                                                 .eventType = HiveEventType::equipmentChanged,
                                                 .occurredAt = draft.inspectedAt,
                                                 .payloadJson = std::optional<QString>(json),
                                                 .updatedAt = now});
    return true;
}

void InspectionMutator::writeRow(const InspectionDraft& d, const std::optional<QString>& propertyId) {
    std::optional<QString> pests;
    if (!d.pests.empty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (HivePest p : d.pests)
            list.push_back(enumName(p).toStdString());
        pests = QString::fromStdString(list.dump());
    }
    const auto rounded = [](const std::optional<double>& v) -> std::optional<std::int64_t> {
        if (!v)
            return std::nullopt;
        return static_cast<std::int64_t>(std::round(*v));
    };
    HiveInspectionsCompanion row{
        .inspectedAt = d.inspectedAt,
        .queenSeen = d.queenSeen,
        .queenCellsSeen = d.queenCellsSeen,
        .queenCellsCount = d.queenCellsCount,
        .eggsSeen = d.eggsSeen,
        .larvaeSeen = d.larvaeSeen,
        .cappedBroodSeen = d.cappedBroodSeen,
        .broodPatternRating =
            d.broodPatternRating ? std::optional<std::int64_t>(*d.broodPatternRating) : std::nullopt,
        .framesOfBees = rounded(d.bees),
        .framesOfBrood = rounded(d.brood),
        .framesOfHoney = rounded(d.honey),
        .framesOfPollen = rounded(d.pollen),
        .framesOfBeesExact = d.bees,
        .framesOfBroodExact = d.brood,
        .framesOfHoneyExact = d.honey,
        .framesOfPollenExact = d.pollen,
        .perBoxJson = d.perBox.isEmpty() ? std::nullopt : std::optional<QString>(d.perBox.toJsonString()),
        .supersCount = d.supersCount,
        .supersAdded = d.supersAdded,
        .pestsObservedJson = pests,
        .varroaCount = d.varroaCount,
        .temperament = d.temperament ? std::optional<std::int64_t>(*d.temperament) : std::nullopt,
        .notes = d.notes,
        .updatedAt = Clock::now()};
    if (d.isEdit) {
        if (m_db.hiveInspections().update(row, kInspectionById, {d.inspectionId}) == 0)
            throw StateError(QStringLiteral("This inspection is no longer on record."));
        return;
    }
    row.id = d.inspectionId;
    row.hiveId = d.hiveId;
    row.weatherSnapshotJson = weatherSnapshot(m_db, propertyId, d.inspectedAt);
    m_db.hiveInspections().insert(row);
}

QString InspectionMutator::addReminder(const QString& hiveId, const std::optional<QString>& propertyId,
                                       const QString& title, const QString& body, const QDateTime& due,
                                       const QString& key) {
    const QString id = m_newId();
    m_db.reminders().insert(RemindersCompanion{.id = id,
                                               .targetType = EntityType::hive,
                                               .targetId = hiveId,
                                               .propertyId = propertyId,
                                               .title = title,
                                               .body = body,
                                               .scheduledFor = due,
                                               .notes = bracketedKey(key)});
    return id;
}

InspectionSaved InspectionMutator::save(const InspectionDraft& draft) {
    if (draft.inspectionId.isEmpty() || draft.hiveId.isEmpty() || !draft.inspectedAt.isValid())
        throw std::invalid_argument("An inspection needs its hive and time.");
    if (draft.followUpDays && (*draft.followUpDays < 1 || *draft.followUpDays > 365))
        throw std::invalid_argument("A follow-up is 1 to 365 days away.");
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    InspectionSaved saved{.inspectionId = draft.inspectionId};
    QStringList completed;
    std::vector<NewReminderNote> added;
    const QDateTime now = Clock::now();
    m_db.transaction([&] {
        const std::optional<Hive> hive = m_db.hives().selectOne(kInspectionById, {draft.hiveId});
        if (!hive)
            throw StateError(QStringLiteral("This hive is no longer on record."));
        saved.equipmentUpdated = reconcileSupers(draft);
        writeRow(draft, hive->propertyId);
        if (!draft.newQueenCellIds.isEmpty()) {
            SqlValues binds{draft.inspectionId, now.toSecsSinceEpoch(), draft.hiveId};
            for (const QString& id : draft.newQueenCellIds)
                binds.push_back(id);
            m_db.execute(
                QStringLiteral("UPDATE queen_cells SET inspection_id = ?, updated_at = ? WHERE hive_id = ? "
                               "AND id IN (") +
                    QStringLiteral("?,").repeated(draft.newQueenCellIds.size()).chopped(1) + u')',
                binds, {TableUpdate{QStringLiteral("queen_cells"), UpdateKind::update, QSet{draft.hiveId}}});
        }
        completed = ReminderAutoComplete::openSatisfiedBy(m_db, {RuleKind::inspectionDue}, draft.hiveId,
                                                          EntityType::hive);
        if (!draft.isEdit) {
            const QString key = nextInspectionKey(draft.hiveId);
            for (const auto& row :
                 m_db.select(QStringLiteral(
                                 "SELECT id FROM reminders WHERE target_type = 'hive' AND target_id = ? AND "
                                 "status IN ('pending', 'fired', 'snoozed') AND notes LIKE ? ") +
                                 QLatin1String(kLikeEscape) + QStringLiteral(" ORDER BY rowid"),
                             {draft.hiveId, keyLikePattern(key)}))
                completed << std::get<QString>(*row.find(QStringLiteral("id")));
        }
        markRemindersCompleted(m_db, completed, now);
        if (draft.isEdit)
            return;
        int staleDays = kDefaultStaleDays;
        if (const auto profile = UserProfileRepository(m_db).loadProfile())
            staleDays = static_cast<int>(profile->hiveInspectionStaleDays);
        NewReminderNote next{
            QString(), t.inspectNextReminderTitle(hive->name),
            t.inspectNextReminderBody(DateFormats::formatIn(t.localeName(), asPropertyTime(draft.inspectedAt),
                                                            DateFormats::Skeleton::yMMMd)),
            draft.inspectedAt.addSecs(qint64(staleDays) * 86'400)};
        next.id = addReminder(draft.hiveId, hive->propertyId, next.title, next.body, next.due,
                              nextInspectionKey(draft.hiveId));
        added.push_back(next);
        if (draft.followUpDays) {
            NewReminderNote follow{QString(), t.inspectFollowUpReminderTitle(hive->name),
                                   t.inspectFollowUpReminderBody(*draft.followUpDays),
                                   draft.inspectedAt.addSecs(qint64(*draft.followUpDays) * 86'400)};
            follow.id = addReminder(draft.hiveId, hive->propertyId, follow.title, follow.body, follow.due,
                                    followUpKey(draft.hiveId));
            added.push_back(follow);
        }
    });
    for (const auto& r : added)
        saved.reminderIds << r.id;
    try {
        withdrawReminderNotifications(completed);
        auto& notifications = NotificationService::instance();
        for (const auto& r : added)
            if (r.due > now)
                notifications.scheduleOneShot(NotificationService::idFor(r.id), r.title, r.body, r.due, r.id);
    } catch (const std::exception& error) {
        CrashLog::instance().log(QStringLiteral("Inspection reminder notifications failed (save succeeded)"),
                                 QString::fromUtf8(error.what()));
    }
    if (!draft.isEdit && draft.queenSeen == TriBool::yes) {
        const PostSwarmContext context = SwarmService(m_db).postSwarmContext(draft.hiveId);
        saved.offerNewQueen = context.queenlessAfterSwarm;
        saved.swarmedQueen = context.swarmedQueen;
    }
    return saved;
}

} // namespace vd
