#include "features/settings/settings_labels.h"

#include "data/helpers/region_rules.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

namespace labels = settings_labels;

TEST(SettingsLabels, CurrencyShowsTheOverrideElseTheCountrysCurrency) {
    EXPECT_EQ(labels::currencyLabel(std::nullopt, QStringLiteral("GB")), QStringLiteral("GBP (auto)"));
    EXPECT_EQ(labels::currencyLabel(std::nullopt, QStringLiteral("CA")), QStringLiteral("CAD (auto)"));
    EXPECT_EQ(labels::currencyLabel(QStringLiteral("EUR"), QStringLiteral("GB")), QStringLiteral("EUR"));
    EXPECT_EQ(labels::currencyCodes().size(), 21);
}

TEST(SettingsLabels, CropNamesFollowTheStoredRegionElseTheCountryElseTheDevice) {
    setDeviceLocaleNameForTesting(QStringLiteral("C"));
    const struct {
        std::optional<QString> region, country;
        const char* label;
    } cases[] = {
        {QStringLiteral("GB"), QStringLiteral("US"), "United Kingdom"},
        {std::nullopt, QStringLiteral("QA"), "Auto (Arabia)"},
        {std::nullopt, QStringLiteral("sa"), "Auto (Arabia)"},
        {std::nullopt, std::nullopt, "Auto (United States)"},
        {QStringLiteral("ZZ"), std::nullopt, "ZZ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labels::nameRegionLabel(c.region, c.country), QString::fromUtf8(c.label)) << c.label;
    setDeviceLocaleNameForTesting(std::nullopt);
}

TEST(SettingsLabels, GrowingCalendarNamesTheOverrideOrTheStoredWindow) {
    using labels::growingCalendarLabel;
    EXPECT_EQ(growingCalendarLabel(QStringLiteral("heatBased"), SeasonModel::frostBased),
              QStringLiteral("Hot-season"));
    EXPECT_EQ(growingCalendarLabel(std::nullopt, SeasonModel::aseasonal),
              QStringLiteral("Automatic (Year-round)"));
    EXPECT_EQ(growingCalendarLabel(std::nullopt, std::nullopt), QStringLiteral("(not set)"));
    EXPECT_EQ(growingCalendarLabel(QStringLiteral("monsoon"), SeasonModel::frostBased),
              QStringLiteral("(not set)"));
    EXPECT_EQ(labels::seasonModelLabel(SeasonModel::tropicalWetDry), QStringLiteral("Year-round"));
}

TEST(SettingsLabels, HardinessZoneNamesItsScale) {
    EXPECT_EQ(labels::hardinessZoneLabel(QStringLiteral("7a"), 40.7, -74.0),
              QStringLiteral("7a · USDA scale"));
    EXPECT_EQ(labels::hardinessZoneLabel(QStringLiteral("5b"), 53.5, -113.5),
              QStringLiteral("5b · Canadian scale"));
    EXPECT_EQ(labels::hardinessZoneLabel(QString(), 40.7, -74.0), QStringLiteral("(not set)"));
    EXPECT_EQ(labels::hardinessZoneLabel(std::nullopt, 40.7, -74.0), QStringLiteral("(not set)"));
}

TEST(SettingsLabels, ReminderTimeReadsWhatItCanAndFallsBackToEight) {
    const struct {
        const char* stored;
        int hour, minute;
        const char* text;
    } cases[] = {
        {"08:00", 8, 0, "08:00"}, {"7:5", 7, 5, "07:05"}, {"abc", 8, 0, "08:00"},
        {"21:x", 21, 0, "21:00"}, {"", 8, 0, "08:00"},    {"6", 6, 0, "06:00"},
    };
    for (const auto& c : cases) {
        const auto [hour, minute] = labels::reminderTime(QString::fromLatin1(c.stored));
        EXPECT_EQ(hour, c.hour) << c.stored;
        EXPECT_EQ(minute, c.minute) << c.stored;
        EXPECT_EQ(labels::reminderTimeText(hour, minute), QString::fromLatin1(c.text)) << c.stored;
    }
}

TEST(SettingsLabels, WeekdaysAreTranslatedOnlyWhereTheCatalogueSaysSo) {
    const AppLocalizations& fr = lookupAppLocalizations(QStringLiteral("fr"));
    const AppLocalizations& ar = lookupAppLocalizations(QStringLiteral("ar"));
    EXPECT_EQ(labels::weekdayLabel(WeekStart::sunday, fr), QStringLiteral("Dimanche"));
    EXPECT_EQ(labels::weekdayLabel(WeekStart::friday, fr), QStringLiteral("Friday"));
    EXPECT_EQ(labels::weekdayLabel(WeekStart::monday, ar), QStringLiteral("Monday"));
}

TEST(SettingsLabels, CoordinatesShowFiveDecimalsOrNothing) {
    EXPECT_EQ(labels::coordinatesLabel(40.7128, -74.006), QStringLiteral("40.71280, -74.00600"));
    EXPECT_EQ(labels::coordinatesLabel(40.7128, std::nullopt), QString());
}

} // namespace
} // namespace vd
