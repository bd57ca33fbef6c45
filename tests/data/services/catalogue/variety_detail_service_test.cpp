/*
 * Checks how the variety detail service fills hardiness zones, reports growing and plan state, and
 * picks a salt advisory. Zone lookups for both outside services are redirected to a local HTTP
 * server, whose request count shows whether a call was made. The other tests change rows in a
 * temporary database and ask the service again, so each answer has to follow the stored data.
 */
#include "data/services/catalogue/variety_detail_service.h"

#include "data/repositories/active_property_repository.h"
#include "data/services/advisories/crop_salt_tolerance_service.h"
#include "data/services/climate/hardiness_zone_service.h"
#include "support/catalogue_rows.h"
#include "support/local_http_server.h"
#include "support/plant_rows.h"
#include "support/temp_database.h"
#include "support/written_asset.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// Every test starts with one crop, Tomato, and its variety Roma, which has no hardiness zone set.
class VarietyDetail : public ::testing::Test {
protected:
    VarietyDetail() {
        test::addCrop(db(), {.id = QStringLiteral("tom"),
                             .name = QStringLiteral("Tomato"),
                             .latinName = QStringLiteral("Solanum lycopersicum")});
        test::addVariety(
            db(),
            {.id = QStringLiteral("roma"), .cropId = QStringLiteral("tom"), .name = QStringLiteral("Roma")});
    }
    GardenDatabase& db() { return m_db.db(); }
    // Looks up Roma with the given keys; an empty optional stands for a key that was not supplied.
    std::optional<Variety> filled(std::optional<QString> flora,
                                  std::optional<QString> perenual = std::nullopt) {
        return VarietyDetailService(db()).withZonesFilled(QStringLiteral("roma"), flora, perenual, m_zones);
    }
    test::TempDatabase m_db;
    // Declared before the two overrides, so it is destroyed after them and outlives the
    // redirection.
    test::LocalHttpServer m_server;
    // The redirection is tied to this object's lifetime, so it is kept as a member to last for the
    // whole test.
    std::unique_ptr<ScopedServiceOverride> m_flora =
        m_server.serve(QString::fromLatin1(HardinessZoneService::kFloraService), QStringLiteral("/flora"));
    std::unique_ptr<ScopedServiceOverride> m_perenual = m_server.serve(
        QString::fromLatin1(HardinessZoneService::kPerenualService), QStringLiteral("/perenual"));
    HardinessZoneService m_zones;
};

TEST_F(VarietyDetail, StoredZonesOrNoKeysMakeNoCall) {
    EXPECT_FALSE(filled(std::nullopt)->hardinessZoneMin);
    // A key of blanks only counts as no key.
    EXPECT_FALSE(filled(QStringLiteral("  "))->hardinessZoneMin);
    db().execute(QStringLiteral("UPDATE varieties SET hardiness_zone_min = '5' WHERE id = 'roma'"));
    // With a usable key but a zone already stored, the stored '5' comes back.
    EXPECT_EQ(filled(QStringLiteral("key"))->hardinessZoneMin, QStringLiteral("5"));
    // Covers all the lookups above at once: none of them reached the server.
    EXPECT_EQ(m_server.count(), 0);
    // An unknown variety id gives an empty result, not a blank variety.
    EXPECT_FALSE(
        VarietyDetailService(db()).withZonesFilled(QStringLiteral("gone"), QStringLiteral("k"), {}, m_zones));
}

TEST_F(VarietyDetail, ARateLimitCountsAsNothingFound) {
    // Answers requests under the flora path with status 429, Too Many Requests.
    m_server.handle(QStringLiteral("/flora/plants/"),
                    [](const auto&) { return test::LocalHttpServer::Route{.status = 429}; });
    const auto row = filled(QStringLiteral("key"));
    // The variety itself must still come back; only its zone stays empty.
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->hardinessZoneMin);
    // Proves that the lookup was really tried, without which the empty zone would say nothing
    // about the 429. The exact number of requests is left open.
    EXPECT_GE(m_server.count(), 1);
}

TEST_F(VarietyDetail, GrowingAndPlansFollowTheRows) {
    VarietyDetailService service(db());
    EXPECT_FALSE(service.isGrowing(QStringLiteral("roma")));
    // A planting that is only planned does not make the variety growing; the same row does once
    // its status is active.
    test::addPlanting(
        db(),
        {.id = QStringLiteral("p"), .varietyId = QStringLiteral("roma"), .status = PlantingStatus::planned});
    EXPECT_FALSE(service.isGrowing(QStringLiteral("roma")));
    db().execute(QStringLiteral("UPDATE plantings SET status = 'active'"));
    EXPECT_TRUE(service.isGrowing(QStringLiteral("roma")));
    service.setWishlisted(QStringLiteral("roma"), true);
    service.setPlanned(QStringLiteral("roma"), true);
    EXPECT_TRUE(service.planStatus(QStringLiteral("roma")).wishlisted);
    EXPECT_TRUE(service.planStatus(QStringLiteral("roma")).planned);
    // Both flags are set before this, so one call has to clear the wishlist and the plan together.
    service.clearPlans(QStringLiteral("roma"));
    EXPECT_FALSE(service.planStatus(QStringLiteral("roma")).wishlisted);
    EXPECT_FALSE(service.planStatus(QStringLiteral("roma")).planned);
}

TEST_F(VarietyDetail, TheSaltAdvisoryFollowsTheActivePlace) {
    // Replaces the salt table with a single known entry, so the result does not hang on shipped
    // figures.
    const test::WrittenAsset salt(QString::fromLatin1(CropSaltToleranceService::kFile),
                                  R"({"crops":{"bean":{"eceThreshold":1.0,"rating":"sensitive"}}})");
    test::addPlace(db(), QStringLiteral("first"), QStringLiteral("First"), 1'700'000'000);
    test::addPlace(db(), QStringLiteral("second"), QStringLiteral("Second"), 1'700'000'100);
    db().execute(QStringLiteral("UPDATE properties SET soil_salinity = 'high' WHERE id = 'first'"));
    db().execute(QStringLiteral("UPDATE properties SET soil_salinity = 'slight' WHERE id = 'second'"));
    // Chooses the place explicitly. With 'second' active and its salinity 'slight', no advisory is
    // due, although 'first' is stored as 'high'.
    ActivePropertyRepository(db()).store(QStringLiteral("second"));
    // Built in memory and never inserted; the database holds only Tomato.
    Crop bean;
    bean.id = QStringLiteral("bean");
    bean.name = QStringLiteral("Bean");
    EXPECT_FALSE(VarietyDetailService(db()).saltAdvisory(bean));
    // Only the active place changes between the two calls, so the advisory that now appears must
    // come from the salinity of 'first'.
    ActivePropertyRepository(db()).store(QStringLiteral("first"));
    const auto advisory = VarietyDetailService(db()).saltAdvisory(bean);
    ASSERT_TRUE(advisory);
    // Compares just the opening words, leaving the formatted threshold after them unchecked.
    EXPECT_TRUE(advisory->startsWith(
        QStringLiteral("Salt-sensitive — yield starts to drop once the soil reaches about ")));
}

} // namespace
} // namespace vd
