#include "data/services/climate/perennial_season.h"

#include "data/db/garden_database.h"
#include "data/repositories/frost_date_repository.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/climate/frost_date_stamp.h"
#include "data/tables/frost_dates_table.h"
#include "data/tables/season_windows_table.h"
#include "data/tables/user_profile_table.h"
#include "platform/clock.h"

namespace vd {

namespace {
std::optional<SeasonModel> modelNamed(const std::optional<QString>& name) {
    return name ? enumFromName<SeasonModel>(*name) : std::nullopt;
}
} // namespace

std::optional<SeasonWindow> PerennialSeason::window(GardenDatabase& database) {
    const auto profile = UserProfileRepository(database).loadActiveLocationProfile();
    return window(database, profile ? profile->seasonModelOverride : std::nullopt,
                  SeasonWindowRepository(database).forProperty());
}

std::optional<SeasonWindow> PerennialSeason::window(GardenDatabase& database,
                                                    const std::optional<QString>& seasonModelOverride,
                                                    const std::optional<SeasonWindowRow>& stored) {
    const std::optional<SeasonModel> override = modelNamed(seasonModelOverride);
    if (stored) {
        const SeasonModel model =
            override.value_or(modelNamed(stored->model).value_or(SeasonModel::frostBased));
        const auto day = [](const std::optional<std::int64_t>& d) {
            return d ? std::optional<int>(int(*d)) : std::nullopt;
        };
        return SeasonWindow{model, model, day(stored->seasonOpenDoy), day(stored->seasonCloseDoy)};
    }
    const auto frost = FrostDateRepository(database).forActiveProperty();
    if (!frost)
        return std::nullopt;
    const SeasonModel model = override.value_or(SeasonModel::frostBased);
    return SeasonWindow{model, model, FrostDateStamp::dateOf(frost->lastSpringFrostAvg).dayOfYear(),
                        FrostDateStamp::dateOf(frost->firstFallFrostAvg).dayOfYear()};
}

PerennialSeasonAnchor PerennialSeason::anchor(GardenDatabase& database) {
    const QDate today = Clock::now().toLocalTime().date();
    if (const auto w = window(database))
        if (const auto season = seasonHingesFor(*w, today))
            return {season->open, false};
    return {QDate(today.year(), 4, 1), true};
}

} // namespace vd
