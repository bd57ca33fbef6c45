#include "features/settings/settings_labels.h"

#include "data/helpers/region_rules.h"
#include "data/reference/currency_by_country.h"
#include "data/services/plant_names/public/regional_crop_names.h"
#include "l10n/app_localizations.h"

namespace vd::settings_labels {

const std::vector<NameRegion>& nameRegions() {
    static const std::vector<NameRegion> regions{{"US"}, {"GB"}, {"IN"}, {"AU"}, {"CA"}, {"AE"}};
    return regions;
}

QString notSet() {
    const auto& t = AppLocalizations::ofOrTemplate();
    return t.settingsNotSet();
}

QString regionName(const QString& code) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (code == u"US")
        return t.settingsUnitedStates();
    if (code == u"GB")
        return t.settingsUnitedKingdom();
    if (code == u"IN")
        return t.settingsIndia();
    if (code == u"AU")
        return t.settingsAustralia();
    if (code == u"CA")
        return t.settingsCanada();
    if (code == u"AE")
        return t.settingsArabia();
    return code;
}

QString automaticNameRegion(const std::optional<QString>& countryCode) {
    if (const auto region = normalizeNameRegion(countryCode))
        return *region;
    return deviceCountryCode().value_or(QStringLiteral("US"));
}

QString nameRegionLabel(const std::optional<QString>& region, const std::optional<QString>& countryCode) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (region)
        return regionName(*region);
    return t.settingsNameRegionAuto(regionName(automaticNameRegion(countryCode)));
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
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (model) {
    case SeasonModel::frostBased:
        return t.settingsFrostBased();
    case SeasonModel::heatBased:
        return t.settingsHotSeason();
    case SeasonModel::tropicalWetDry:
    case SeasonModel::aseasonal:
        break;
    }
    return t.settingsYearRound();
}

QString growingCalendarLabel(const std::optional<QString>& overrideName,
                             const std::optional<SeasonModel>& storedWindowModel) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (overrideName) {
        const auto model = enumFromName<SeasonModel>(*overrideName);
        return model ? seasonModelLabel(*model) : notSet();
    }
    if (!storedWindowModel)
        return notSet();
    return t.settingsAutomaticDetected(seasonModelLabel(*storedWindowModel));
}

QString weekdayLabel(WeekStart day, const AppLocalizations& texts) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (day) {
    case WeekStart::sunday:
        return texts.settingsWeekStartSunday();
    case WeekStart::monday:
        return texts.settingsWeekStartMonday();
    case WeekStart::friday:
        return t.settingsFriday();
    case WeekStart::saturday:
        break;
    }
    return t.settingsSaturday();
}

QString kindLabel(PropertyKind kind) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (kind) {
    case PropertyKind::homestead:
        return t.settingsHomestead();
    case PropertyKind::farm:
        return t.settingsFarm();
    case PropertyKind::garden:
        break;
    }
    return t.settingsGarden();
}

QString unitsLabel(Units units) {
    return units == Units::imperial ? QStringLiteral("°F / lb / in") : QStringLiteral("°C / kg / mm");
}

QString fertilizerStyleLabel(FertilizerStyle style) {
    const auto& t = AppLocalizations::ofOrTemplate();
    return style == FertilizerStyle::organic ? t.settingsOrganicFeatherMealBone()
                                             : t.settingsSyntheticUreaEtc();
}

QString hardinessZoneLabel(const std::optional<QString>& zone, std::optional<double> latitude,
                           std::optional<double> longitude) {
    if (!zone || zone->isEmpty())
        return notSet();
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
