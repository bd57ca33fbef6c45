#include "data/services/plots/public/plot_fertilizer_texts.h"

#include "data/tables/zones_table.h"

namespace vd {

namespace {
constexpr double kGramsPerLb = 453.59237;

bool metric(UnitSystem units) {
    return units == Units::metric;
}

// One decimal from 1 up, two below: small beds need the finer figure.
QString amount(double v) {
    return QString::number(v, 'f', v >= 1 ? 1 : 2);
}
} // namespace

std::optional<double> PlotFertilizerTexts::appliedArea(const Zone& plot) {
    if (plot.areaSqftOverride)
        return plot.areaSqftOverride;
    if (plot.widthFt && plot.lengthFt)
        return *plot.widthFt * *plot.lengthFt;
    return std::nullopt;
}

QString PlotFertilizerTexts::guidanceIntro(bool inUs) {
    return inUs ? QStringLiteral(
                      "No soil test tagged to this plot. Guidance below is general Cooperative Extension "
                      "recommendations for unamended vegetable beds \u2014 solid starting points, not "
                      "precise.")
                : QStringLiteral(
                      "No soil test tagged to this plot. Guidance below is general agronomic "
                      "recommendations for unamended vegetable beds \u2014 solid starting points, not "
                      "precise.");
}

QString PlotFertilizerTexts::baseline(std::optional<double> areaSqft, UnitSystem units,
                                      FertilizerStyle style) {
    // Both deliver 0.1 lb N per 100 sq ft.
    const bool organic = style == FertilizerStyle::organic;
    const QString product =
        organic ? QStringLiteral("4-4-4 (all-purpose organic)") : QStringLiteral("10-10-10");
    const double lbPer100Sqft = organic ? 2.5 : 1.0;
    const double cupsPerLb = organic ? 2.0 : 1.5;
    if (!areaSqft) {
        return metric(units)
                   ? QStringLiteral("Pre-plant baseline: ~") +
                         QString::number(lbPer100Sqft * kGramsPerLb / 1000.0 / 0.9290304, 'f', 1) +
                         QStringLiteral(" kg of ") + product +
                         QStringLiteral(" per 10 m\u00b2, worked into the top 10\u201315 cm before planting "
                                        "(set this plot's dimensions above for an exact figure).")
                   : QStringLiteral("Pre-plant baseline: ~") + QString::number(lbPer100Sqft) +
                         QStringLiteral(" lb of ") + product +
                         QStringLiteral(
                             " per 100 sqft, worked into the top 4-6 inches before planting (set this "
                             "plot's dimensions above for an exact cup figure).");
    }
    const double lb = *areaSqft / 100.0 * lbPer100Sqft;
    const double cups = cupsPerLb * lb;
    if (metric(units))
        return QStringLiteral("Pre-plant baseline: ~") + formatWeightLb(lb, units) + QStringLiteral(" of ") +
               product + QStringLiteral(" worked into the top 10\u201315 cm before planting.");
    return QStringLiteral("Pre-plant baseline: ~") + amount(cups) + QStringLiteral(" cups (") + amount(lb) +
           QStringLiteral(" lb) of ") + product +
           QStringLiteral(" worked into the top 4-6 inches before planting.");
}

QString PlotFertilizerTexts::feedingNote(PlantUse use, FertilizerStyle style) {
    switch (use) {
    case PlantUse::vegetable:
        // The same nitrogen: 1 oz of 21-0-0 or about 2 oz of 12-0-0.
        if (style == FertilizerStyle::organic)
            return QStringLiteral(
                "Heavy feeder \u2014 side-dress with N (about 2 oz of blood meal 12-0-0 per "
                "10 ft of row) when the plant is mid-growth.");
        return QStringLiteral(
            "Heavy feeder \u2014 side-dress with N (1 oz of 21-0-0 per 10 ft of row) when the "
            "plant is mid-growth.");
    case PlantUse::fruit:
        return QStringLiteral("Top-dress with balanced fertilizer in early spring; avoid high-N late in the "
                              "season (delays ripening + winter hardening).");
    case PlantUse::nut:
        return QStringLiteral(
            "Light feeder once established \u2014 side-dress with balanced fertilizer in early "
            "spring; avoid high-N after mid-summer.");
    case PlantUse::herb:
        return QStringLiteral(
            "Light feeder \u2014 too much N dilutes essential oils. The pre-plant baseline is "
            "usually enough for the season.");
    case PlantUse::ornamental:
        return QStringLiteral(
            "Moderate feeder. Bloom-booster (low-N, high-P) at first bud helps annual flowers.");
    case PlantUse::grain:
        return QStringLiteral("Moderate feeder \u2014 N at establishment, P/K for grain fill.");
    case PlantUse::fiber:
        return QStringLiteral("Moderate feeder \u2014 balanced pre-plant application is usually sufficient; "
                              "excess N reduces fiber quality.");
    case PlantUse::cover:
        return QStringLiteral(
            "Light feeder \u2014 cover crops fix their own N or scavenge residual nutrients. "
            "Terminate before seed set.");
    case PlantUse::grass:
        return QStringLiteral(
            "Light feeder once established \u2014 most ornamental and native grasses thrive in "
            "lean soil. Skip heavy N (it causes flopping).");
    case PlantUse::mushroom:
        return QStringLiteral("Mushrooms feed on their substrate or log, not the soil \u2014 no fertilizer "
                              "applies. Keep them shaded and damp instead.");
    default:
        return QStringLiteral(
            "Moderate feeder. Pre-plant baseline + a mid-season side-dress should cover it.");
    }
}

QString PlotFertilizerTexts::soilTestPointer(bool inUs, const std::optional<QString>& state) {
    QString text =
        QStringLiteral("For exact amounts (and a real lime recommendation), pick up a soil-test kit "
                       "from your ");
    if (!inUs)
        return text + QStringLiteral("local agricultural authority or independent soil-testing lab.");
    text += QStringLiteral("local Cooperative Extension office.");
    if (state && state->toUpper() == QStringLiteral("NC"))
        text +=
            QStringLiteral(" NC residents can submit through NCDA&CS Agronomic Division \u2014 free in the "
                           "off-season.");
    return text;
}

QString PlotFertilizerTexts::limeLine(const BedConversion& amount, UnitSystem units) {
    if (metric(units))
        return QStringLiteral("Lime: ~") + formatWeightLb(amount.lb, units);
    return QStringLiteral("Lime: ~%1 cups (%2 lb)")
        .arg(QString::number(amount.cups, 'f', 1), QString::number(amount.lb, 'f', 1));
}

QString PlotFertilizerTexts::fertilizerLine(const QString& grade, const BedConversion& amount,
                                            UnitSystem units) {
    const QString head = QStringLiteral("Fertilizer (") + grade + QStringLiteral("): ~");
    if (metric(units))
        return head + formatWeightLb(amount.lb, units);
    return head + QStringLiteral("%1 cups (%2 lb)")
                      .arg(QString::number(amount.cups, 'f', 1), QString::number(amount.lb, 'f', 1));
}

QString PlotFertilizerTexts::applied(const std::optional<FertSeasonSummary>& summary, int year,
                                     UnitSystem units) {
    const QString y = QString::number(year);
    if (!summary || summary->applicationCount <= 0) {
        if (summary && summary->fertigationLbN > 0)
            return metric(units) ? QStringLiteral("\u2248%1 g N via fertigation in %2")
                                       .arg(QString::number(summary->totalLbN * kGramsPerLb, 'f', 0), y)
                                 : QStringLiteral("\u2248%1 lb N via fertigation in %2")
                                       .arg(QString::number(summary->totalLbN, 'f', 2), y);
        return QStringLiteral("No fertilizer logged yet in %1.").arg(y);
    }
    if (summary->totalLbN <= 0)
        return summary->applicationCount == 1
                   ? QStringLiteral("Fed 1 time in %1").arg(y)
                   : QStringLiteral("Fed %1 times in %2").arg(summary->applicationCount).arg(y);
    const QString sign =
        summary->fertigationLbN > 0 || summary->hasUnknownN ? QStringLiteral("\u2248") : QString();
    QString rate;
    if (summary->areaSqft && *summary->areaSqft > 0) {
        const double perThousand = summary->totalLbN / *summary->areaSqft * 1000.0;
        rate = metric(units) ? QStringLiteral(" \u00b7 ") + sign + nRateValuePer1000SqFt(units, perThousand) +
                                   QStringLiteral(" g N/m\u00b2")
                             : QStringLiteral(" \u00b7 ") + sign + QString::number(perThousand, 'f', 1) +
                                   QStringLiteral(" lb N/1,000 sq ft");
    }
    if (metric(units))
        return sign + QString::number(summary->totalLbN * kGramsPerLb, 'f', 0) +
               QStringLiteral(" g N applied") + rate;
    return sign + QString::number(summary->totalLbN, 'f', 2) + QStringLiteral(" lb N applied") + rate;
}

} // namespace vd
