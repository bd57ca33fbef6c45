/*
 * Checks how an address or a position becomes a place with a name, country, hardiness zone and
 * lowest temperature. The geocoder, ZIP service and climate archive are fakes that also count
 * requests, so the tests pin down which service is asked as well as the answer. An address goes
 * through the search, with a reverse look-up to fill in a missing postcode; a position starts with
 * the reverse look-up. For US places a usable ZIP gives the zone, and the climate data can stand
 * in for it.
 */
#include "data/services/onboarding/place_lookup.h"

#include "support/fake_place_services.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using Hit = test::FakePlaceServices::Hit;

class PlaceLookupTest : public ::testing::Test {
protected:
    test::FakePlaceServices services;
    OnboardingPlaceLookup lookup;
};

TEST_F(PlaceLookupTest, AUsAddressTakesItsZoneFromTheZipService) {
    services.search({39.74, -104.99, QStringLiteral("Denver, CO 80202, USA"), QStringLiteral("80202"), QStringLiteral("us")});
    services.zip(QStringLiteral("80202"), QStringLiteral("6a"));
    // The zone comes from the ZIP service, yet the lowest temperature still needs the climate data
    // at the same coordinates.
    services.climate.add(39.74, -104.99, synthetic::kNorthernFrost);
    const auto place = lookup.fromAddress(QStringLiteral("Denver"));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->addressText, QStringLiteral("Denver, CO 80202, USA"));
    // The geocoder's "us" is stored in upper case.
    EXPECT_EQ(place->countryCode, QStringLiteral("US"));
    EXPECT_EQ(place->hardinessZone, QStringLiteral("6a"));
    EXPECT_TRUE(place->extremeMinTempC.has_value());
    // The hit already had its postcode, so no second request to the geocoder was needed.
    EXPECT_EQ(services.reverses(), 0);
}

TEST_F(PlaceLookupTest, AUsHitWithoutPostcodeCostsOneReverseLookUp) {
    services.search({39.74, -104.99, QStringLiteral("Denver, USA"), std::nullopt, QStringLiteral("us")});
    // Only the postcode is taken from this reply: 80202-1234 is cut to 80202 for the ZIP service,
    // while the address text stays that of the search hit.
    services.reverse({39.74, -104.99, QStringLiteral("Near Denver"), QStringLiteral("80202-1234"), QStringLiteral("us")});
    services.zip(QStringLiteral("80202"), QStringLiteral("6b"));
    const auto place = lookup.fromAddress(QStringLiteral("Denver"));
    ASSERT_TRUE(place);
    EXPECT_EQ(services.reverses(), 1);
    EXPECT_EQ(place->hardinessZone, QStringLiteral("6b"));
    EXPECT_EQ(place->addressText, QStringLiteral("Denver, USA"));
}

TEST_F(PlaceLookupTest, OnlyAFiveDigitZipOfAUsPlaceGoesToTheZipService) {
    struct Case {
        const char* name;
        Hit hit;
        int zipRequests;
    };
    // Neither the digits nor the position is enough to call a code a ZIP: Berlin and Tijuana have
    // five digits, and Ottawa lies within the US box. The country must be US and the code must
    // start with a full ZIP, so 6900A is refused and 69001-4321 counts as 69001.
    const Case cases[] = {
        {"Berlin's five digits", {52.52, 13.40, QStringLiteral("Berlin"), QStringLiteral("10115"), QStringLiteral("de")}, 0},
        {"a Canadian place inside the US box",
         {45.42, -75.69, QStringLiteral("Ottawa"), QStringLiteral("K1P 1J1"), QStringLiteral("ca")}, 0},
        {"a Mexican five-digit code in the box",
         {32.52, -117.03, QStringLiteral("Tijuana"), QStringLiteral("22000"), QStringLiteral("mx")}, 0},
        {"a US code with letters", {40.0, -100.0, QStringLiteral("Nebraska"), QStringLiteral("6900A"), QStringLiteral("us")}, 0},
        {"ZIP+4", {40.0, -100.0, QStringLiteral("Nebraska"), QStringLiteral("69001-4321"), QStringLiteral("us")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests add up over the loop, so each case starts counting from zero.
        services.places.clearRequests();
        services.search(c.hit);
        ASSERT_TRUE(lookup.fromAddress(QStringLiteral("x")));
        EXPECT_EQ(services.zipRequests(), c.zipRequests);
    }
}

TEST_F(PlaceLookupTest, NothingFoundAndFailures) {
    services.searchFindsNothing();
    EXPECT_FALSE(lookup.fromAddress(QStringLiteral("Atlantis")));
    // Finding nothing is an ordinary empty result, but a server error is thrown, so the caller can
    // tell a wrong address from a service that is down.
    services.places.on(QStringLiteral("/search"), {.status = 503});
    EXPECT_THROW(lookup.fromAddress(QStringLiteral("Denver")), HttpError);
}

TEST_F(PlaceLookupTest, APositionOfflineIsNamedByItsCoordinates) {
    services.geocoderOffline();
    // A position is already a usable place, so a dead geocoder doesn't make this fail as it does
    // for an address. The name is the coordinates with five decimals, and country and zone stay
    // empty.
    const FoundPlace place = lookup.fromPosition(48.85, 2.35);
    EXPECT_EQ(place.addressText, QStringLiteral("48.85000, 2.35000"));
    EXPECT_EQ(place.countryCode, std::nullopt);
    EXPECT_EQ(place.hardinessZone, std::nullopt);
}

TEST_F(PlaceLookupTest, APositionTakesTheGeocodersNameAndTheArchiveZone) {
    // The reply has no postcode, so there is nothing to ask the ZIP service; the zone then comes
    // from the climate data.
    services.reverse({40.0, -100.0, QStringLiteral("Near McCook, NE"), std::nullopt, QStringLiteral("us")});
    services.climate.add(40.0, -100.0, synthetic::kNorthernFrost);
    const FoundPlace place = lookup.fromPosition(40.0, -100.0);
    EXPECT_EQ(place.addressText, QStringLiteral("Near McCook, NE"));
    EXPECT_EQ(place.countryCode, QStringLiteral("US"));
    EXPECT_TRUE(place.hardinessZone.has_value());
    EXPECT_TRUE(place.extremeMinTempC.has_value());
    EXPECT_EQ(services.zipRequests(), 0);
}

} // namespace
} // namespace vd
