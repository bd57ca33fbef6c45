/*
 * Turns plain values (an hour, an age in seconds, a date, an alert's severity and event) into the
 * dashboard's texts, colours and ranks. Nothing here keeps state or reads the clock: the caller
 * passes the time in, so the screen must call again for a text to move on.
 */
#include "features/home/dashboard_format.h"

#include "data/helpers/region_rules.h"
#include "l10n/app_localizations.h"
#include "shared/theme.h"

namespace vd::dashboard_format {

QString greeting(const AppLocalizations& l10n, int localHour) {
    if (localHour <= 11)
        return l10n.dashboardGoodMorning();
    if (localHour <= 17)
        return l10n.dashboardGoodAfternoon();
    return l10n.dashboardGoodEvening();
}

QString greetingLine(const AppLocalizations& l10n, int localHour,
                     const std::optional<UserProfileData>& profile) {
    const QString hello = greeting(l10n, localHour);
    // No profile, no name and a name of nothing but spaces all end as an empty string here, so the
    // three share the greeting without a name.
    const QString name = profile && profile->displayName ? profile->displayName->trimmed() : QString();
    return name.isEmpty() ? l10n.dashboardGreetingSteward(hello) : l10n.dashboardGreetingName(hello, name);
}

QString heroWeekLine(const AppLocalizations& l10n, const std::optional<UserProfileData>& profile) {
    if (profile && profile->hardinessZone && !profile->hardinessZone->isEmpty() &&
        showsHardinessZone(profile->latitude, profile->longitude))
        return l10n.dashboardHeroThisWeekZone(profile->hardinessZone->toUpper());
    return l10n.dashboardHeroThisWeek();
}

QString ageLabel(const AppLocalizations& l10n, qint64 ageSeconds) {
    // An age below zero, from a sample stamped ahead of the clock, also lands here. The later
    // steps round down: 3599 s gives 59 minutes, 3600 s one hour, 86400 s one day.
    if (ageSeconds < 60)
        return l10n.dashboardAgeJustNow();
    const qint64 minutes = ageSeconds / 60;
    if (minutes < 60)
        return l10n.dashboardAgeMinutes(static_cast<int>(minutes));
    const qint64 hours = minutes / 60;
    if (hours > 23)
        return l10n.dashboardAgeDays(static_cast<int>(hours / 24));
    return l10n.dashboardAgeHours(static_cast<int>(hours));
}

bool isStale(qint64 ageSeconds) {
    // The division drops the seconds: 1859 s is 30 minutes and still fresh, 1860 s is 31 and
    // stale.
    return ageSeconds / 60 > 30;
}

QString rainCaption(const AppLocalizations& l10n, RainCaption caption) {
    switch (caption) {
    case RainCaption::lastRainfall:
        return l10n.dashboardRainLastRainfall();
    case RainCaption::dailyRain:
        return l10n.dashboardRainDaily();
    case RainCaption::past24h:
        break;
    }
    return l10n.dashboardRainPast24h();
}

AlertTone toneFor(const ColorScheme& c, const QString& severity, const QString& event) {
    // The order of the tests decides. A freeze event of severity Severe gets the tertiary colours
    // because its test comes before the one for Severe, while an Extreme one is caught here first.
    if (severity == QLatin1String("Extreme") || event.contains(QLatin1String("Tornado Warning")))
        return {SurfaceRole::errorContainer, c.onErrorContainer};
    if (event.contains(QLatin1String("Freeze")) || event.contains(QLatin1String("Frost")))
        return {SurfaceRole::tertiaryContainer, c.onTertiaryContainer};
    if (event.contains(QLatin1String("Heat")) || severity == QLatin1String("Severe"))
        return {SurfaceRole::errorContainer, c.onErrorContainer};
    return {SurfaceRole::secondaryContainer, c.onSecondaryContainer};
}

int severityRank(const QString& severity) {
    // The alert feed's own severity values, never shown: matched as they arrive.
    if (severity == QLatin1String("Extreme"))
        return 0;
    if (severity == QLatin1String("Severe"))
        return 1;
    if (severity == QLatin1String("Moderate"))
        return 2;
    if (severity == QLatin1String("Minor"))
        return 3;
    if (severity == QLatin1String("Unknown"))
        return 4;
    return 5;
}

std::optional<int> seasonReviewYear(const QDate& localDate) {
    if (localDate.month() == 12)
        return localDate.year();
    if (localDate.month() == 1)
        return localDate.year() - 1;
    // An invalid date has month 0 and ends here as well.
    return std::nullopt;
}

} // namespace vd::dashboard_format
