#include "data/core_test_rows.h"
#include "data/errors.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/user_profile_repository.h"

using namespace vd;
using vd::test::CoreServicesTest;

namespace {

class UserProfileRepositoryTest : public CoreServicesTest {
protected:
    UserProfileRepository repo{db()};

    static InitialProfileAnswers answers(const char* country, std::optional<SoilType> soil = std::nullopt) {
        InitialProfileAnswers a;
        a.displayName = QStringLiteral("Sam");
        a.countryCode = QString::fromLatin1(country);
        a.latitude = 24.4;
        a.longitude = 54.4;
        a.kind = PropertyKind::homestead;
        a.soilType = soil;
        a.irrigationMinutesPerRun = 20;
        a.irrigationRunsPerWeek = 3;
        return a;
    }
};

} // namespace

TEST_F(UserProfileRepositoryTest, CreateInitialProfileRegionalDefaults) {
    struct Case {
        const char* country;
        std::optional<SoilType> soil;
        bool gulf;
        std::optional<SoilType> storedSoil;
    };
    const Case cases[] = {
        {"ae", std::nullopt, true, SoilType::sandy},
        {"AE", SoilType::loam, true, SoilType::loam},
        {"US", std::nullopt, false, std::nullopt},
        {"US", SoilType::clay, false, SoilType::clay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        db().execute(QStringLiteral("DELETE FROM user_profile"));
        const QString profileId = repo.createInitialProfile(answers(c.country, c.soil));
        const auto place = repo.loadProperty(profileId);
        ASSERT_TRUE(place);
        EXPECT_EQ(place->name, QStringLiteral("My Homestead"));
        EXPECT_EQ(place->soilType, c.storedSoil);
        EXPECT_EQ(place->soilDefaultsSeeded, c.gulf);
        EXPECT_EQ(place->soilPhBand.has_value(), c.gulf);
        EXPECT_EQ(place->soilSodic, c.gulf ? std::optional(true) : std::nullopt);
        EXPECT_EQ(place->polygonJson, std::nullopt);
        EXPECT_EQ(place->createdAt.toSecsSinceEpoch(), kNow);
        EXPECT_EQ(ActivePropertyRepository(db()).storedId(), place->id);
        const auto profile = repo.loadProfile();
        EXPECT_EQ(profile->kind, PropertyKind::homestead);
        EXPECT_EQ(profile->fertilizerStyle, FertilizerStyle::organic);
    }
}

TEST_F(UserProfileRepositoryTest, CreateInitialProfileIsOneTransaction) {
    // A place that cannot be stored takes the profile with it and leaves the choice alone.
    ActivePropertyRepository(db()).store(QStringLiteral("before"));
    db().execute(QStringLiteral("CREATE TRIGGER refuse_place BEFORE INSERT ON properties BEGIN "
                                "SELECT RAISE(ABORT, 'no places today'); END"));
    EXPECT_THROW(repo.createInitialProfile(answers("US")), SqliteError);
    EXPECT_EQ(countWhere(QStringLiteral("user_profile")), 0);
    EXPECT_EQ(ActivePropertyRepository(db()).storedId(), QStringLiteral("before"));
}

TEST_F(UserProfileRepositoryTest, PolygonAndUpdates) {
    auto a = answers("US");
    a.polygon = std::vector<std::pair<double, double>>{{1, 2}, {3, 4.5}, {5, 6}};
    const QString profileId = repo.createInitialProfile(a);
    EXPECT_EQ(repo.loadProperty(profileId)->polygonJson, QStringLiteral("[[1.0,2.0],[3.0,4.5],[5.0,6.0]]"));

    setNow(kNow + 60);
    repo.updateProfile(profileId, ProfileUpdate{.nameRegion = QStringLiteral("US"), .clearNameRegion = true});
    auto profile = repo.loadProfile();
    EXPECT_EQ(profile->nameRegion, std::nullopt);
    EXPECT_EQ(profile->updatedAt.toSecsSinceEpoch(), kNow + 60);
    repo.updateProfile(profileId,
                       ProfileUpdate{.units = Units::metric, .currencyCodeOverride = QStringLiteral("EUR")});
    profile = repo.loadProfile();
    EXPECT_EQ(profile->units, Units::metric);
    EXPECT_EQ(profile->currencyCodeOverride, QStringLiteral("EUR"));
    EXPECT_EQ(profile->displayName, QStringLiteral("Sam"));
}

TEST_F(UserProfileRepositoryTest, GulfSeedingRunsOnceAndRespectsUserValues) {
    const QString profileId = repo.createInitialProfile(answers("US"));
    const QString placeId = repo.loadProperty(profileId)->id;

    repo.updatePropertyLocation(
        placeId, PropertyLocationUpdate{.countryCode = Value<std::optional<QString>>::sqlNull()});
    EXPECT_FALSE(repo.loadProperty(profileId)->soilDefaultsSeeded);

    db().execute(QStringLiteral("UPDATE properties SET soil_salinity = 'slight', updated_at = 5"));
    repo.setPropertyCountryCode(placeId, QStringLiteral("om"));
    // The location update stamps updated_at; the seeding itself only marks the place.
    auto place = repo.loadProperty(profileId);
    EXPECT_TRUE(place->soilDefaultsSeeded);
    EXPECT_EQ(place->soilSalinity, SoilSalinity::slight);
    EXPECT_EQ(place->soilPhBand, std::nullopt);

    repo.updateProperty(placeId, PropertySoilUpdate{.phBand = SoilPhBand::acidic,
                                                    .salinity = SoilSalinity::high,
                                                    .clearSalinity = true});
    place = repo.loadProperty(profileId);
    EXPECT_EQ(place->soilPhBand, SoilPhBand::acidic);
    EXPECT_EQ(place->soilSalinity, std::nullopt) << "the clear flag wins";
    repo.maybeSeedGulfSoilDefaults(placeId);
    EXPECT_EQ(repo.loadProperty(profileId)->soilSalinity, std::nullopt) << "seeded once only";
}

TEST_F(UserProfileRepositoryTest, ActivePlaceOperationsWithoutAPlaceWriteNothing) {
    addProfile();
    repo.setPropertyTimeZone(QStringLiteral("gone"), QStringLiteral("Asia/Dubai"));
    EXPECT_EQ(countWhere(QStringLiteral("properties")), 0);
    EXPECT_FALSE(repo.resolveActiveProperty());
}

TEST_F(UserProfileRepositoryTest, LoadPropertyWithSeveralPlacesPicksTheActiveOne) {
    addProperty(QStringLiteral("first"), 100);
    addProperty(QStringLiteral("second"), 200);
    ActivePropertyRepository(db()).store(QStringLiteral("first"));
    EXPECT_EQ(repo.loadProperty(QStringLiteral("profile"))->id, QStringLiteral("first"));
    ActivePropertyRepository(db()).store(QStringLiteral("second"));
    EXPECT_EQ(repo.loadProperty(QStringLiteral("profile"))->id, QStringLiteral("second"));
    EXPECT_FALSE(repo.loadProperty(QStringLiteral("nobody")));
}

TEST_F(UserProfileRepositoryTest, ClimateStatsGoToTheActivePlace) {
    const QString profileId = repo.createInitialProfile(answers("US"));
    db().execute(QStringLiteral("UPDATE properties SET heat_days_mean_annual = 9"));
    repo.setActivePropertyClimateStats(400, at(kNow), std::nullopt, -3);
    const auto place = repo.loadProperty(profileId);
    EXPECT_EQ(place->chillHoursMeanAnnual, 400);
    EXPECT_EQ(place->heatDaysMeanAnnual, std::nullopt);
    EXPECT_EQ(place->recentWinterMinC, -3);
    EXPECT_EQ(repo.loadProfile()->chillHoursMeanAnnual, std::nullopt) << "the profile row is not touched";
    EXPECT_EQ(repo.loadActiveLocationProfile()->chillHoursMeanAnnual, 400);
}

// A file an older build's pairing left with two profiles is repaired to one: the user's own (the
// one whose place is active here) keeps its row, and the other's places, bins and equipment move
// to it. Reads never pick a profile at random.
TEST_F(UserProfileRepositoryTest, TwoProfilesFoldIntoTheUsersOwn) {
    const QString peer = QStringLiteral("peer-profile");
    db().execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES (?, 'Peer')"), {peer});
    db().execute(
        QStringLiteral("INSERT INTO properties (id, user_profile_id, name, kind, status, created_at, "
                       "updated_at) VALUES ('peer-place', ?, 'Theirs', 'garden', 'active', 1, 1)"),
        {peer});
    const QString own = repo.createInitialProfile(answers("US"));
    db().execute(QStringLiteral("INSERT INTO compost_bins (id, user_profile_id, name, method, started_at) "
                                "VALUES ('bin', ?, 'Bin', 'tumbler', 1)"),
                 {peer});
    ASSERT_EQ(repo.ownProfileId(), own) << "the active place's profile, though stored second";
    EXPECT_EQ(repo.loadProfile()->id, own);

    EXPECT_EQ(repo.foldExtraProfiles(), 1);
    EXPECT_EQ(db().select(QStringLiteral("SELECT id FROM user_profile")).size(), 1u);
    EXPECT_EQ(repo.loadProfile()->id, own);
    EXPECT_EQ(repo.loadProfile()->displayName, QStringLiteral("Sam"));
    for (const char* sql : {"SELECT user_profile_id FROM properties WHERE id = 'peer-place'",
                            "SELECT user_profile_id FROM compost_bins WHERE id = 'bin'"})
        EXPECT_EQ(db().selectFirst(QString::fromLatin1(sql))->text(QStringLiteral("user_profile_id")), own)
            << sql;
    EXPECT_EQ(repo.foldExtraProfiles(), 0);
}
