// Creating a reminder under a key, filing it under a property, and retiring stale ones.
#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/reminder_keys.h"
#include "data/repositories/reminder_identity.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/reminders/rule_engine.h"
#include "data/tables/reminder_suppressions_table.h"
#include "data/tables/reminders_table.h"
#include "platform/clock.h"

#include <algorithm>

namespace vd {

namespace {
const QString kReminders = QStringLiteral("reminders");

TableUpdates remindersChanged() {
    return {TableUpdate{kReminders, UpdateKind::update}};
}
} // namespace

bool RuleEngine::_ownedByActiveProperty(const ReminderIndex::Entry& reminder) const {
    if (!m_activePropertyId)
        return true;
    return !reminder.propertyId || reminder.propertyId->isEmpty() ||
           *reminder.propertyId == *m_activePropertyId;
}

std::optional<QString> RuleEngine::_reminderPropertyFor(const std::optional<EntityType>& targetType,
                                                        const std::optional<QString>& targetId) {
    if (!targetId || !targetType)
        return m_activePropertyId;
    const auto ownerOf = [&](const char* table) {
        const auto owner = ownerProperty(table, *targetId);
        return owner ? owner : m_activePropertyId;
    };
    switch (*targetType) {
    case EntityType::property:
        return ownerOf("properties");
    case EntityType::planting:
        // The run's active plantings are the active property's own or filed under none: filed
        // under the active property either way, with no need to read every planting's place.
        if (m_activePlantings && m_activePlantingIds.contains(*targetId))
            return m_activePropertyId;
        return ownerOf("plantings");
    case EntityType::hive:
        return ownerOf("hives");
    case EntityType::flock:
        return ownerOf("flocks");
    case EntityType::livestock:
        return ownerOf("livestock");
    case EntityType::zone:
        return ownerOf("zones");
    default:
        return m_activePropertyId;
    }
}

bool RuleEngine::_createReminderIfNew(const NewReminder& r, RuleEngineReport& report) {
    const QDateTime now = propertyNow();
    const QString suppressionKey = mutedSuppressionKey(r.key);

    // A mute holds for the rest of the calendar year it was written in.
    auto& muted = suppressions();
    if (const auto it = muted.constFind(suppressionKey); it != muted.constEnd()) {
        if (asPropertyTime(*it).date().year() == now.date().year())
            return false;
        m_db.reminderSuppressions().deleteWhere(QStringLiteral("\"dedupe_key\" = ?"), {suppressionKey});
        muted.remove(suppressionKey);
    }

    const auto underKey = reminders().withKey(r.key);
    if (r.cooldown.count() > 0) {
        const qint64 since = now.toSecsSinceEpoch() - r.cooldown.count();
        for (const ReminderIndex::Entry* e : underKey) {
            if (!_ownedByActiveProperty(*e))
                continue;
            const bool recentlyCompleted =
                e->status == ReminderStatus::completed && e->completedAt && *e->completedAt >= since;
            const bool recentlyDismissed =
                e->status == ReminderStatus::dismissed &&
                (e->completedAt ? *e->completedAt >= since : e->updatedAt >= since);
            if (recentlyCompleted || recentlyDismissed)
                return false;
        }
    }
    for (const ReminderIndex::Entry* e : underKey)
        if (e->isOpen() && _ownedByActiveProperty(*e))
            return false;
    if (r.ruleTemplateId && r.targetId)
        for (const ReminderIndex::Entry* e :
             reminders().withTemplateAndTarget(*r.ruleTemplateId, *r.targetId))
            if (e->status == ReminderStatus::pending || e->status == ReminderStatus::fired)
                return false;

    // The run's index holds every reminder row, so it answers which ids are taken.
    const QString id = ReminderIdentity::newId(
        [this](const QString& candidate) { return reminders().find(candidate) != nullptr; }, r.key, r.title,
        now);
    // Each time turned into an instant once: a local time works its offset out again on every
    // conversion, and a run makes a reminder for every unit and plant.
    const qint64 stampMs = Clock::now().toMSecsSinceEpoch();
    const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(stampMs, Qt::UTC);
    const bool scheduled = r.scheduledFor.isValid();
    const qint64 scheduledMs = scheduled ? r.scheduledFor.toMSecsSinceEpoch() : 0;
    const QDateTime scheduledFor =
        scheduled ? QDateTime::fromMSecsSinceEpoch(scheduledMs, Qt::UTC) : r.scheduledFor;
    const std::optional<QString> body = r.body.isEmpty() ? std::nullopt : std::optional<QString>(r.body);
    // A reminder already due is shown at once: written as fired straight away, so it costs one
    // write rather than two, and set back to pending should the desktop not show it.
    const bool showsNow = scheduled && scheduledMs < stampMs && !m_notifications.isSilent();
    const ReminderStatus status = showsNow ? ReminderStatus::fired : ReminderStatus::pending;
    ReminderIndex::Entry entry{.id = id,
                               .title = r.title,
                               .body = body,
                               .scheduledFor = scheduledFor.toSecsSinceEpoch(),
                               .status = status,
                               .completedAt = std::nullopt,
                               .updatedAt = stamp.toSecsSinceEpoch(),
                               .notes = bracketedKey(r.key),
                               .propertyId = _reminderPropertyFor(r.targetType, r.targetId),
                               .ruleTemplateId = r.ruleTemplateId,
                               .targetType = r.targetType ? std::optional<QString>(enumName(*r.targetType))
                                                          : std::nullopt,
                               .targetId = r.targetId};
    // Written straight: a run makes a reminder for every unit and plant, and building, checking
    // and looking up the typed layer's statement for each cost nearly as much as the insert. The
    // values go in as the typed layer turns them into column values.
    static const QString insertSql = QStringLiteral(
        "INSERT INTO \"reminders\" (\"id\", \"rule_template_id\", \"target_type\", \"target_id\", "
        "\"property_id\", \"title\", \"body\", \"scheduled_for\", \"status\", \"fired_at\", \"notes\", "
        "\"created_at\", \"updated_at\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const auto orNull = [](const std::optional<QString>& v) { return v ? SqlValue(*v) : SqlValue{}; };
    const SqlValue stampValue = DateTime::toSql(stamp);
    m_db.executeRowInsert(insertSql,
                          {id, orNull(r.ruleTemplateId), orNull(entry.targetType), orNull(r.targetId),
                           orNull(entry.propertyId), r.title, orNull(body), DateTime::toSql(scheduledFor),
                           enumName(status), showsNow ? stampValue : SqlValue{}, orNull(entry.notes),
                           stampValue, stampValue},
                          kReminders, UpdateKind::insert, id);
    reminders().add(entry);
    announce(id, r.title, r.body, r.scheduledFor, showsNow);
    ++report.created;
    return true;
}

void RuleEngine::announce(const QString& id, const QString& title, const QString& body, const QDateTime& due,
                          bool writtenAsFired) {
    m_notices.push_back({.reminderId = id,
                         .show = true,
                         .title = title,
                         .body = body,
                         .due = due,
                         .writtenAsFired = writtenAsFired});
    if (m_writeDepth == 0)
        deliverNotices();
}

void RuleEngine::withdraw(const QString& id) {
    m_notices.push_back({.reminderId = id, .show = false});
    if (m_writeDepth == 0)
        deliverNotices();
}

void RuleEngine::deliverNotices() {
    std::vector<Notice> notices;
    notices.swap(m_notices);
    // Rows whose status was written before the desktop answered otherwise.
    std::vector<std::pair<QString, bool>> unsettled;
    for (const Notice& n : notices) {
        if (!n.show) {
            m_notifications.cancel(NotificationService::idFor(n.reminderId));
            continue;
        }
        const bool shown =
            m_notifications.scheduleOneShot(NotificationService::idFor(n.reminderId), n.title, n.body, n.due,
                                            n.reminderId) == ScheduleOutcome::firedNow;
        if (shown != n.writtenAsFired)
            unsettled.emplace_back(n.reminderId, shown);
    }
    if (unsettled.empty())
        return;
    const qint64 at = Clock::nowSeconds();
    m_db.transaction([&] {
        for (const auto& [id, shown] : unsettled) {
            const ReminderStatus settled = shown ? ReminderStatus::fired : ReminderStatus::pending;
            m_db.execute(
                QStringLiteral("UPDATE reminders SET status = ?, fired_at = ?, updated_at = ? WHERE id = ?"),
                {enumName(settled), shown ? SqlValue(std::int64_t(at)) : SqlValue{}, at, id},
                remindersChanged());
            if (auto* added = reminders().find(id)) {
                added->status = settled;
                added->updatedAt = at;
            }
        }
    });
}

void RuleEngine::writeTogether(const std::function<void()>& fn) {
    if (m_writeDepth > 0) {
        fn();
        return;
    }
    std::exception_ptr stepFailure;
    ++m_writeDepth;
    try {
        m_db.transaction([&] {
            try {
                fn();
            } catch (...) {
                // Committed all the same: the writes before the failure stand, as they would
                // one statement at a time.
                stepFailure = std::current_exception();
            }
        });
    } catch (...) {
        --m_writeDepth;
        m_notices.clear(); // nothing of it was kept
        if (stepFailure)
            std::rethrow_exception(stepFailure); // says more than the commit that followed it
        throw;
    }
    --m_writeDepth;
    deliverNotices();
    if (stepFailure)
        std::rethrow_exception(stepFailure);
}

void RuleEngine::retargetBundle(const QString& key, const std::optional<QString>& targetId) {
    for (auto* e : reminders().withKey(key))
        if (e->isOpen() && _ownedByActiveProperty(*e)) {
            if (e->targetId == targetId)
                return;
            const qint64 now = Clock::nowSeconds();
            m_db.execute(QStringLiteral("UPDATE reminders SET target_id = ?, updated_at = ? WHERE id = ?"),
                         {targetId ? SqlValue(*targetId) : SqlValue{}, now, e->id}, remindersChanged());
            reminders().retarget(*e, targetId);
            e->updatedAt = now;
            return;
        }
}

void RuleEngine::dismiss(ReminderIndex::Entry& reminder, qint64 now) {
    withdraw(reminder.id);
    m_db.execute(
        QStringLiteral("UPDATE reminders SET status = ?, completed_at = ?, updated_at = ? WHERE id = ?"),
        {enumName(ReminderStatus::dismissed), now, now, reminder.id}, remindersChanged());
    reminder.status = ReminderStatus::dismissed;
    reminder.completedAt = now;
    reminder.updatedAt = now;
}

qint64 RuleEngine::endOfThisWeek() {
    const QDate today = propertyNow().date();
    // Weeks restart on 1 January.
    const QDate weekEnd = std::min(today.addDays(6 - (QDate(today.year(), 1, 1).daysTo(today) + 6) % 7),
                                   QDate(today.year(), 12, 31));
    return propertyDateTime(weekEnd.addDays(1), QTime(0, 0)).toSecsSinceEpoch();
}

void RuleEngine::_supersedeStaleDatedRemindersByPrefix(const QString& newKey, const QString& prefix) {
    _supersedeStaleDatedRemindersByPrefix(newKey, prefix, endOfThisWeek());
}

void RuleEngine::_supersedeStaleDatedRemindersByPrefix(const QString& newKey, const QString& prefix,
                                                       qint64 afterThisWeek) {
    // Most prefixes have nothing open under them: the key is spelt out only for those that do.
    const std::vector<ReminderIndex::Entry*> open = reminders().openWithKeyPrefix(prefix);
    if (open.empty())
        return;
    const QString keep = bracketedKey(newKey);
    // A reminder set for a week still to come (the refill dialog files one under the week the tank
    // runs dry) is not stale: the run of that week finds it under its key.
    std::vector<ReminderIndex::Entry*> stale;
    for (auto* e : open)
        if (_ownedByActiveProperty(*e) && e->notes != keep && e->scheduledFor < afterThisWeek)
            stale.push_back(e);
    if (stale.empty())
        return;
    const qint64 now = Clock::nowSeconds();
    for (auto* e : stale)
        dismiss(*e, now);
}

void RuleEngine::_supersedeStaleDatedReminders(const QString& newKey, const QString& ruleTemplateId) {
    const QString keep = bracketedKey(newKey);
    std::vector<ReminderIndex::Entry*> stale;
    for (auto* e : reminders().withTemplate(ruleTemplateId))
        if (e->isOpen() && _ownedByActiveProperty(*e) && !e->targetId && e->notes != keep)
            stale.push_back(e);
    if (stale.empty())
        return;
    const qint64 now = Clock::nowSeconds();
    for (auto* e : stale)
        dismiss(*e, now);
}

void RuleEngine::_supersedePerTargetReminders(const QString& prefix, const QString& ruleTemplateId) {
    const QString folded = ReminderIndex::asciiFolded(prefix);
    std::vector<ReminderIndex::Entry*> stale;
    for (auto* e : reminders().withTemplate(ruleTemplateId))
        if (e->isOpen() && _ownedByActiveProperty(*e) && e->targetId &&
            ReminderIndex::holdsKeyStarting(e->notes, folded))
            stale.push_back(e);
    if (stale.empty())
        return;
    const qint64 now = Clock::nowSeconds();
    for (auto* e : stale)
        dismiss(*e, now);
}

bool RuleEngine::_reconcileBundle(const QString& key, bool keep, const QString& title, const QString& body) {
    ReminderIndex::Entry* open = nullptr;
    for (auto* e : reminders().withKey(key))
        if (e->isOpen() && _ownedByActiveProperty(*e)) {
            open = e;
            break;
        }
    if (!keep) {
        if (open)
            dismiss(*open, Clock::nowSeconds());
        return true;
    }
    if (!open)
        return false;
    if (open->title == title && open->body.value_or(QString()) == body)
        return true;
    const qint64 now = Clock::nowSeconds();
    const std::optional<QString> storedBody = body.isEmpty() ? std::nullopt : std::optional<QString>(body);
    m_db.execute(QStringLiteral("UPDATE reminders SET title = ?, body = ?, updated_at = ? WHERE id = ?"),
                 {title, storedBody ? SqlValue(*storedBody) : SqlValue{}, now, open->id}, remindersChanged());
    const bool wasPendingAhead =
        open->status == ReminderStatus::pending && open->scheduledFor > propertyNow().toSecsSinceEpoch();
    open->title = title;
    open->body = storedBody;
    open->updatedAt = now;
    if (wasPendingAhead)
        m_notifications.scheduleOneShot(NotificationService::idFor(open->id), title, body,
                                        QDateTime::fromSecsSinceEpoch(open->scheduledFor), open->id);
    return true;
}

} // namespace vd
