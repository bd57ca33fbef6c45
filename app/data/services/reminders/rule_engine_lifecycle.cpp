// Lifecycle reminders: each crop's calendar of care steps turned into reminders per planting.
#include "data/services/reminders/rule_engine.h"

#include "data/db/garden_database.h"
#include "data/services/reminders/reminder_keys.h"
#include "platform/clock.h"

#include <QSet>

namespace vd {

namespace {
bool isSowingKey(const QString& notes) {
    return notes.contains(QLatin1String("[lifecycle-sow-indoor-")) ||
           notes.contains(QLatin1String("[lifecycle-sow-outdoor-"));
}
} // namespace

void RuleEngine::_sweepOrphanedLifecycleReminders(const UserProfileData&, const QString&, RuleEngineReport&) {
    // Every place's reminders: a planting archived on another place loses its reminders too.
    std::vector<ReminderIndex::Entry*> lifecycle;
    const QString planting = enumName(EntityType::planting);
    reminders().forEach([&](ReminderIndex::Entry& e) {
        if (e.isOpen() && e.targetType == planting && e.targetId && e.notes &&
            ReminderIndex::asciiFolded(*e.notes).contains(QLatin1String("[lifecycle-")))
            lifecycle.push_back(&e);
    });
    if (lifecycle.empty())
        return;
    QSet<QString> active;
    QSet<QString> live;
    for (const auto& row : m_db.select(QStringLiteral("SELECT id, status FROM plantings WHERE status IN (?, ?)"),
                                       {enumName(PlantingStatus::active), enumName(PlantingStatus::planned)})) {
        const QString id = row.text(QStringLiteral("id"));
        live.insert(id);
        if (row.text(QStringLiteral("status")) == enumName(PlantingStatus::active))
            active.insert(id);
    }
    // Sowing reminders stay while their planting is planned; every other step needs it active.
    const qint64 now = Clock::nowSeconds();
    for (auto* e : lifecycle) {
        const bool orphaned = isSowingKey(*e->notes) ? !live.contains(*e->targetId) : !active.contains(*e->targetId);
        if (orphaned)
            dismiss(*e, now);
    }
}

} // namespace vd
