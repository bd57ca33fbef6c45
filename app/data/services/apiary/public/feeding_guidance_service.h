#pragma once

#include "data/enums.h"
#include "data/helpers/units.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace vd {

class AppLocalizations;

enum class FeedingSeason { spring, summer, fall, winter };

// What to feed right now, and why, citing the extension services the advice comes from.
struct FeedingGuidance {
    FeedType feed = FeedType::syrup1to1;
    QString headline{};
    QStringList reasons{};
    // The cold-weather advice (50 °F or below), whatever the season.
    bool tooCold = false;
    friend bool operator==(const FeedingGuidance&, const FeedingGuidance&) = default;
};

// Feeding advice from the season at the latitude and, when a fresh reading exists, the current
// temperature, which overrides the season when it is too cold for syrup.
class FeedingGuidanceService {
public:
    static constexpr double kSyrupMinTempF = 50;

    // No latitude counts as the equator's northern side; the south shifts six months.
    static FeedingSeason seasonFor(const QDate& date, std::optional<double> latitude);
    // The stores to aim for going into winter: the winter check's target for the place.
    static double fallAimLb(std::optional<double> latitude);
    static FeedingGuidance recommend(const AppLocalizations& l10n, const QDate& date,
                                     std::optional<double> latitude, std::optional<double> tempF,
                                     UnitSystem units);
};

} // namespace vd
