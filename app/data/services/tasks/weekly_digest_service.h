#pragma once

#include "data/services/irrigation/public/irrigation_recommendation.h"
#include "data/services/tasks/public/weekly_digest.h"
#include "data/services/weather/public/pest_alert.h"

#include <optional>
#include <vector>

namespace vd {

class AppLocalizations;
class GardenDatabase;

// The week's overdue and coming tasks, weather risks, irrigation advice, succession sowings and
// pest pressure, as one list of entries in priority bands. Computed afresh on every call from the
// reminders of the active place and of no place, all suppressions, the active place's forecasts
// and the successions.
// Synchronous: run it off the UI thread.
class WeeklyDigestService {
public:
    static constexpr int kMaxWeekEntries = 8;
    static constexpr int kMaxPestAlerts = 5;

    WeeklyDigestService(GardenDatabase& db, const AppLocalizations& texts)
        : m_db(db)
        , m_texts(texts) {}

    // `more`: lines other domains add (the hives that need a look), sorted in with the rest.
    WeeklyDigest compute(const std::optional<IrrigationRecommendation>& irrigation = std::nullopt,
                         const std::vector<PestAlert>& pestAlerts = {}, std::vector<DigestEntry> more = {});

private:
    friend struct WeeklyDigestServiceTestAccess; // the tests check the day labels directly

    // "today", "tomorrow", the short weekday within the week, else month/day ("3/9").
    QString _dayLabel(const QDateTime& time, const QDateTime& digestDay) const;

    GardenDatabase& m_db;
    const AppLocalizations& m_texts;
};

} // namespace vd
