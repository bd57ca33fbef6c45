#include "data/services/apiary/public/feeding_guidance_service.h"

#include "data/services/apiary/public/winter_readiness.h"
#include "l10n/app_localizations.h"

namespace vd {

FeedingSeason FeedingGuidanceService::seasonFor(const QDate& date, std::optional<double> latitude) {
    int month = date.month();
    if (latitude.value_or(0) < 0)
        month = (month + 5) % 12 + 1;
    if (month >= 3 && month <= 5)
        return FeedingSeason::spring;
    if (month >= 6 && month <= 8)
        return FeedingSeason::summer;
    if (month >= 9 && month <= 11)
        return FeedingSeason::fall;
    return FeedingSeason::winter;
}

double FeedingGuidanceService::fallAimLb(std::optional<double> latitude) {
    // The winter check's own base target for the place, counted in frames, so the card and the
    // readiness verdict ask for the same stores.
    return WinterReadiness::baseTargetLb(latitude, EquipmentUnit::frame)
        .value_or(WinterReadiness::kDefaultBaseTargetLb);
}

FeedingGuidance FeedingGuidanceService::recommend(const AppLocalizations& t, const QDate& date,
                                                  std::optional<double> latitude, std::optional<double> tempF,
                                                  UnitSystem units) {
    if (tempF && *tempF <= kSyrupMinTempF) {
        const QString limit = formatTempF(kSyrupMinTempF, units);
        return {FeedType::fondant,
                t.feedGuidanceColdHeadline(),
                {t.feedGuidanceColdWhy(formatTempF(*tempF, units), limit, limit), t.feedGuidanceColdHow()},
                true};
    }
    switch (seasonFor(date, latitude)) {
    case FeedingSeason::spring:
        return {FeedType::syrup1to1,
                t.feedGuidanceSpringHeadline(),
                {t.feedGuidanceSpringWhy(), t.feedGuidanceSpringPollen()},
                false};
    case FeedingSeason::summer:
        return {FeedType::syrup1to1, t.feedGuidanceSummerHeadline(), {t.feedGuidanceSummerWhy()}, false};
    case FeedingSeason::fall:
        return {FeedType::syrup2to1,
                t.feedGuidanceFallHeadline(),
                {t.feedGuidanceFallWhy(), t.feedGuidanceFallAim(formatWeightLb(fallAimLb(latitude), units))},
                false};
    case FeedingSeason::winter:
        break;
    }
    return {FeedType::fondant, t.feedGuidanceWinterHeadline(), {t.feedGuidanceWinterWhy()}, false};
}

} // namespace vd
