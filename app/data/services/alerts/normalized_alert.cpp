/*
 * Reduces a list of alerts to one per event text. Pointers to the alerts are sorted by preference,
 * then a single pass keeps the first alert of each event, so the sort decides both the winner and
 * the order of the result.
 */
#include "data/services/alerts/public/normalized_alert.h"

#include <QSet>
#include <algorithm>

namespace vd {

namespace {

// Lower-cased but not trimmed: " Severe" ranks below "Minor".
int severityRank(const QString& severity) {
    const QString s = severity.toLower();
    if (s == QLatin1String("extreme"))
        return 4;
    if (s == QLatin1String("severe"))
        return 3;
    if (s == QLatin1String("moderate"))
        return 2;
    if (s == QLatin1String("minor"))
        return 1;
    // "Unknown", an empty text and other wordings tie here, below "Minor".
    return 0;
}

} // namespace

std::vector<NormalizedAlert> dedupeAlerts(const std::vector<NormalizedAlert>& alerts) {
    std::vector<std::pair<int, const NormalizedAlert*>> sorted;
    sorted.reserve(alerts.size());
    for (const auto& alert : alerts)
        sorted.emplace_back(severityRank(alert.severity), &alert);
    // A Severe alert (3) expiring at 06:00 goes before a Minor one (1) expiring at 09:00: expiry
    // counts only between equal ranks.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first > b.first;
        if (a.second->expires != b.second->expires)
            return a.second->expires > b.second->expires;
        return QString::compare(a.second->id, b.second->id, Qt::CaseSensitive) < 0;
    });
    std::vector<NormalizedAlert> kept;
    QSet<QString> events;
    for (const auto& [rank, alert] : sorted) {
        if (events.contains(alert->event))
            continue;
        events.insert(alert->event);
        kept.push_back(*alert);
    }
    return kept;
}

} // namespace vd
