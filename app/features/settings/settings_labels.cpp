#include "features/settings/settings_labels.h"

#include "data/helpers/region_rules.h"
#include "data/reference/currency_by_country.h"
#include "data/services/plant_names/public/regional_crop_names.h"
#include "l10n/app_localizations.h"

namespace vd::settings_labels {

const std::vector<NameRegion>& nameRegions() {
    static const std::vector<NameRegion> regions{
        {"US", "United States"}, {"GB", "United Kingdom"}, {"IN", "India"},
        {"AU", "Australia"},     {"CA", "Canada"},         {"AE", "Arabia"},
    };
    return regions;
}

QString regionName(const QString& code) {
    for (const auto& r : nameRegions())
        if (code == QLatin1String(r.code))
            return QString::fromLatin1(r.label);
    return code;
}

QString automaticNameRegion(const std::optional<QString>& countryCode) {
    if (const auto region = normalizeNameRegion(countryCode))
        return *region;
    return deviceCountryCode().value_or(QStringLiteral("US"));
}

QString nameRegionLabel(const std::optional<QString>& region, const std::optional<QString>& countryCode) {
    if (region)
        return regionName(*region);
    return QStringLiteral("Auto (") + regionName(automaticNameRegion(countryCode)) + u')';
}

const QStringList& currencyCodes() {
    static const QStringList codes{
        QStringLiteral("USD"), QStringLiteral("CAD"), QStringLiteral("GBP"), QStringLiteral("EUR"),
        QStringLiteral("AUD"), QStringLiteral("NZD"), QStringLiteral("INR"), QStringLiteral("ZAR"),
        QStringLiteral("MXN"), QStringLiteral("BRL"), QStringLiteral("JPY"), QStringLiteral("CHF"),
        QStringLiteral("SEK"), QStringLiteral("NOK"), QStringLiteral("DKK"), QStringLiteral("AED"),
        QStringLiteral("SAR"), QStringLiteral("QAR"), QStringLiteral("OMR"), QStringLiteral("KWD"),
        QStringLiteral("BHD"),
    };
    return codes;
}

QString currencyLabel(const std::optional<QString>& overrideCode, const std::optional<QString>& countryCode) {
    if (overrideCode && !overrideCode->isEmpty())
        return *overrideCode;
    return effectiveCurrencyCode(countryCode, std::nullopt) + QStringLiteral(" (auto)");
}

QString seasonModelLabel(SeasonModel model) {
    switch (model) {
    case SeasonModel::frostBased:
        return QStringLiteral("Frost-based");
    case SeasonModel::heatBased:
        return QStringLiteral("Hot-season");
    case SeasonModel::tropicalWetDry:
    case SeasonModel::aseasonal:
        break;
    }
    return QStringLiteral("Year-round");
}

QString growingCalendarLabel(const std::optional<QString>& overrideName,
                             const std::optional<SeasonModel>& storedWindowModel) {
    if (overrideName) {
        const auto model = enumFromName<SeasonModel>(*overrideName);
        return model ? seasonModelLabel(*model) : kNotSet;
    }
    if (!storedWindowModel)
        return kNotSet;
    return QStringLiteral("Automatic (") + seasonModelLabel(*storedWindowModel) + u')';
}

QString weekdayLabel(WeekStart day, const AppLocalizations& texts) {
    switch (day) {
    case WeekStart::sunday:
        return texts.settingsWeekStartSunday();
    case WeekStart::monday:
        return texts.settingsWeekStartMonday();
    case WeekStart::friday:
        return QStringLiteral("Friday");
    case WeekStart::saturday:
        break;
    }
    return QStringLiteral("Saturday");
}

QString kindLabel(PropertyKind kind) {
    switch (kind) {
    case PropertyKind::homestead:
        return QStringLiteral("Homestead");
    case PropertyKind::farm:
        return QStringLiteral("Farm");
    case PropertyKind::garden:
        break;
    }
    return QStringLiteral("Garden");
}

QString unitsLabel(Units units) {
    return units == Units::imperial ? QStringLiteral("°F / lb / in") : QStringLiteral("°C / kg / mm");
}

QString fertilizerStyleLabel(FertilizerStyle style) {
    return style == FertilizerStyle::organic
               ? QStringLiteral("Organic — feather meal, bone meal, balanced organic blends")
               : QStringLiteral("Synthetic — 10-10-10, 5-10-5, urea, etc.");
}

QString hardinessZoneLabel(const std::optional<QString>& zone, std::optional<double> latitude,
                           std::optional<double> longitude) {
    if (!zone || zone->isEmpty())
        return kNotSet;
    return *zone + QStringLiteral(" · ") + hardinessScaleLabel(hardinessScaleFor(latitude, longitude)) +
           QStringLiteral(" scale");
}

QString coordinatesLabel(std::optional<double> latitude, std::optional<double> longitude) {
    if (!latitude || !longitude)
        return {};
    return QString::number(*latitude, 'f', 5) + QStringLiteral(", ") + QString::number(*longitude, 'f', 5);
}

std::pair<int, int> reminderTime(const QString& stored) {
    const QStringList parts = stored.split(u':');
    bool ok = false;
    int hour = parts.value(0).trimmed().toInt(&ok);
    if (!ok || hour < 0 || hour > 23)
        hour = 8;
    int minute = parts.size() > 1 ? parts.value(1).trimmed().toInt(&ok) : (ok = false, 0);
    if (!ok || minute < 0 || minute > 59)
        minute = 0;
    return {hour, minute};
}

QString reminderTimeText(int hour, int minute) {
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
}

} // namespace vd::settings_labels
