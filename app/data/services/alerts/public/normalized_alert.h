#pragma once

#include "data/services/alerts/public/garden_alert_kind.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

// One official (or forecast-derived) weather warning in the shape every source returns.
// `id` keys the stored row and stays the same from one fetch to the next for the same warning.
struct NormalizedAlert {
    QString id{};
    QString event{}; // as the source words it; the de-duplication key
    GardenAlertKind kind = GardenAlertKind::other;
    QString severity{}; // "Extreme", "Severe", "Moderate", "Minor", "Unknown" (the US source: as sent)
    QString urgency{};
    std::optional<QString> headline{};
    std::optional<QString> description{};
    QDateTime effective{};
    QDateTime expires{};
    std::optional<QDateTime> onset{};
    std::optional<QString> areaDescription{};
    std::optional<QString> suggestedAction{}; // never an empty text

    bool operator==(const NormalizedAlert&) const = default;
};

// One alert per event text (exact, case-sensitive): the most severe wins, then the later expiry,
// then the smaller id. The result is in that order; the input is left as it was.
std::vector<NormalizedAlert> dedupeAlerts(const std::vector<NormalizedAlert>& alerts);

} // namespace vd
