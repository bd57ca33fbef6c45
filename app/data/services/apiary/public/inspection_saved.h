#pragma once

#include "data/services/apiary/public/queens_row.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vd {

// What a save did, and what the form offers next.
struct InspectionSaved {
    QString inspectionId{};
    // The reminders written (next inspection, then the follow-up).
    QStringList reminderIds{};
    bool equipmentUpdated = false;
    // A new inspection saw a queen in a hive queenless after a swarm: offer to record her.
    bool offerNewQueen = false;
    std::optional<Queen> swarmedQueen{};
};

} // namespace vd
