#pragma once

#include "data/services/dashboard/public/dashboard_snapshot.h"
#include "shared/surface_role.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

class AppLocalizations;
struct ColorScheme;

// The texts and colours of the dashboard that follow from the data and the time alone.
namespace dashboard_format {

// "Good morning" up to 11 o'clock, "Good afternoon" 12 to 17, "Good evening" from 18.
QString greeting(const AppLocalizations& l10n, int localHour);
// The hero's second line: the greeting with the profile's trimmed name, or ", steward.".
QString greetingLine(const AppLocalizations& l10n, int localHour,
                     const std::optional<UserProfileData>& profile);
// The hero's first line: "THIS WEEK", with " · ZONE <zone>" where a hardiness scale applies.
QString heroWeekLine(const AppLocalizations& l10n, const std::optional<UserProfileData>& profile);

// "just now", "<n>m ago", "<n>h ago" or "<n>d ago" for an age in seconds.
QString ageLabel(const AppLocalizations& l10n, qint64 ageSeconds);
// A reading is stale after 30 whole minutes.
bool isStale(qint64 ageSeconds);

QString rainCaption(const AppLocalizations& l10n, RainCaption caption);

// The look of a weather alert, from its severity and event (case-sensitive tests): the card's
// surface role and the colour of its heading.
struct AlertTone {
    SurfaceRole surface;
    QColor foreground;
};
AlertTone toneFor(const ColorScheme& colors, const QString& severity, const QString& event);
// Extreme 0, Severe 1, Moderate 2, Minor 3, Unknown 4, anything else 5.
int severityRank(const QString& severity);

// The year the season-in-review banner offers on a date: the current one in December, the
// previous one in January; none in the other months.
std::optional<int> seasonReviewYear(const QDate& localDate);

} // namespace dashboard_format
} // namespace vd
