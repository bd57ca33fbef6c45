#pragma once

#include "data/services/weather/public/ambient_daily_aggregate.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
class IrrigationAdvisor;

// Whether irrigation is paused for coming rain, kept in the key-value cache as
// {"paused": bool, "since": ISO-8601 local time}, and the one "Resume watering" reminder raised
// when a pause ends. One state for the installation, read at the active property's coordinates.
class IrrigationPauseTracker {
public:
    static inline const QString kStateKey = QStringLiteral("irrigation_pause_state");
    static inline const QString kKeyPrefix = QStringLiteral("irrigation-resume:");
    static inline const QString kTitle = QStringLiteral("Resume watering");

    explicit IrrigationPauseTracker(GardenDatabase& db)
        : m_db(db) {}

    // True when it raised a resume reminder. `propertyId` goes on that reminder. Without a series
    // (the service down and nothing cached) nothing changes.
    bool tick(IrrigationAdvisor* advisor, const std::vector<AmbientDailyAggregate>& aggregates,
              const std::optional<QString>& usdaZone, const QStringList& plantLabels, double latitude,
              double longitude, const std::optional<QString>& propertyId = std::nullopt);

    // Marks the open resume reminders done: pending and fired ones always, snoozed ones too when asked.
    static void closeOpenReminders(GardenDatabase& db, bool completed, bool includeSnoozed);

    static QString resumeBody(const QStringList& plantLabels);

private:
    GardenDatabase& m_db;
};

} // namespace vd
