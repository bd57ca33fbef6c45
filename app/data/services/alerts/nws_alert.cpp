/*
 * Maps the event text of a US warning to a garden kind and a piece of advice through one constant
 * table, and uses both to turn an NwsAlert into the common alert shape. Each lookup goes through
 * the same exact-text search, and an event missing from the table still converts, with kind other
 * and no advice.
 */
#include "data/services/alerts/nws_alert.h"

namespace vd {

namespace {

// Plain character pointers let the table be a compile-time constant. The texts become QStrings at
// lookup and are read as UTF-8, since some actions contain a long dash.
struct NwsEvent {
    const char* event;
    GardenAlertKind kind;
    const char* action;
};

constexpr const char* kFreezeAction =
    "Cover tender plants tonight. Move potted plants indoors or against the house.";
constexpr const char* kFrostAction = "Watch overnight lows. Be ready to cover seedlings + tender perennials.";
constexpr const char* kHeatAction = "Water deeply in the early morning. Mulch + shade transplants.";
constexpr const char* kStormAction =
    "Stake or cage anything top-heavy. Bring lightweight covers + tools inside.";
constexpr const char* kTornadoAction = "Take shelter — garden second.";
constexpr const char* kWindAction = "Stake tall plants. Secure hoop houses, row covers, empty pots.";

// A freeze watch is a freeze for the garden but only asks for the frost advisory's care.
constexpr NwsEvent kEvents[] = {
    {"Freeze Warning", GardenAlertKind::freeze, kFreezeAction},
    {"Hard Freeze Warning", GardenAlertKind::freeze, kFreezeAction},
    {"Hard Freeze Watch", GardenAlertKind::freeze, kFreezeAction},
    {"Freeze Watch", GardenAlertKind::freeze, kFrostAction},
    {"Frost Advisory", GardenAlertKind::frost, kFrostAction},
    {"Excessive Heat Warning", GardenAlertKind::heat, kHeatAction},
    {"Excessive Heat Watch", GardenAlertKind::heat, kHeatAction},
    {"Heat Advisory", GardenAlertKind::heat, "Water early. Skip mid-day work outside."},
    {"Severe Thunderstorm Warning", GardenAlertKind::thunderstorm, kStormAction},
    {"Severe Thunderstorm Watch", GardenAlertKind::thunderstorm, kStormAction},
    {"Tornado Warning", GardenAlertKind::tornado, kTornadoAction},
    {"Tornado Watch", GardenAlertKind::tornado, kTornadoAction},
    {"High Wind Warning", GardenAlertKind::wind, kWindAction},
    {"High Wind Watch", GardenAlertKind::wind, kWindAction},
    {"Wind Advisory", GardenAlertKind::wind, kWindAction},
    {"Red Flag Warning", GardenAlertKind::fire, "No outdoor burning of brush — fire risk is high."},
};

// The match is on the whole text, so "freeze warning" or "Freeze Warning " finds nothing. The
// result points into the static table and needs no freeing.
const NwsEvent* find(const QString& event) {
    for (const NwsEvent& e : kEvents)
        if (event == QString::fromUtf8(e.event))
            return &e;
    return nullptr;
}

} // namespace

GardenAlertKind gardenAlertKindForNwsEvent(const QString& event) {
    const NwsEvent* e = find(event);
    return e ? e->kind : GardenAlertKind::other;
}

QString suggestedActionFor(const QString& event) {
    const NwsEvent* e = find(event);
    return e ? QString::fromUtf8(e->action) : QString();
}

// Worked out from the event at each call rather than stored, so it cannot disagree with the event
// text. The sync filters on it before it converts the alert.
GardenAlertKind NwsAlert::kind() const {
    return gardenAlertKindForNwsEvent(event);
}

// The action comes from the event, not from the kind, because events of one kind can differ:
// "Excessive Heat Warning" and "Heat Advisory" are both heat but carry different advice. The empty
// text of an unlisted event goes through optionalAction to become absent.
NormalizedAlert NwsAlert::toNormalized() const {
    return NormalizedAlert{.id = id,
                           .event = event,
                           .kind = kind(),
                           .severity = severity,
                           .urgency = urgency,
                           .headline = headline,
                           .description = description,
                           .effective = effective,
                           .expires = expires,
                           .onset = onset,
                           .areaDescription = areaDesc,
                           .suggestedAction = optionalAction(suggestedActionFor(event))};
}

} // namespace vd
