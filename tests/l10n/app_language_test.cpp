#include "l10n/app_language.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/localization_scope.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(AppLanguageTest, ChoosesTheTable) {
    struct Case {
        std::optional<QString> forced;
        QStringList preferred;
        const char* expected;
    };
    const std::vector<Case> cases{
        {std::nullopt, {"de-DE", "en-US"}, "en"}, // first supported preferred language
        {std::nullopt, {"de-DE", "fr-FR", "en"}, "fr"},
        {std::nullopt, {"ar-EG", "en"}, "ar"},
        {std::nullopt, {"zh-Hant-TW", "es-MX"}, "es"},
        {std::nullopt, {"de-DE"}, "en"}, // nothing supported: English, the template
        {std::nullopt, {}, "en"},
        {QString("fr"), {"en-US"}, "fr"}, // a forced code beats the device
        {QString("es_MX"), {"ar"}, "es"},
        {QString("de"), {"fr"}, "en"},  // a forced unknown code: English as well
        {QString(""), {"es-ES"}, "es"}, // an empty stored code forces nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppLanguage::resolve(c.forced, c.preferred), QLatin1String(c.expected))
            << c.forced.value_or("-").toStdString() << " / " << c.preferred.join(',').toStdString();
}

TEST(AppLanguageTest, DelegateSupportsTheFourLanguages) {
    const AppLocalizationsDelegate delegate;
    for (const char* supported : {"ar_SA", "en_GB", "es", "fr_CA"})
        EXPECT_TRUE(delegate.isSupported(QLocale(supported))) << supported;
    EXPECT_FALSE(delegate.isSupported(QLocale("de_DE")));
    EXPECT_EQ(delegate.load(QLocale("es_AR")).localeName(), "es");
    EXPECT_FALSE(delegate.shouldReload());
}

TEST(LocalizationScopeTest, ArabicLaysTheInterfaceOutRightToLeft) {
    EXPECT_EQ(LocalizationScope::install("ar").localeName(), "ar");
    EXPECT_EQ(AppLocalizations::of()->localeName(), "ar");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);

    LocalizationScope::install("fr");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(AppLocalizations::of()->settingsTitle(), QStringLiteral("Paramètres"));

    LocalizationScope::clear();
    EXPECT_EQ(AppLocalizations::of(), nullptr);
    EXPECT_THROW(LocalizationScope::install("de"), std::invalid_argument);
}

} // namespace
} // namespace vd
