/*
 * Finds a planting window by trying three sources in order of how specific they are, moving on
 * whenever one yields nothing. The growth habit is first reduced to a season, which decides both
 * the preferred catalogue entry and the anchor date for the computed windows. Computed windows are
 * day offsets from a frost or season date, worked out in the year 2000 and then stripped to month
 * and day. Bad catalogue data is treated as no data, not as an error.
 */
#include "data/services/planning/perennial_planning_window_service.h"

#include "data/helpers/region_rules.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/climate/perennial_season.h"

#include <nlohmann/json.hpp>

namespace vd {

namespace {

enum class Season { fall, spring, bulb, none };

// An unknown habit maps to none, for which both computed sources give no window; a catalogue
// window can still apply.
Season seasonOf(GrowthHabit habit) {
    switch (habit) {
    case GrowthHabit::tree:
    case GrowthHabit::shrub:
    case GrowthHabit::vine:
    case GrowthHabit::cane:
        return Season::fall;
    case GrowthHabit::herbaceous:
    case GrowthHabit::grass:
    case GrowthHabit::groundcover:
    case GrowthHabit::aquatic:
        return Season::spring;
    case GrowthHabit::bulb:
        return Season::bulb;
    case GrowthHabit::unknown:
        return Season::none;
    }
    return Season::none;
}

MonthDay monthDayOf(const QDate& date) {
    return {date.month(), date.day()};
}

// Dropping the year means a window may wrap: an anchor of 1 December with -14 and 42 gives 17
// November to 12 January, an end that is earlier in the calendar than its start. Code comparing
// the two has to allow for that.
PlantingWindow around(const QDate& openAnchor, int openOffset, const QDate& closeAnchor, int closeOffset) {
    return {monthDayOf(openAnchor.addDays(openOffset)), monthDayOf(closeAnchor.addDays(closeOffset))};
}

// A missing or null key is merely absent, while a value of another type also sets typeError. The
// flag is never cleared here, so one variable can gather the result of several calls.
std::optional<QString> stringOrAbsent(const nlohmann::json& entry, const char* key, bool& typeError) {
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string()) {
        typeError = true;
        return std::nullopt;
    }
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

std::optional<MonthDay> PerennialPlanningWindowService::parseMonthDay(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    const QStringList parts = text->split(u'-');
    // Exactly two parts are required, so "3-15" is read as 15 March while "2000-03-15" gives none.
    if (parts.size() != 2)
        return std::nullopt;
    bool monthOk = false;
    bool dayOk = false;
    const int month = parts[0].toInt(&monthOk);
    const int day = parts[1].toInt(&dayOk);
    if (!monthOk || !dayOk || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return MonthDay{month, day};
}

std::optional<PlantingWindow> PerennialPlanningWindowService::parseCatalogWindow(const QString& json,
                                                                                 GrowthHabit habit) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends at the next check.
    const auto doc = nlohmann::json::parse(json.toStdString(), nullptr, false);
    if (!doc.is_object())
        return std::nullopt;
    const bool fallFirst = seasonOf(habit) == Season::fall;
    const char* preferred = fallFirst ? "fall" : "spring";
    const char* other = fallFirst ? "spring" : "fall";
    // The other season is tried only when the preferred entry is missing or null. A preferred
    // entry that is present but malformed gives none. Bulbs prefer "spring" here, since only the
    // fall habits look at "fall" first.
    auto it = doc.find(preferred);
    if (it == doc.end() || it->is_null())
        it = doc.find(other);
    if (it == doc.end() || !it->is_object())
        return std::nullopt;
    bool typeError = false;
    const auto start = parseMonthDay(stringOrAbsent(*it, "start", typeError));
    const auto end = parseMonthDay(stringOrAbsent(*it, "end", typeError));
    if (typeError || !start || !end)
        return std::nullopt;
    return PlantingWindow{*start, *end};
}

std::optional<PlantingWindow>
PerennialPlanningWindowService::seasonModelWindow(GrowthHabit habit, const SeasonWindow& seasonWindow) {
    const Season season = seasonOf(habit);
    if (season == Season::none || !seasonWindow.hasHinges())
        return std::nullopt;
    // The same leap year as in heuristicWindow; only month and day survive.
    const auto hinges = seasonWindow.hingesForYear(2000);
    if (!hinges)
        return std::nullopt;
    // In a heat-based model, fall and bulb planting follow the opening of the season; otherwise
    // they are counted around its close. For fall, an opening on 1 October gives 17 September to
    // 12 November, and a close on 15 October gives 17 September to 29 October. Spring uses the
    // opening in both models.
    const bool heat = seasonWindow.model == SeasonModel::heatBased;
    const QDate& open = hinges->open;
    const QDate& close = hinges->close;
    switch (season) {
    case Season::fall:
        return heat ? around(open, -14, open, 42) : around(close, -28, close, 14);
    case Season::spring:
        return around(open, 14, open, 42);
    case Season::bulb:
        return heat ? around(open, -14, open, 28) : around(close, -56, close, -14);
    case Season::none:
        break;
    }
    return std::nullopt;
}

std::optional<int> PerennialPlanningWindowService::zoneNumber(const std::optional<QString>& zone) {
    if (!zone || zone->isEmpty())
        return std::nullopt;
    QString digits{};
    for (const QChar c : *zone)
        if (c >= u'0' && c <= u'9')
            digits += c;
    // Fails for a zone without digits, and for a number too large for int.
    bool ok = false;
    const int number = digits.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<PlantingWindow>
PerennialPlanningWindowService::heuristicWindow(GrowthHabit habit, const std::optional<QString>& zone) {
    const Season season = seasonOf(habit);
    if (season == Season::none)
        return std::nullopt;
    // From zone 10 on there is no frost to plant around.
    const auto number = zoneNumber(zone);
    if (!number || *number >= 10)
        return std::nullopt;
    // Dated in 2000, a leap year, so an end may fall on 29 February.
    const auto frost = FrostDateService::forZone(zone, false, 2000);
    if (!frost)
        return std::nullopt;
    // With a first fall frost on 15 October, fall planting runs 17 September to 12 November and
    // bulbs 20 August to 1 October. A last spring frost on 15 April gives 29 April to 27 May.
    switch (season) {
    case Season::fall:
        return around(frost->firstFallFrost, -28, frost->firstFallFrost, 28);
    case Season::spring:
        return around(frost->lastSpringFrost, 14, frost->lastSpringFrost, 42);
    case Season::bulb:
        return around(frost->firstFallFrost, -56, frost->firstFallFrost, -14);
    case Season::none:
        break;
    }
    return std::nullopt;
}

std::optional<PlantingWindow>
PerennialPlanningWindowService::windowFor(const Crop& crop, const std::optional<SeasonWindow>& seasonWindow,
                                          const std::optional<QString>& zone, const Variety& variety) {
    // A catalogue window that can't be parsed falls through to the next source instead of ending
    // the search.
    if (variety.plantingWindowJson)
        if (auto window = parseCatalogWindow(*variety.plantingWindowJson, crop.habit))
            return window;
    if (seasonWindow)
        if (auto window = seasonModelWindow(crop.habit, *seasonWindow))
            return window;
    return heuristicWindow(crop.habit, zone);
}

std::optional<PlantingWindow> PerennialPlanningWindowService::windowForActivePlace(GardenDatabase& db,
                                                                                   const Crop& crop,
                                                                                   const Variety& variety) {
    // Stays empty without an active profile, which rules out only the zone-based source; the
    // catalogue and season windows are still tried.
    std::optional<QString> zone;
    if (const auto profile = UserProfileRepository(db).loadActiveLocationProfile())
        zone = usdaZoneForEngine(profile->hardinessZone, profile->latitude, profile->longitude);
    return windowFor(crop, PerennialSeason::window(db), zone, variety);
}

} // namespace vd
