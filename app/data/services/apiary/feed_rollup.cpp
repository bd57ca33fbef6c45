#include "data/services/apiary/public/feed_rollup.h"

#include <optional>

namespace vd {

namespace {

// The extension services' factors, kept at the decimals they are quoted with.
constexpr double kGallonsPerQuart = 0.25;
constexpr double kGallonsPerLitre = 0.264172;
constexpr double kPoundsPerKilogram = 2.20462;

bool isSyrupFeed(FeedType type) {
    return type == FeedType::syrup1to1 || type == FeedType::syrup2to1;
}

std::optional<double> feedUnitFactor(FeedType type, FeedUnit unit) {
    if (type == FeedType::other)
        return std::nullopt;
    if (isSyrupFeed(type)) {
        switch (unit) {
        case FeedUnit::quart:
            return kGallonsPerQuart;
        case FeedUnit::gallon:
            return 1.0;
        case FeedUnit::liter:
            return kGallonsPerLitre;
        default:
            return std::nullopt;
        }
    }
    switch (unit) {
    case FeedUnit::pound:
        return 1.0;
    case FeedUnit::kilogram:
        return kPoundsPerKilogram;
    default:
        return std::nullopt;
    }
}

double sugarPerHeldUnit(FeedType type) {
    switch (type) {
    case FeedType::syrup1to1:
        return 4.5;
    case FeedType::syrup2to1:
        return 6.7;
    case FeedType::fondant:
        return 0.95;
    case FeedType::drySugar:
        return 1.0;
    case FeedType::pollenSub:
    case FeedType::other:
        break;
    }
    return 0;
}

} // namespace

void FeedRollup::add(const HiveEvent& event) {
    if (event.eventType != HiveEventType::fed)
        return;
    std::optional<double> factor;
    if (event.feedType && event.feedUnit && event.value)
        factor = feedUnitFactor(*event.feedType, *event.feedUnit);
    if (!factor) {
        ++untypedCount;
        return;
    }
    const double held = *event.value * *factor;
    byType[*event.feedType] += held;
    sugarEquivalentLb += held * sugarPerHeldUnit(*event.feedType);
}

FeedRollup FeedRollup::fromEvents(const std::vector<HiveEvent>& events) {
    FeedRollup out;
    for (const HiveEvent& e : events)
        out.add(e);
    return out;
}

} // namespace vd
