#include "shared/api_keys/api_provider_info.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(ApiProviderInfo, CatalogueEntriesAndLabels) {
    EXPECT_FALSE(apiProviderInfo(ApiProvider::ambientWeatherApp));
    EXPECT_FALSE(apiProviderInfo(ApiProvider::davisApiSecret));
    int entries = 0;
    for (const auto provider : enumValues<ApiProvider>())
        entries += apiProviderInfo(provider) ? 1 : 0;
    EXPECT_EQ(entries, 11);
    const auto openai = apiProviderInfo(ApiProvider::openai);
    EXPECT_EQ(openai->buttonLabel, QStringLiteral("Get a key · platform.openai.com"));
    EXPECT_EQ(openai->steps.front(), QStringLiteral("Sign up at platform.openai.com"));
    const auto inat = apiProviderInfo(ApiProvider::inaturalistUsername);
    EXPECT_EQ(inat->signupHost, QStringLiteral("inaturalist.org"));
    EXPECT_EQ(inat->buttonLabel, QStringLiteral("inaturalist.org"));
    EXPECT_EQ(inat->steps.at(1), QStringLiteral("(No account? Sign up free at inaturalist.org)"));
    const auto davis = apiProviderInfo(ApiProvider::davisApiKey);
    EXPECT_EQ(davis->buttonLabel, QStringLiteral("Get a key · weatherlink.com"));
    EXPECT_EQ(davis->purpose,
              QStringLiteral("Use your Davis station's readings instead of the area forecast"));
    EXPECT_EQ(davis->pricing, QStringLiteral("Free with your WeatherLink account"));
}

// Every language has its own texts; the service names, hosts and addresses stay as they are.
TEST(ApiProviderInfo, EveryLanguageReadsTheEnglishTextsAndKeepsTheNames) {
    const auto english =
        *apiProviderInfo(ApiProvider::weatherflowToken, &lookupAppLocalizations(QStringLiteral("en")));
    for (const QString& language : AppLocalizations::supportedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const auto info = *apiProviderInfo(ApiProvider::weatherflowToken, &lookupAppLocalizations(language));
        EXPECT_EQ(info.purpose, english.purpose);
        EXPECT_EQ(info.pricing, english.pricing);
        EXPECT_EQ(info.buttonLabel, english.buttonLabel);
        EXPECT_TRUE(info.purpose.contains(QStringLiteral("Tempest")));
        EXPECT_TRUE(info.steps.front().contains(QStringLiteral("tempestwx.com")));
        EXPECT_EQ(info.displayName, english.displayName);
        EXPECT_EQ(info.signupUrl, english.signupUrl);
    }
}

} // namespace
} // namespace vd
