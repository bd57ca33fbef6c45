#include "data/helpers/region_rules.h"

#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <array>
#include <string_view>

namespace vd {

namespace {

struct CoordinateBox {
    double minLat, maxLat, minLon, maxLon;
    HardinessScale scale;
    bool contains(double lat, double lon) const {
        return lat >= minLat && lat <= maxLat && lon >= minLon && lon <= maxLon;
    }
};

// In match order: the first box that holds the point decides.
constexpr std::array<CoordinateBox, 6> kHardinessBoxes{{
    {24.5, 49.5, -125, -66.5, HardinessScale::usda}, // contiguous United States
    {51, 72, -180, -130, HardinessScale::usda},      // Alaska
    {18.5, 23, -161, -154.5, HardinessScale::usda},  // Hawaii
    {41.5, 83.5, -141, -52, HardinessScale::canadian},
    {-44, -10, 112, 154, HardinessScale::australian},
    {34, 72, -25, 60, HardinessScale::heinze}, // Europe
}};

constexpr CoordinateBox kHijriBox{16, 30.5, 34, 60, HardinessScale::none};

constexpr std::array<std::string_view, 14> kSaturdayStart{"AE", "BH", "DZ", "EG", "IQ", "JO", "KW",
                                                          "LY", "OM", "QA", "SA", "SD", "SY", "YE"};
constexpr std::array<std::string_view, 15> kSundayStart{"US", "CA", "AU", "NZ", "ZA", "IL", "JP", "KR",
                                                        "PH", "IN", "BR", "MX", "CO", "HK", "TW"};
constexpr std::array<std::string_view, 3> kImperialCountries{"US", "LR", "MM"};
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kRetiredRegions{
    {{"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"}, {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"}}};

template <std::size_t N> bool listed(const std::array<std::string_view, N>& list, const QString& code) {
    const QByteArray upper = code.trimmed().toUpper().toLatin1();
    for (const auto& entry : list)
        if (std::string_view(upper.constData(), static_cast<std::size_t>(upper.size())) == entry)
            return true;
    return false;
}

QStringList numberedZones(int first, int last, bool halves) {
    QStringList out;
    for (int n = first; n <= last; ++n) {
        if (halves)
            out << QString::number(n) + u'a' << QString::number(n) + u'b';
        else
            out << QString::number(n);
    }
    return out;
}

bool inUsdaBox(double lat, double lon) {
    for (const auto& box : kHardinessBoxes)
        if (box.scale == HardinessScale::usda && box.contains(lat, lon))
            return true;
    return false;
}

QMutex& deviceLocaleMutex() {
    static QMutex m;
    return m;
}
std::optional<QString>& deviceLocaleOverride() {
    static std::optional<QString> name;
    return name;
}

bool isRegionSubtag(const QString& part) {
    if (part.size() == 2)
        return part[0].isLetter() && part[1].isLetter();
    if (part.size() == 3) // UN M.49 area codes ("419")
        return part[0].isDigit() && part[1].isDigit() && part[2].isDigit();
    return false;
}

} // namespace

QString hardinessScaleLabel(HardinessScale scale) {
    switch (scale) {
    case HardinessScale::usda:
        return QStringLiteral("USDA");
    case HardinessScale::heinze:
        return QStringLiteral("European");
    case HardinessScale::canadian:
        return QStringLiteral("Canadian");
    case HardinessScale::australian:
        return QStringLiteral("Australian");
    case HardinessScale::none:
        break;
    }
    return {};
}

const QStringList& hardinessZoneOptions(HardinessScale scale) {
    static const QStringList usda = numberedZones(1, 13, true);
    static const QStringList heinze = numberedZones(1, 11, false);
    static const QStringList canadian = numberedZones(0, 9, true);
    static const QStringList australian = numberedZones(1, 7, false);
    static const QStringList none;
    switch (scale) {
    case HardinessScale::usda:
        return usda;
    case HardinessScale::heinze:
        return heinze;
    case HardinessScale::canadian:
        return canadian;
    case HardinessScale::australian:
        return australian;
    case HardinessScale::none:
        break;
    }
    return none;
}

HardinessScale hardinessScaleFor(std::optional<double> latitude, std::optional<double> longitude) {
    if (!latitude || !longitude)
        return HardinessScale::none;
    for (const auto& box : kHardinessBoxes)
        if (box.contains(*latitude, *longitude))
            return box.scale;
    return HardinessScale::none;
}

WeatherRegion weatherRegionFor(double latitude, double longitude) {
    // The hardiness boxes are the weather services' regions too; Australia has none of its own.
    switch (hardinessScaleFor(latitude, longitude)) {
    case HardinessScale::usda:
        return WeatherRegion::unitedStates;
    case HardinessScale::canadian:
        return WeatherRegion::canada;
    case HardinessScale::heinze:
        return WeatherRegion::europe;
    case HardinessScale::australian:
    case HardinessScale::none:
        break;
    }
    return WeatherRegion::elsewhere;
}

bool showsHardinessZone(std::optional<double> latitude, std::optional<double> longitude) {
    return hardinessScaleFor(latitude, longitude) != HardinessScale::none;
}

std::optional<QString> usdaZoneForEngine(const std::optional<QString>& zone, std::optional<double> latitude,
                                         std::optional<double> longitude) {
    if (!latitude || !longitude || !inUsdaBox(*latitude, *longitude))
        return std::nullopt;
    return zone;
}

bool offersHijriDates(const std::optional<QString>& countryCode, std::optional<double> latitude,
                      std::optional<double> longitude) {
    if (isGulfCountry(countryCode))
        return true;
    return latitude && longitude && kHijriBox.contains(*latitude, *longitude);
}

std::optional<QString> regionCodeOfLocaleName(const QString& localeName) {
    QString name = localeName;
    // Drop the encoding and modifier ("en_US.UTF-8@euro").
    for (const QChar stop : {u'.', u'@'})
        if (const auto at = name.indexOf(stop); at >= 0)
            name.truncate(at);
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("[-_]")), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (!isRegionSubtag(parts[i]))
            continue;
        const QString region = parts[i].toUpper();
        for (const auto& [retired, successor] : kRetiredRegions)
            if (region == QLatin1String(retired.data(), static_cast<qsizetype>(retired.size())))
                return QString::fromLatin1(successor.data(), static_cast<qsizetype>(successor.size()));
        return region;
    }
    return std::nullopt;
}

void setDeviceLocaleNameForTesting(const std::optional<QString>& localeName) {
    QMutexLocker lock(&deviceLocaleMutex());
    deviceLocaleOverride() = localeName;
}

QString deviceLocaleName() {
    {
        QMutexLocker lock(&deviceLocaleMutex());
        if (deviceLocaleOverride())
            return *deviceLocaleOverride();
    }
#ifdef Q_OS_UNIX
    // Only what the user set: QLocale::system() adds a likely country to a bare language
    // ("fr" becomes fr_FR, "ar" ar_EG), which would choose week start and units for them.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const QString value = qEnvironmentVariable(variable); !value.isEmpty())
            return value;
    return QStringLiteral("C");
#else
    // Elsewhere the system's locale is the user's own choice of language and region.
    return QLocale::system().name();
#endif
}

std::optional<QString> deviceCountryCode() {
    return regionCodeOfLocaleName(deviceLocaleName());
}

WeekStart weekStartForCountry(const std::optional<QString>& countryCode) {
    const std::optional<QString> code = countryCode ? countryCode : deviceCountryCode();
    if (!code)
        return WeekStart::monday;
    if (listed(kSaturdayStart, *code))
        return WeekStart::saturday;
    if (listed(kSundayStart, *code))
        return WeekStart::sunday;
    return WeekStart::monday;
}

Units unitsForCountry(const std::optional<QString>& countryCode) {
    return countryCode && listed(kImperialCountries, *countryCode) ? Units::imperial : Units::metric;
}

Units unitsForCountry() {
    return unitsForCountry(deviceCountryCode());
}

} // namespace vd
