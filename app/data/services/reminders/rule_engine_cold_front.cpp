// Cold-front protection: the first cold night of the next five forecast days names the planted or
// planned crops that are not hardy enough for the place.
#include "data/services/reminders/rule_engine.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/helpers/region_rules.h"
#include "data/helpers/units.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/climate/public/hardiness_zones.h"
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
    std::optional<QString> cropName;
    bool planted = false;
};

// The varieties of every crop that the place's planted or planned plantings grow, each with its
// hardiest zone and its crop's name, and whether one of those plantings is of it; a named variety
// without a zone takes its crop's default variety's, as the variety facts do (the shipped catalogue
// carries zones on the default varieties only). Only the crops grown are read, not the catalogue.
std::vector<ColdFrontVariety> coldFrontVarieties(GardenDatabase& db,
                                                 const std::optional<QString>& propertyId) {
    const auto owned = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    SqlValues binds{enumName(PlantingStatus::active), enumName(PlantingStatus::planned)};
    binds.insert(binds.end(), owned.binds.begin(), owned.binds.end());
    std::vector<ColdFrontVariety> varieties;
    QHash<QString, QString> defaultZone;
    // In the order of the table, so that of two default varieties of a crop the later one's zone holds.
    forEachRawRow(
        db,
        QStringLiteral("WITH planted(variety_id) AS (SELECT DISTINCT \"variety_id\" FROM \"plantings\" "
                       "WHERE \"status\" IN (?, ?) AND ") +
            owned.sql +
            QStringLiteral(
                ") SELECT v.crop_id, v.is_default, v.hardiness_zone_min, c.id IS NOT NULL, c.name, "
                "v.id IN planted FROM varieties v LEFT JOIN crops c ON c.id = v.crop_id WHERE "
                "v.crop_id IN (SELECT crop_id FROM varieties WHERE id IN planted) ORDER BY v.rowid"),
        binds, [&](const RawRow& row) {
            const auto text = [&](int at) {
                const std::string_view t = row.text(at);
                return QString::fromUtf8(t.data(), qsizetype(t.size()));
            };
            const QString zone = text(2).trimmed();
            ColdFrontVariety v{text(0), zone.isEmpty() ? std::nullopt : std::optional<QString>(zone),
                               row.integer(3) != 0 ? std::optional<QString>(text(4)) : std::nullopt,
                               row.integer(5) != 0};
            if (row.integer(1) != 0 && v.zoneMin)
                defaultZone.insert(v.cropId, *v.zoneMin);
            if (v.planted)
                varieties.push_back(std::move(v));
        });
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

    std::set<QString> names; // QString's order is by code unit
    for (const ColdFrontVariety& v : coldFrontVarieties(m_db, m_activePropertyId))
        if (v.cropName &&
            HardinessZones::needsWinterProtectionByTemp(profile.extremeMinTempC, v.zoneMin, zone))
            names.insert(*v.cropName);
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
