#include "data/services/api_keys/provider_prefs.h"

#include "data/repositories/weather_provider_repository.h"
#include "support/fake_plugins.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class ProviderPrefsTest : public ::testing::Test {
protected:
    GardenDatabase& db() { return m_db.db(); }
    std::optional<QString> cache() { return WeatherProviderRepository(db()).active(); }
    QMap<QString, QString>& prefs() { return m_platform.preferences->strings; }

    test::TempDatabase m_db;
    test::FakePlatform m_platform;
};

TEST_F(ProviderPrefsTest, AChoiceOnlyInThePreferenceStoreIsShownAndCopiedAtTheNextStart) {
    prefs()[ProviderPrefs::kActiveWeather] = QStringLiteral("davis");
    EXPECT_EQ(ProviderPrefs::shownStation(db()), QStringLiteral("davis"));
    EXPECT_EQ(cache(), std::nullopt) << "the settings screen only reads";
    EXPECT_EQ(ProviderPrefs::activeStation(db()), QStringLiteral("davis"));
    EXPECT_EQ(cache(), QStringLiteral("davis"));
}

TEST_F(ProviderPrefsTest, TheCacheWinsWhenTheStoresDisagree) {
    WeatherProviderRepository(db()).setActive(QStringLiteral("netatmo"));
    prefs()[ProviderPrefs::kActiveWeather] = QStringLiteral("ambient");
    EXPECT_EQ(ProviderPrefs::shownStation(db()), QStringLiteral("netatmo"));
    EXPECT_EQ(ProviderPrefs::activeStation(db()), QStringLiteral("netatmo"));
}

TEST_F(ProviderPrefsTest, ChoosingWritesBothStoresAndClearingLeavesNothingToCopy) {
    ProviderPrefs::chooseStation(db(), QStringLiteral("weatherflow"));
    EXPECT_EQ(cache(), QStringLiteral("weatherflow"));
    EXPECT_EQ(prefs().value(ProviderPrefs::kActiveWeather), QStringLiteral("weatherflow"));
    ProviderPrefs::chooseStation(db(), std::nullopt);
    EXPECT_EQ(cache(), std::nullopt);
    EXPECT_FALSE(prefs().contains(ProviderPrefs::kActiveWeather));
    EXPECT_EQ(ProviderPrefs::activeStation(db()), std::nullopt);
    EXPECT_EQ(cache(), std::nullopt);
}

TEST_F(ProviderPrefsTest, SyncCarriesOnlyTheTwoKeysAndKeepsAMissingChoice) {
    prefs()[ProviderPrefs::kActiveWeather] = QStringLiteral("davis");
    // A peer without a station sends none: the receiver keeps its own.
    ProviderPrefs::applyActivePrefs({{ProviderPrefs::kActiveAi, QStringLiteral("groq")},
                                     {QStringLiteral("lan_sync.enabled"), QStringLiteral("true")}});
    EXPECT_EQ(prefs().value(ProviderPrefs::kActiveWeather), QStringLiteral("davis"));
    EXPECT_FALSE(prefs().contains(QStringLiteral("lan_sync.enabled")));
    const auto sent = ProviderPrefs::collectActivePrefs();
    EXPECT_EQ(sent, (std::map<QString, QString>{{ProviderPrefs::kActiveAi, QStringLiteral("groq")},
                                                {ProviderPrefs::kActiveWeather, QStringLiteral("davis")}}));
    ProviderPrefs::applyActivePrefs({});
    EXPECT_EQ(ProviderPrefs::collectActivePrefs(), sent);
}

} // namespace
} // namespace vd
