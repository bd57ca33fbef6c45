/*
 * Supplies the wording around the dose-rate fields: guidance, range hints, labels and the text of
 * the toggle. Each method is a plain choice by injector kind or fertilizer form, the display units
 * and, for the toggle, its open state; nothing is computed or stored. The figures are written out
 * by hand in both unit systems, so a changed rate has to be edited in each text that quotes it.
 */
#include "data/services/irrigation/public/dose_rate_guidance.h"

namespace vd {

QString DoseRateGuidance::calibrationGuidance(InjectorKind kind, Units units) {
    // The metric figures are conversions of the imperial ones: 1.0 lb over 1000 sq ft is about 454
    // g over 92.9 m², or 4.9 g/m², and 2.0 cups is about 473 mL over the same area, or 5.1 mL/m².
    const bool metric = units == Units::metric;
    switch (kind) {
    case InjectorKind::differentialPressure:
        return metric ? QStringLiteral(
                            "EZ-FLO / Add-It defaults: ~4.9 g/m² water-soluble or ~5.1 mL/m² liquid per "
                            "refill. Override only if your tank or fertilizer concentration differs from "
                            "the standard 2.8–9.5 L kits.")
                      : QStringLiteral(
                            "EZ-FLO / Add-It defaults: 1.0 lb water-soluble or 2.0 cups liquid per 1000 sq "
                            "ft per refill. Override only if your tank or fertilizer concentration differs "
                            "from the standard 0.75–2.5 gallon kits.");
    case InjectorKind::venturi:
        return metric ? QStringLiteral(
                            "Mazzei and other venturi injectors meter by suction rate, which varies with "
                            "flow and concentrate. Mazzei MX-series installation sheets typically land "
                            "between ~2.4 and ~4.9 g/m² water-soluble per refill — read your model's data "
                            "sheet for the exact number.")
                      : QStringLiteral(
                            "Mazzei and other venturi injectors meter by suction rate, which varies with "
                            "flow and concentrate. Mazzei MX-series installation sheets typically land "
                            "between 0.5 and 1.0 lb water-soluble per 1000 sq ft per refill — read your "
                            "model's data sheet for the exact number.");
    case InjectorKind::proportional:
        return metric ? QStringLiteral(
                            "Dosatron / Chemilizer dose at a fixed ratio you set on the unit (typically "
                            "1:100 to 1:500). The dose per refill is determined by how much concentrate you "
                            "pour in. Common home-orchard settings work out to ~2.4–7.3 g/m² — see your "
                            "unit's dose-rate chart.")
                      : QStringLiteral(
                            "Dosatron / Chemilizer dose at a fixed ratio you set on the unit (typically "
                            "1:100 to 1:500). The dose per refill is determined by how much concentrate you "
                            "pour in. Common home-orchard settings work out to 0.5–1.5 lb per 1000 sq ft — "
                            "see your unit's dose-rate chart.");
    // Leaves the switch for the generic text below, which also serves a value outside the listed
    // kinds. Having no default label lets a compiler warn when a new kind is added without its own
    // text.
    case InjectorKind::other:
        break;
    }
    // The fallback doses quoted here repeat the planner's constants, 1.0 lb and 2.0 cups per 1000
    // sq ft, which it uses when a setup stores no dose. Both places have to change together.
    return metric ? QStringLiteral(
                        "Enter the dose your fertilizer label or injector manual recommends per m² per "
                        "refill. If you're not sure, leave blank — the advisor falls back to the EZ-FLO "
                        "default (~4.9 g/m² water-soluble / ~5.1 mL/m² liquid).")
                  : QStringLiteral(
                        "Enter the dose your fertilizer label or injector manual recommends per 1000 sq ft "
                        "per refill. If you're not sure, leave blank — the advisor falls back to the EZ-FLO "
                        "default (1.0 lb water-soluble / 2.0 cups liquid).");
}

// Hint for dry fertilizer. It gives numbers without a unit, because doseLabel names the unit, so
// both have to be asked with the same units. In metric the numbers are g/m² despite the pounds in
// the method's name.
QString DoseRateGuidance::doseHintLb(InjectorKind kind, Units units) {
    const bool metric = units == Units::metric;
    switch (kind) {
    case InjectorKind::venturi:
        return metric ? QStringLiteral("Mazzei range: ~2.4–4.9") : QStringLiteral("Mazzei range: 0.5–1.0");
    case InjectorKind::proportional:
        return metric ? QStringLiteral("Dosatron range: ~2.4–7.3")
                      : QStringLiteral("Dosatron range: 0.5–1.5");
    // Covers the differential-pressure and other kinds, which share the planner's default dose.
    default:
        return metric ? QStringLiteral("Default: ~4.9") : QStringLiteral("Default: 1.0");
    }
}

QString DoseRateGuidance::doseHintCups(InjectorKind kind, Units units) {
    const bool metric = units == Units::metric;
    switch (kind) {
    case InjectorKind::venturi:
        return metric ? QStringLiteral("Mazzei range: ~2.5–5.1") : QStringLiteral("Mazzei range: 1.0–2.0");
    case InjectorKind::proportional:
        return metric ? QStringLiteral("Dosatron range: ~2.5–7.6")
                      : QStringLiteral("Dosatron range: 1.0–3.0");
    default:
        return metric ? QStringLiteral("Default: ~5.1") : QStringLiteral("Default: 2.0");
    }
}

QString DoseRateGuidance::doseLabel(FertilizerForm form, Units units) {
    const bool metric = units == Units::metric;
    // Every form other than liquid gets the label by weight.
    if (form == FertilizerForm::liquid)
        return metric ? QStringLiteral("Dose (mL per m² per refill)")
                      : QStringLiteral("Dose (cups per 1000 sq ft per refill)");
    return metric ? QStringLiteral("Dose (g per m² per refill)")
                  : QStringLiteral("Dose (lb per 1000 sq ft per refill)");
}

QString DoseRateGuidance::toggleText(InjectorKind kind, bool open) {
    // An open section has the same text for all kinds; the kind matters only while it is closed.
    if (open)
        return QStringLiteral("Hide custom dose rate");
    return kind == InjectorKind::differentialPressure ? QStringLiteral("Customize dose rate (advanced)")
                                                      : QStringLiteral("Set dose rate from your manual");
}

} // namespace vd
