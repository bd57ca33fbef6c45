#pragma once

#include "data/services/alerts/public/normalized_alert.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// One warning as the US weather service's alerts feed gives it.
struct NwsAlert {
    QString id{};
    QString event{};    // trimmed
    QString severity{}; // trimmed; "Unknown" when the feed has none
    QString urgency{};  // trimmed; "Unknown" when the feed has none
    std::optional<QString> headline{};
    std::optional<QString> description{};
    QDateTime effective{};
    QDateTime expires{};
    std::optional<QDateTime> onset{};
    std::optional<QString> areaDesc{};

    GardenAlertKind kind() const;
    // Severity and urgency pass through as the feed wrote them.
    NormalizedAlert toNormalized() const;

    bool operator==(const NwsAlert&) const = default;
};

// The event tables of the US feed (exact, case-sensitive event text).
GardenAlertKind gardenAlertKindForNwsEvent(const QString& event);
QString suggestedActionFor(const QString& event);

} // namespace vd
