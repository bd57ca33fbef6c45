#pragma once

// FAO-56 Penman–Monteith reference evapotranspiration (Allen et al. 1998, FAO Irrigation and
// Drainage Paper 56), for checking the irrigation arithmetic against values a test can derive.
// Units as in the paper: °C, kPa, m/s at 2 m, MJ/m², mm.
#include <cmath>
#include <numbers>

namespace vd::test::fao56 {

inline constexpr double kSolarConstant = 0.0820;     // MJ/m²/min
inline constexpr double kStefanBoltzmann = 4.903e-9; // MJ/K⁴/m²/day

inline double pressureKPa(double elevationM) {
    return 101.3 * std::pow((293.0 - 0.0065 * elevationM) / 293.0, 5.26);
}
inline double psychrometric(double elevationM) {
    return 0.665e-3 * pressureKPa(elevationM);
}
inline double saturationVapour(double tC) {
    return 0.6108 * std::exp(17.27 * tC / (tC + 237.3));
}
inline double slope(double tC) {
    return 4098.0 * saturationVapour(tC) / std::pow(tC + 237.3, 2);
}
// Wind measured at `heightM` brought to 2 m.
inline double windAt2m(double speedMs, double heightM) {
    return speedMs * 4.87 / std::log(67.8 * heightM - 5.42);
}
inline double radians(int degrees, int minutes) {
    return (degrees + minutes / 60.0) * std::numbers::pi / 180.0;
}

struct Sun {
    double dr;     // inverse relative distance Earth–Sun
    double delta;  // solar declination
    double omegaS; // sunset hour angle
};
inline Sun sun(double latitudeRad, int dayOfYear) {
    const double x = 2 * std::numbers::pi * dayOfYear / 365.0;
    const double delta = 0.409 * std::sin(x - 1.39);
    return {1 + 0.033 * std::cos(x), delta, std::acos(-std::tan(latitudeRad) * std::tan(delta))};
}
// Extraterrestrial radiation of a day, MJ/m²/day.
inline double dailyRa(double latitudeRad, int dayOfYear) {
    const Sun s = sun(latitudeRad, dayOfYear);
    return 24 * 60 / std::numbers::pi * kSolarConstant * s.dr *
           (s.omegaS * std::sin(latitudeRad) * std::sin(s.delta) +
            std::cos(latitudeRad) * std::cos(s.delta) * std::sin(s.omegaS));
}
inline double daylightHours(double latitudeRad, int dayOfYear) {
    return 24 / std::numbers::pi * sun(latitudeRad, dayOfYear).omegaS;
}

// Net radiation of a day from sunshine hours (Angström a = 0.25, b = 0.50, albedo 0.23).
inline double dailyNetRadiation(double latitudeRad, int dayOfYear, double elevationM, double sunshineHours,
                                double tMaxC, double tMinC, double ea) {
    const double ra = dailyRa(latitudeRad, dayOfYear);
    const double rs = (0.25 + 0.5 * sunshineHours / daylightHours(latitudeRad, dayOfYear)) * ra;
    const double rso = (0.75 + 2e-5 * elevationM) * ra;
    const double rnl = kStefanBoltzmann * (std::pow(tMaxC + 273.16, 4) + std::pow(tMinC + 273.16, 4)) / 2 *
                       (0.34 - 0.14 * std::sqrt(ea)) * (1.35 * rs / rso - 0.35);
    return 0.77 * rs - rnl;
}

// ET₀ of a day or a month (mm/day).
inline double dailyEt0(double netRadiation, double soilHeat, double tMeanC, double u2, double es, double ea,
                       double elevationM) {
    const double d = slope(tMeanC);
    const double g = psychrometric(elevationM);
    return (0.408 * d * (netRadiation - soilHeat) + g * 900 / (tMeanC + 273) * u2 * (es - ea)) /
           (d + g * (1 + 0.34 * u2));
}

// Extraterrestrial radiation of one hour whose midpoint is `clockHour` (MJ/m²/hour).
inline double hourlyRa(double latitudeRad, double longitudeWestDeg, double zoneMeridianWestDeg, int dayOfYear,
                       double clockHour) {
    const Sun s = sun(latitudeRad, dayOfYear);
    const double b = 2 * std::numbers::pi * (dayOfYear - 81) / 364.0;
    const double sc = 0.1645 * std::sin(2 * b) - 0.1255 * std::cos(b) - 0.025 * std::sin(b);
    const double omega =
        std::numbers::pi / 12 * ((clockHour + 0.06667 * (zoneMeridianWestDeg - longitudeWestDeg) + sc) - 12);
    const double omega1 = omega - std::numbers::pi / 24;
    const double omega2 = omega + std::numbers::pi / 24;
    return 12 * 60 / std::numbers::pi * kSolarConstant * s.dr *
           ((omega2 - omega1) * std::sin(latitudeRad) * std::sin(s.delta) +
            std::cos(latitudeRad) * std::cos(s.delta) * (std::sin(omega2) - std::sin(omega1)));
}

// Net radiation of an hour; `rsOverRso` is the cloudiness ratio (at night, the one before sunset).
inline double hourlyNetRadiation(double rs, double rsOverRso, double tC, double ea) {
    const double sigmaHour = kStefanBoltzmann / 24;
    const double rnl =
        sigmaHour * std::pow(tC + 273.16, 4) * (0.34 - 0.14 * std::sqrt(ea)) * (1.35 * rsOverRso - 0.35);
    return 0.77 * rs - rnl;
}

// ET₀ of an hour (mm/hour); soil heat is 0.1 Rn by day and 0.5 Rn at night.
inline double hourlyEt0(double netRadiation, bool daytime, double tC, double u2, double rhPercent,
                        double elevationM) {
    const double es = saturationVapour(tC);
    const double ea = es * rhPercent / 100;
    const double g = psychrometric(elevationM);
    const double d = slope(tC);
    const double soilHeat = (daytime ? 0.1 : 0.5) * netRadiation;
    return (0.408 * d * (netRadiation - soilHeat) + g * 37 / (tC + 273) * u2 * (es - ea)) /
           (d + g * (1 + 0.34 * u2));
}

} // namespace vd::test::fao56
