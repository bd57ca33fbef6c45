// Cold-front protection: the first cold night of the next five forecast days names the planted or
// planned crops that are not hardy enough for the place.
#include "data/services/reminders/rule_engine.h"

#include "data/db/garden_database.h"
#include "data/helpers/region_rules.h"
#include "data/helpers/units.h"
#include "data/services/climate/hardiness_zones.h"
#include "data/tables/plantings_table.h"
#include "l10n/app_localizations.h"

#include <QHash>
#include <algorithm>
#include <set>

namespace vd {

namespace {

struct ColdFrontVariety {
    QString cropId;
    std::optional<QString> zoneMin;
};

// Each variety's hardiest zone; a named variety without one takes its crop's default variety's,
// as the variety facts do (the shipped catalogue carries zones on the default varieties only).
QHash<QString, ColdFrontVariety> coldFrontVarieties(GardenDatabase& db) {
    QHash<QString, ColdFrontVariety> varieties;
    QHash<QString, QString> defaultZone;
    for (const ResultRow& row :
         db.select(QStringLiteral("SELECT id, crop_id, is_default, hardiness_zone_min FROM varieties"))) {
        const QString zone = row.text(QStringLiteral("hardiness_zone_min")).trimmed();
        ColdFrontVariety v{row.text(QStringLiteral("crop_id")),
                           zone.isEmpty() ? std::nullopt : std::optional<QString>(zone)};
        if (row.integer(QStringLiteral("is_default")) != 0 && v.zoneMin)
            defaultZone.insert(v.cropId, *v.zoneMin);
        varieties.insert(row.text(QStringLiteral("id")), std::move(v));
    }
    for (ColdFrontVariety& v : varieties)
        if (!HardinessZones::parseZone(v.zoneMin))
            if (const auto it = defaultZone.constFind(v.cropId); it != defaultZone.constEnd())
                v.zoneMin = *it;
    return varieties;
}

} // namespace

void RuleEngine::_evalColdFrontProtectionReminders(const UserProfileData& profile, const QString& defaultTime,
                                                   RuleEngineReport& report) {
    const DailyForecast* cold = nullptr;
    for (std::size_t i = 0; i < m_forecast.size() && i < 5; ++i)
        if (m_forecast[i].lowF && *m_forecast[i].lowF < 35.0) {
            cold = &m_forecast[i];
            break;
        }
    if (!cold)
        return;
    const std::optional<QString> zone =
        usdaZoneForEngine(profile.hardinessZone, profile.latitude, profile.longitude);
    if (!profile.extremeMinTempC && !zone)
        return;

    const QHash<QString, ColdFrontVariety> varieties = coldFrontVarieties(m_db);
    QHash<QString, QString> cropNames;
    for (const ResultRow& row : m_db.select(QStringLiteral("SELECT id, name FROM crops")))
        cropNames.insert(row.text(QStringLiteral("id")), row.text(QStringLiteral("name")));
    std::set<QString> names; // QString's order is by code unit
    for (const Planting& planting :
         activePropertyPlantings(m_db, {PlantingStatus::active, PlantingStatus::planned})) {
        const auto v = varieties.constFind(planting.varietyId);
        if (v == varieties.constEnd())
            continue;
        if (!HardinessZones::needsWinterProtectionByTemp(profile.extremeMinTempC, v->zoneMin, zone))
            continue;
        if (const auto crop = cropNames.constFind(v->cropId); crop != cropNames.constEnd())
            names.insert(*crop);
    }
    if (names.empty())
        return;

    const AppLocalizations& t = texts();
    const QStringList sorted(names.begin(), names.end());
    const QString crops =
        sorted.size() == 1 ? sorted.front()
                           : t.reminderColdFrontCropsAnd(
                                 sorted.mid(0, sorted.size() - 1).join(QStringLiteral(", ")), sorted.back());
    // The day as the forecast names it, whatever zone its midnight is in.
    const QDate day = cold->date.date();
    const QString key =
        QStringLiteral("cold-front-bundle-%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
    _supersedeStaleDatedRemindersByPrefix(key, QStringLiteral("cold-front-bundle-"));
    _createReminderIfNew(NewReminder{.title = t.reminderColdFrontTitle(),
                                     .body = t.reminderColdFrontBody(formatTempF(cold->lowF, units()),
                                                                     day.month(), day.day(), crops),
                                     .key = key,
                                     .cooldown = std::chrono::days(1),
                                     .scheduledFor = _atTimeToday(defaultTime)},
                         report);
}

} // namespace vd
