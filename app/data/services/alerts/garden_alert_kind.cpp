/*
 * Holds the fixed choices made for each kind of alert: whether the garden cares, whether it
 * notifies, and what advice goes with it. The kinds with advice text are exactly the relevant
 * ones, so a new kind has to be placed in both switches to keep them in step. An empty advice text
 * means there is none, and optionalAction turns it into an empty optional for the alert record.
 */
#include "data/services/alerts/public/garden_alert_kind.h"

namespace vd {

bool isGardenRelevantAlertKind(GardenAlertKind kind) {
    // There is no default label, so a compiler with switch warnings on can point out a kind that
    // was added but not placed. Such a kind would count as not relevant.
    switch (kind) {
    case GardenAlertKind::frost:
    case GardenAlertKind::freeze:
    case GardenAlertKind::heat:
    case GardenAlertKind::wind:
    case GardenAlertKind::thunderstorm:
    case GardenAlertKind::tornado:
    case GardenAlertKind::fire:
    case GardenAlertKind::dust:
        return true;
    case GardenAlertKind::snowIce:
    case GardenAlertKind::rain:
    case GardenAlertKind::other:
        break;
    }
    return false;
}

// Narrower than relevance: tornado or fire alerts are relevant to the garden but do not notify.
bool isNotifyingAlertKind(GardenAlertKind kind) {
    return kind == GardenAlertKind::frost || kind == GardenAlertKind::freeze || kind == GardenAlertKind::heat;
}

QString suggestedActionForKind(GardenAlertKind kind) {
    switch (kind) {
    case GardenAlertKind::frost:
        return QStringLiteral("Watch overnight lows. Be ready to cover seedlings + tender perennials.");
    case GardenAlertKind::freeze:
        return QStringLiteral(
            "Cover tender plants tonight. Move potted plants indoors or against the house.");
    case GardenAlertKind::heat:
        return QStringLiteral("Water deeply in the early morning. Mulch + shade transplants.");
    case GardenAlertKind::wind:
        return QStringLiteral("Stake tall plants. Secure hoop houses, row covers, empty pots.");
    case GardenAlertKind::thunderstorm:
        return QStringLiteral("Stake or cage anything top-heavy. Bring lightweight covers + tools inside.");
    case GardenAlertKind::tornado:
        return QStringLiteral("Take shelter — garden second.");
    case GardenAlertKind::fire:
        return QStringLiteral("No outdoor burning of brush — fire risk is high.");
    case GardenAlertKind::dust:
        return QStringLiteral(
            "Get row covers on tender seedlings. Water foliage after it passes to rinse off grit.");
    case GardenAlertKind::snowIce:
    case GardenAlertKind::rain:
    case GardenAlertKind::other:
        break;
    }
    return {};
}

std::optional<QString> optionalAction(const QString& action) {
    if (action.isEmpty())
        return std::nullopt;
    return action;
}

} // namespace vd
