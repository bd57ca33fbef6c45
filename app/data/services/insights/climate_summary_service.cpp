/*
 * Assembles the climate card from stored data: the hardiness zone, the next week's forecasts and
 * the latest drought reading of the active place. The season is added separately through
 * addSeason, once a caller has found a window for the coordinates given here. A missing profile or
 * sync state leaves its fields at their defaults instead of failing.
 */
#include "data/services/insights/climate_summary_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/drought_sync_state_repository.h"
#include "data/repositories/forecast_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/tables/drought_sync_state_table.h"
#include "data/tables/user_profile_table.h"

#include <algorithm>

namespace vd {

const QSet<QString>& ClimateSummaryService::tables() {
    static const QSet<QString> kTables{QStringLiteral("user_profile"), QStringLiteral("forecasts"),
                                       QStringLiteral("properties"), QStringLiteral("drought_sync_state")};
    return kTables;
}

std::optional<DroughtSource> ClimateSummaryService::droughtSourceFor(std::optional<double> latitude,
                                                                     std::optional<double> longitude) {
    // One coordinate alone can't select a region, so it is treated like having none.
    if (!latitude || !longitude)
        return DroughtSource::usdm;
    switch (weatherRegionFor(*latitude, *longitude)) {
    case WeatherRegion::unitedStates:
        return DroughtSource::usdm;
    case WeatherRegion::canada:
        return DroughtSource::cdm;
    case WeatherRegion::europe:
        return DroughtSource::cdi;
    case WeatherRegion::elsewhere:
        break;
    }
    return std::nullopt;
}

void ClimateSummaryService::addSeason(ClimateSummary& summary, const std::optional<SeasonDates>& window) {
    if (!window || !window->open.isValid() || !window->close.isValid())
        return;
    summary.seasonOpen = window->open;
    QDate close = window->close;
    // Moves the close on until it lies after the open: open 15 September 2024 with close 20 April
    // 2024 becomes 20 April 2025, 217 days. Equal dates move too, so the season is never zero days
    // long. The validity check above matters here, since an invalid close would stay invalid and
    // the loop would not end.
    while (close <= window->open)
        close = close.addYears(1);
    summary.seasonClose = close;
    summary.seasonDays = static_cast<int>(window->open.daysTo(close));
}

std::optional<std::pair<double, double>> ClimateSummaryService::coordinates() const {
    const auto profile = UserProfileRepository(m_db).loadActiveLocationProfileReadOnly();
    if (!profile || !profile->latitude || !profile->longitude)
        return std::nullopt;
    return std::make_pair(*profile->latitude, *profile->longitude);
}

ClimateSummary ClimateSummaryService::stored(const QDateTime& now) const {
    ClimateSummary out;
    const auto profile = UserProfileRepository(m_db).loadActiveLocationProfileReadOnly();
    std::optional<double> latitude;
    std::optional<double> longitude;
    if (profile) {
        out.hardinessZone = profile->hardinessZone;
        latitude = profile->latitude;
        longitude = profile->longitude;
    }
    out.hardinessScale = hardinessScaleFor(latitude, longitude);

    // The place's calendar decides which days are "the next seven".
    const QDate today = asPropertyTime(now).date();
    // The end is exclusive: for 3 June the days 3 to 9 June are kept and 10 June is not.
    const QDate end = today.addDays(7);
    for (auto& f : ForecastRepository(m_db).forActiveProperty()) {
        const QDate day = asPropertyTime(f.validForDate).date();
        if (day >= today && day < end)
            out.forecasts.push_back(std::move(f));
    }
    std::stable_sort(out.forecasts.begin(), out.forecasts.end(),
                     [](const Forecast& a, const Forecast& b) { return a.validForDate < b.validForDate; });
    // Bites when several forecasts fall on one day; the earliest seven remain, so the later days
    // may then be missing.
    if (out.forecasts.size() > 7)
        out.forecasts.resize(7);

    if (const auto state = DroughtSyncStateRepository(m_db).forActiveProperty()) {
        out.droughtLevel = DroughtLevelLabel::fromString(state->droughtLevel);
        out.countyName = state->countyName;
        out.reportDate = state->usdmReportDate;
        // Tests the stored text and not the decoded level, so a blank or absent reading is told
        // apart from one that was really stored.
        out.droughtReadingStored = state->droughtLevel && !state->droughtLevel->trimmed().isEmpty();
    }
    out.droughtSource = droughtSourceFor(latitude, longitude);
    return out;
}

} // namespace vd
