#pragma once

#include "data/api/profile_types.h"
#include "data/api/result.h"
#include "data/services/settings/public/preference_write.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <memory>
#include <optional>

namespace vd {

class GardenDatabase;

// The household's settings and the active place's profile.
class SettingsApi {
public:
    explicit SettingsApi(std::shared_ptr<GardenDatabase> db);

    // The household's own profile row (none before the wizard wrote it).
    QFuture<Result<std::optional<UserProfileData>>> householdProfile() const;
    // The profile as seen from the active place (none before the first place).
    QFuture<Result<std::optional<UserProfileData>>> activeProfile() const;

    // The models the active place's stored season window names, following the file.
    std::shared_ptr<QueryStream<std::optional<StoredSeasonModels>>> watchStoredSeasonWindow() const;

    // The active place's frost dates, following the file.
    std::shared_ptr<QueryStream<std::optional<StoredFrostDates>>> watchFrostDates() const;

    // The settings screen's writes; each reports instead of failing.
    QFuture<Result<PreferenceWrite>> updateProfile(ProfileUpdate update) const;
    QFuture<Result<PreferenceWrite>> setKind(PropertyKind kind) const;
    QFuture<Result<PreferenceWrite>> setHardinessZone(std::optional<QString> zone, bool usdaScale) const;
    QFuture<Result<PreferenceWrite>> setFrostDates(QDate lastSpring, QDate firstFall) const;
    // Stores the growing calendar, then the season window the climate archive gives for it. Not on
    // the data thread: the archive may take its whole time-out, and every read and write of the
    // window would wait behind it.
    QFuture<Result<CalendarWrite>> setGrowingCalendar(std::optional<SeasonModel> pick,
                                                      std::optional<double> latitude,
                                                      std::optional<double> longitude) const;

    // The chart style stored under "prefs.chart_style" (none when never chosen or not a text).
    QFuture<Result<std::optional<QString>>> storedChartStyle() const;
    QFuture<Result<void>> saveChartStyle(QString style) const;

    // The crash log's text, newest entry first, and emptying it; on a worker of their own (a file,
    // not the database).
    QFuture<Result<QString>> crashLogText() const;
    QFuture<Result<void>> clearCrashLog() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
