#include "features/settings/keys/key_summaries.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

KeyPresence with(std::initializer_list<ApiProvider> stored) {
    KeyPresence p;
    for (const ApiProvider provider : enumValues<ApiProvider>())
        p[provider] = false;
    for (const ApiProvider provider : stored)
        p[provider] = true;
    return p;
}

TEST(KeySummaries, WeatherReportsStoredKeysInOrderWhicheverStationIsActive) {
    using A = ApiProvider;
    EXPECT_EQ(weatherKeysSummary(with({})), QStringLiteral("Not configured"));
    EXPECT_EQ(weatherKeysSummary(with({A::ambientWeatherApi, A::ambientWeatherApp, A::netatmoAccessToken})),
              QStringLiteral("Ambient Weather — active"));
    // Half a pair is not a configured station.
    EXPECT_EQ(weatherKeysSummary(with({A::ambientWeatherApi, A::davisApiKey})),
              QStringLiteral("Not configured"));
    EXPECT_EQ(weatherKeysSummary(with({A::davisApiKey, A::davisApiSecret})),
              QStringLiteral("Davis WeatherLink — active"));
    EXPECT_EQ(weatherKeysSummary(with({A::netatmoAccessToken})), QStringLiteral("Netatmo — active"));
}

TEST(KeySummaries, AssistantAndIdentification) {
    using A = ApiProvider;
    EXPECT_EQ(aiKeysSummary(with({A::groq, A::openai})), QStringLiteral("Groq + OpenAI — Groq preferred"));
    EXPECT_EQ(aiKeysSummary(with({A::openai})), QStringLiteral("OpenAI — active"));
    EXPECT_EQ(plantIdKeysSummary(with({A::inaturalistUsername})), QStringLiteral("iNaturalist username set"));
    EXPECT_EQ(plantIdKeysSummary(with({A::plantnet, A::inaturalistUsername})),
              QStringLiteral("Pl@ntNet + iNat username set"));
}

TEST(KeySummaries, PlantInfoCountsFloraOnlyInTheUnitedStates) {
    using A = ApiProvider;
    EXPECT_EQ(plantInfoKeysSummary(with({A::trefle, A::floraapi}), true), QStringLiteral("2 of 3 set"));
    EXPECT_EQ(plantInfoKeysSummary(with({A::trefle, A::floraapi}), false), QStringLiteral("1 of 2 set"));
    EXPECT_EQ(plantInfoKeysSummary(with({A::floraapi}), false), QStringLiteral("Not configured"));
}

TEST(KeySummaries, UnitedStatesBoxesIncludeTheirBounds) {
    const struct {
        std::optional<double> lat, lon;
        bool us;
    } cases[] = {
        {40.7, -74.0, true},  {24.5, -125, true},  {49.6, -100, false},          {61.2, -149.9, true},
        {21.3, -157.8, true}, {51.5, -0.1, false}, {std::nullopt, -74.0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inUnitedStates(c.lat, c.lon), c.us) << c.lat.value_or(0) << "," << c.lon.value_or(0);
}

} // namespace
} // namespace vd
