#pragma once

#include "data/enums.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// The chores a reminder's action logs straight away: a watering and the compost work. Each call
// is one transaction: a failure leaves nothing behind and reaches the caller as the database's
// error. Reminders are left to the caller, which completes the one it acted on.
class ChoreLogMutator {
public:
    using UuidSource = std::function<QString()>;

    explicit ChoreLogMutator(GardenDatabase& db, UuidSource newId = {});

    // A watering now: one row per planting, or a single row for the whole garden when there are
    // none. Returns the new rows' ids.
    QStringList logWatering(const QStringList& plantingIds, std::optional<double> depthInches);
    // Compost work on the bin now; a temperature check carries its reading in °F. Returns the new
    // row's id.
    QString logCompost(const QString& binId, CompostEventType type,
                       std::optional<double> tempF = std::nullopt);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
