/*
 * Turns a breed's figures into display text in the wanted unit system. amountText picks the unit
 * from the measure, then sends imperial figures through rangeText unconverted and metric ones
 * through a conversion that multiplies before it rounds. weightText enters the same path with one
 * value as both ends, which yields a single figure.
 */
#include "data/services/animals/public/breed_fact_text.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/units.h"

#include <cmath>

namespace vd {

namespace {

// Drops the decimals of a whole number, so 12.0 reads "12" while 4.5 goes to DecimalText. The 1e15
// limit keeps the cast within the range of qint64.
QString breedNumberText(double v) {
    return v == std::floor(v) && std::fabs(v) < 1e15 ? QString::number(static_cast<qint64>(v))
                                                     : DecimalText::shortest(v);
}

// A metric figure: whole from 10 up, one decimal below.
QString metricFigure(double v) {
    return v >= 10 ? QString::number(std::lround(v)) : DecimalText::fixed(v, 1);
}

// "low–high unit", or one figure when both ends read the same.
QString figuresWithUnit(const QString& low, const QString& high, const char* unit) {
    // The rounded texts are compared, not the values: 20 to 20.1 inches become 50.8 and 51.054 cm,
    // which both round to 51 and read "51 cm".
    return (low == high ? low : low + QStringLiteral("–") + high) + QLatin1Char(' ') +
           QString::fromUtf8(unit);
}

QString metricText(double low, double high, double factor, const char* unit) {
    return figuresWithUnit(metricFigure(low * factor), metricFigure(high * factor), unit);
}

} // namespace

QString BreedFactText::weightText(double pounds, Units units) {
    return amountText(BreedFactMeasure::pounds, pounds, pounds, units);
}

QString BreedFactText::amountText(BreedFactMeasure measure, double low, double high, Units units) {
    namespace f = unit_factors;
    // Percent and microns read the same in both unit systems, so they return before units is
    // looked at.
    switch (measure) {
    case BreedFactMeasure::percent:
        return rangeText(low, high) + QStringLiteral("%");
    case BreedFactMeasure::microns:
        return rangeText(low, high) + QStringLiteral(" µm");
    default:
        break;
    }
    if (units == Units::imperial) {
        const char* unit = measure == BreedFactMeasure::usGallons ? "gal"
                           : measure == BreedFactMeasure::inches  ? "in"
                           : measure == BreedFactMeasure::ounces  ? "oz"
                                                                  : "lb";
        return rangeText(low, high) + QLatin1Char(' ') + QString::fromLatin1(unit);
    }
    switch (measure) {
    case BreedFactMeasure::usGallons:
        return metricText(low, high, f::gallonToLitre, "L");
    case BreedFactMeasure::inches:
        return metricText(low, high, 2.54, "cm");
    case BreedFactMeasure::ounces:
        // Sixteen ounces make a pound; going through pounds shares the choice between grams and
        // kilograms below.
        return amountText(BreedFactMeasure::poundsInGrams, low / 16, high / 16, units);
    // The larger end decides for both, so a range keeps one unit: 1.5 to 3 lb reads "0.7–1.4 kg"
    // although its low end is about 680 g.
    case BreedFactMeasure::poundsInGrams:
        // Grams round to a whole number; once they reach a kilogram, kilograms read better.
        if (std::lround(std::max(low, high) * f::lbToG) < 1000)
            return figuresWithUnit(QString::number(std::lround(low * f::lbToG)),
                                   QString::number(std::lround(high * f::lbToG)), "g");
        return metricText(low, high, f::lbToKg, "kg");
    default:
        return metricText(low, high, f::lbToKg, "kg");
    }
}

QString BreedFactText::rangeText(double low, double high) {
    if (low == high)
        return breedNumberText(low);
    return breedNumberText(low) + QStringLiteral("–") + breedNumberText(high);
}

QString BreedFactText::factLabel(const QString& key) {
    if (key.isEmpty())
        return key;
    return key.left(1).toUpper() + key.mid(1);
}

} // namespace vd
