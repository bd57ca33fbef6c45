#include "shared/location/coordinate_text.h"

#include <QRegularExpression>

namespace vd {

namespace {
// One value: a signed decimal, an optional degree sign and an optional hemisphere letter.
const QString kValue = QStringLiteral(R"(([+-]?\d{1,3}(?:\.\d+)?)\s*°?\s*([NSEWnsew])?)");

std::optional<double> signedValue(const QString& number, const QString& hemisphere, bool latitude) {
    bool ok = false;
    double value = number.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    if (!hemisphere.isEmpty()) {
        const QChar h = hemisphere.at(0).toUpper();
        const bool fits = latitude ? (h == QLatin1Char('N') || h == QLatin1Char('S'))
                                   : (h == QLatin1Char('E') || h == QLatin1Char('W'));
        if (!fits || value < 0)
            return std::nullopt;
        if (h == QLatin1Char('S') || h == QLatin1Char('W'))
            value = -value;
    }
    return value;
}
} // namespace

std::optional<GeoPoint> parseCoordinateText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*") + kValue +
                                            QStringLiteral("\\s*(?:[,;]\\s*|\\s+)") + kValue +
                                            QStringLiteral("\\s*$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto lat = signedValue(match.captured(1), match.captured(2), true);
    const auto lon = signedValue(match.captured(3), match.captured(4), false);
    if (!lat || !lon || *lat < -90 || *lat > 90 || *lon < -180 || *lon > 180)
        return std::nullopt;
    return GeoPoint{*lat, *lon};
}

QString formatCoordinates(double latitude, double longitude) {
    return QString::number(latitude, 'f', 5) + QStringLiteral(", ") + QString::number(longitude, 'f', 5);
}

} // namespace vd
