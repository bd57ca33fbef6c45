#include "data/services/plots/public/plot_area.h"

#include "data/plot_area.h"

#include <QLocale>
#include <cmath>

namespace vd {

std::optional<double> plotAreaSqft(const Zone& plot) {
    return PlotArea::of(plot);
}

QString plotNumberText(double value) {
    const double rounded = std::round(value * 10) / 10;
    return QString::number(rounded, 'f', rounded == std::floor(rounded) ? 0 : 1);
}

std::optional<double> parseSizeText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double c = t.toDouble(&ok);
    if (ok)
        return c;
    const double local = QLocale().toDouble(t, &ok);
    return ok ? std::optional<double>(local) : std::nullopt;
}

QString sqftText(double areaSqft) {
    return plotNumberText(areaSqft) + QStringLiteral(" sqft");
}

} // namespace vd
