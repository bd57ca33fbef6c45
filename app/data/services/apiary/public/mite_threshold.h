#pragma once

#include <QDate>
#include <cstdint>
#include <optional>

namespace vd {

// A mite count against the alert threshold, which is mites per 100 bees. A count with its sample
// size (an alcohol wash or sugar roll of so many bees) is turned into mites per 100 bees; a raw
// count without one (a sticky board, a count typed alone) is compared as it stands, and the
// screens say it is raw.
class MiteThreshold {
public:
    // The alert threshold until the user sets another (the profile's stored default).
    static constexpr int kDefaultAlert = 3;

    // Early spring's threshold, mites per 100 bees: Mississippi State University Extension,
    // "Sampling for Varroa Mites Using an Alcohol Wash", recommends 1 per 100 bees for the
    // February sample, before the colony builds up and the honey flow.
    static constexpr double kEarlySpringPer100 = 1.0;

    // Mites per 100 bees; none without a sample size.
    static std::optional<double> per100(std::int64_t count, std::optional<std::int64_t> sampleBees);
    // The threshold in use on `date`: the profile's, lowered to the early-spring figure from
    // February to April (August to October south of the equator).
    static double seasonal(double profileThreshold, const QDate& date, std::optional<double> latitude);
    // At or over the threshold: a sampled count by its rate against the season's threshold, a raw
    // count by the count itself against the profile's.
    static bool over(std::int64_t count, std::optional<std::int64_t> sampleBees, double profileThreshold,
                     const QDate& date, std::optional<double> latitude);
};

} // namespace vd
