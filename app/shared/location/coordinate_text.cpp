#include "shared/location/coordinate_text.h"

#include "l10n/app_localizations.h"

#include <QRegularExpression>

namespace vd {

namespace {
// One value: a signed decimal, an optional degree sign and an optional hemisphere letter.
const QString kValue = QStringLiteral(R"(([+-]?\d{1,3}(?:\.\d+)?)\s*°?\s*([NSEWnsew])?)");
// The same with a decimal comma; then only a semicolon or blanks may part the two values.
const QString kCommaValue = QStringLiteral(R"(([+-]?\d{1,3}(?:,\d+)?)\s*°?\s*([NSEWnsew])?)");

// Two or more numbers with nothing but signs, degrees, hemispheres and separators between them.
bool looksLikeNumbers(const QString& text) {
    static const QRegularExpression shape(QStringLiteral(R"(^[\s\d.,;°+\-−NSEWnsew]*$)"));
    static const QRegularExpression number(QStringLiteral(R"(\d+)"));
    if (!shape.match(text).hasMatch())
        return false;
    int numbers = 0;
    for (auto it = number.globalMatch(text); it.hasNext(); it.next())
        ++numbers;
    return numbers >= 2;
}

std::optional<double> signedValue(const QString& number, const QString& hemisphere, bool latitude) {
    bool ok = false;
    // QString::toDouble reads the C locale whatever the user's: "33,749" is written with a point here.
    double value = QString(number).replace(u',', u'.').toDouble(&ok);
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

CoordinateTextReading readCoordinateText(const QString& text) {
    static const QRegularExpression pointed(QStringLiteral("^\\s*") + kValue +
                                            QStringLiteral("\\s*(?:[,;]\\s*|\\s+)") + kValue +
                                            QStringLiteral("\\s*$"));
    static const QRegularExpression commas(QStringLiteral("^\\s*") + kCommaValue +
                                           QStringLiteral("\\s*(?:;\\s*|\\s+)") + kCommaValue +
                                           QStringLiteral("\\s*$"));
    auto match = pointed.match(text);
    if (!match.hasMatch())
        match = commas.match(text);
    const CoordinateTextReading notCoordinates{
        std::nullopt,
        {},
        looksLikeNumbers(text) ? AppLocalizations::ofOrTemplate().coordinatesFormatHint() : QString()};
    if (!match.hasMatch())
        return notCoordinates;
    const auto lat = signedValue(match.captured(1), match.captured(2), true);
    const auto lon = signedValue(match.captured(3), match.captured(4), false);
    if (!lat || !lon)
        return notCoordinates;
    if (*lat < -90 || *lat > 90)
        return {std::nullopt, AppLocalizations::ofOrTemplate().coordinatesLatitudeRange(), {}};
    if (*lon < -180 || *lon > 180)
        return {std::nullopt, AppLocalizations::ofOrTemplate().coordinatesLongitudeRange(), {}};
    return {GeoPoint{*lat, *lon}, {}, {}};
}

std::optional<GeoPoint> parseCoordinateText(const QString& text) {
    return readCoordinateText(text).point;
}

QString formatCoordinates(double latitude, double longitude) {
    return QString::number(latitude, 'f', 5) + QStringLiteral(", ") + QString::number(longitude, 'f', 5);
}

} // namespace vd
