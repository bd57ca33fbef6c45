#pragma once

// Completes the open reminders whose work the user just logged through an ordinary screen. The
// writing screens call these right after their own write.

#include "data/enums.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <set>

namespace vd {

class GardenDatabase;

class ReminderAutoComplete {
public:
    // Completes the open reminders of the target made from rule templates of one of `kinds`
    // (reminders without a template never match); returns how many.
    //   inspection saved:       ({inspectionDue}, hive id, hive)
    //   honey harvest saved:    ({productionDue}, hive id, hive)
    //   new egg logs saved:     ({productionDue}, flock id, flock), then reconcileEggLogBundle
    static int markSatisfiedBy(GardenDatabase& db, const std::set<RuleKind>& kinds, const QString& targetId,
                               EntityType targetType);
    // The ids markSatisfiedBy would complete, for a caller that writes them in its own transaction.
    static QStringList openSatisfiedBy(GardenDatabase& db, const std::set<RuleKind>& kinds,
                                       const QString& targetId, EntityType targetType);

    // Once every active flock of the active place has an egg log on `day`, completes one open
    // flock bundle reminder.
    static void reconcileEggLogBundle(GardenDatabase& db, const QDate& day);

    // A compost event was logged: completes the bin's open reminders that ask for that work (a
    // turn, a watering, a temperature check), found by their key and the bin. Returns how many.
    static int markCompostWorkLogged(GardenDatabase& db, const QString& binId, CompostEventType type);
};

} // namespace vd
