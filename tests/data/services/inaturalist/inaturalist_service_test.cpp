#include "data/services/inaturalist/inaturalist_service.h"

#include "data/services/inaturalist/inat_fakes.h"
#include "platform/http_error.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::InatFakes;
using test::object;
using test::results;

QJsonArray observations(int count, int firstId = 1) {
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{QStringLiteral("id"), firstId + i},
                                {QStringLiteral("taxon"), QJsonObject{{QStringLiteral("id"), 7}}}});
    return list;
}

class InatClient : public ::testing::Test {
protected:
    // Answers each observations page with the number of entries `sizes` holds for it (0 past it).
    void pages(std::vector<int> sizes) {
        m_fakes.handle(QStringLiteral("/observations"), [sizes](const test::LocalHttpServer::Request& r) {
            const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
            const int n = page <= int(sizes.size()) ? sizes[page - 1] : 0;
            return InatFakes::body(results(observations(n, page * 1000)));
        });
    }
    std::vector<InatRawObservation> fetch(bool captive = false) {
        return INaturalistService().userObservations(captive, QDate(2024, 12, 16), QStringLiteral("ana"),
                                                     45.2, -93.1, 45.0, -93.3);
    }
    InatFakes m_fakes;
};

TEST_F(InatClient, ObservationPagesStopOnAShortPageAndNeverPastThirty) {
    struct Case {
        std::vector<int> sizes;
        int requests;
        std::size_t kept;
    };
    const std::vector<Case> cases{
        {{200, 5}, 2, 205},
        {{199}, 1, 199},
        {{0}, 1, 0},
        {std::vector<int>(31, 200), 30, 6000},
    };
    for (const auto& c : cases) {
        m_fakes.server().clearRequests();
        pages(c.sizes);
        EXPECT_EQ(fetch().size(), c.kept);
        EXPECT_EQ(m_fakes.count(QStringLiteral("/observations")), c.requests) << c.sizes.size();
    }
}

TEST_F(InatClient, ObservationQueryNamesTheBoxDateAndQualityOnlyForWildOnes) {
    pages({1});
    fetch(false);
    auto q = m_fakes.server().lastRequest()->query;
    EXPECT_EQ(q.queryItemValue(QStringLiteral("user_login")), QStringLiteral("ana"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("d1")), QStringLiteral("2024-12-16"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("nelat")), QStringLiteral("45.2"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("swlng")), QStringLiteral("-93.3"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("per_page")), QStringLiteral("200"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("order_by")), QStringLiteral("observed_on"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("captive")), QStringLiteral("false"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("quality_grade"), QUrl::FullyDecoded),
              QStringLiteral("research,needs_id"));
    EXPECT_EQ(m_fakes.server().lastRequest()->header("accept"), QByteArray("application/json"));
    EXPECT_EQ(m_fakes.server().lastRequest()->header("user-agent"), HttpClient::userAgent());
    fetch(true);
    q = m_fakes.server().lastRequest()->query;
    EXPECT_EQ(q.queryItemValue(QStringLiteral("captive")), QStringLiteral("true"));
    EXPECT_FALSE(q.hasQueryItem(QStringLiteral("quality_grade")));
}

TEST_F(InatClient, AFailingPageRaisesAndReturnsNothingOfEarlierPages) {
    m_fakes.handle(QStringLiteral("/observations"), [](const test::LocalHttpServer::Request& r) {
        if (r.query.queryItemValue(QStringLiteral("page")) == QLatin1String("2"))
            return test::LocalHttpServer::Route{.status = 500};
        return InatFakes::body(results(observations(200)));
    });
    EXPECT_THROW(fetch(), HttpError);
}

TEST(InatRawObservationFromJson, ReadsEachFieldByTheApisRules) {
    const auto located = InatRawObservation::fromJson(object(R"({"id":1,"location":"45.1,-93.2"})"));
    const auto geo =
        InatRawObservation::fromJson(object(R"({"id":1,"geojson":{"coordinates":[-93.2,45.1]}})"));
    EXPECT_EQ(located.latitude, 45.1);
    EXPECT_EQ(located.longitude, -93.2);
    EXPECT_EQ(located, geo);

    const auto bare = InatRawObservation::fromJson(
        object(R"({"id":12.7,"geojson":{"coordinates":[-93.2]},"captive":"true","geoprivacy":"open",
                   "taxon_geoprivacy":"obscured"})"));
    EXPECT_EQ(bare.observationId, 12);
    EXPECT_EQ(bare.taxonId, 0);
    EXPECT_EQ(bare.scientificName, QStringLiteral("(unknown)"));
    EXPECT_FALSE(bare.latitude);
    EXPECT_FALSE(bare.longitude);
    EXPECT_FALSE(bare.captive);
    EXPECT_TRUE(bare.obscured);

    const auto full = InatRawObservation::fromJson(object(
        R"({"id":3,"captive":true,"observed_on":"2026-05-03","photos":[{"url":"https://p/1.jpg"},{"url":"x"}],
            "taxon":{"id":47219,"name":"Apis mellifera","preferred_common_name":"Honey Bee",
                     "iconic_taxon_name":"Insecta"}})"));
    EXPECT_TRUE(full.captive);
    EXPECT_EQ(full.taxonId, 47219);
    EXPECT_EQ(full.preferredCommonName, QStringLiteral("Honey Bee"));
    EXPECT_EQ(full.iconicTaxonName, QStringLiteral("Insecta"));
    EXPECT_EQ(full.photoUrl, QStringLiteral("https://p/1.jpg"));
    ASSERT_TRUE(full.observedOn);
    EXPECT_EQ(full.observedOn->date(), QDate(2026, 5, 3));
    EXPECT_FALSE(InatRawObservation::fromJson(object(R"({"id":4,"observed_on":"someday"})")).observedOn);
}

TEST(InatRawObservationFromJson, AnEntryOfTheWrongShapeRaises) {
    for (const char* entry :
         {R"({"id":"7"})", R"({"id":1,"location":"north,-93.2"})", R"({"id":1,"taxon":[1]})",
          R"({"id":1,"geojson":"here"})", R"({"id":1,"photos":{"url":"x"}})"})
        EXPECT_THROW(InatRawObservation::fromJson(object(entry)), HttpError) << entry;
}

TEST_F(InatClient, ObserverCountsTakeNumbersAndNumericTextsAndStopOnAShortPage) {
    m_fakes.json(
        QStringLiteral("/observations/observers"),
        results(QJsonArray{QJsonObject{{QStringLiteral("species_count"), 40}},
                           QJsonObject{{QStringLiteral("species_count"), QStringLiteral("12")}},
                           QJsonObject{{QStringLiteral("species_count"), QStringLiteral("n/a")}},
                           QJsonObject{{QStringLiteral("species_count"), 3.9}}, QStringLiteral("x")}));
    EXPECT_EQ(INaturalistService().topObserverSpeciesCounts(5), (std::vector<std::int64_t>{40, 12, 3}));
    EXPECT_EQ(m_fakes.count(QStringLiteral("/observations/observers")), 1);
    EXPECT_EQ(m_fakes.server().lastRequest()->query.queryItemValue(QStringLiteral("place_id")),
              QStringLiteral("5"));
}

TEST_F(InatClient, AFailingObserverPageKeepsWhatWasGathered) {
    m_fakes.handle(QStringLiteral("/observations/observers"), [](const test::LocalHttpServer::Request& r) {
        if (r.query.queryItemValue(QStringLiteral("page")) == QLatin1String("2"))
            return test::LocalHttpServer::Route{.status = 503};
        QJsonArray full;
        for (int i = 0; i < 100; ++i)
            full.append(QJsonObject{{QStringLiteral("species_count"), 100 - i}});
        return InatFakes::body(results(full));
    });
    EXPECT_EQ(INaturalistService().topObserverSpeciesCounts(5).size(), 100u);
    EXPECT_EQ(m_fakes.count(QStringLiteral("/observations/observers")), 2);
}

TEST_F(InatClient, PlaceSpeciesCountReadsTotalResults) {
    struct Case {
        const char* body;
        int status;
        std::optional<std::int64_t> count;
    };
    for (const Case& c :
         {Case{R"({"total_results":812})", 200, 812}, Case{R"({"total_results":"77"})", 200, 77},
          Case{R"({"total_results":null})", 200, std::nullopt}, Case{"{}", 500, std::nullopt},
          Case{"{oops", 200, std::nullopt}}) {
        m_fakes.on(QStringLiteral("/observations/species_counts"), {.status = c.status, .body = c.body});
        EXPECT_EQ(INaturalistService().placeSpeciesCount(9), c.count) << c.body;
    }
}

QJsonObject places(const QJsonArray& standard) {
    return QJsonObject{{QStringLiteral("results"), QJsonObject{{QStringLiteral("standard"), standard}}}};
}

QJsonObject place(int id, int level, const char* name) {
    return {
        {QStringLiteral("id"), id}, {QStringLiteral("admin_level"), level}, {QStringLiteral("name"), name}};
}

TEST_F(InatClient, PlacesAreTriedAtWiderBoxesUntilAnAdminPlaceTurnsUp) {
    m_fakes.handle(QStringLiteral("/places/nearby"), [](const test::LocalHttpServer::Request& r) {
        const double north = r.query.queryItemValue(QStringLiteral("nelat")).toDouble();
        if (north < 46.5) // the two narrow boxes see only a park and a town
            return InatFakes::body(places(QJsonArray{place(1, 100, "Park"), place(2, 30, "Town")}));
        return InatFakes::body(places(
            QJsonArray{place(3, 20, "Hennepin"), place(4, 20, "Other County"), place(5, 10, "Minnesota")}));
    });
    const auto found = INaturalistService().resolvePlaces(45.0, -93.0);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (InatPlaceLookup{3, QStringLiteral("Hennepin"), 5, QStringLiteral("Minnesota")}));
    EXPECT_EQ(m_fakes.count(QStringLiteral("/places/nearby")), 3);
    EXPECT_DOUBLE_EQ(m_fakes.server().lastRequest()->query.queryItemValue(QStringLiteral("swlat")).toDouble(),
                     43.0);
}

TEST_F(InatClient, ACountyAloneIsALookupAndNothingAtAllIsNone) {
    m_fakes.json(
        QStringLiteral("/places/nearby"),
        QJsonObject{{QStringLiteral("results"), QJsonObject{{QStringLiteral("standard_places"),
                                                             QJsonArray{place(3, 20, "Hennepin")}}}}});
    const auto county = INaturalistService().resolvePlaces(45.0, -93.0);
    ASSERT_TRUE(county);
    EXPECT_EQ(county->countyPlaceId, 3);
    EXPECT_FALSE(county->statePlaceId);
    EXPECT_EQ(m_fakes.count(QStringLiteral("/places/nearby")), 1);

    m_fakes.server().clearRequests();
    m_fakes.json(QStringLiteral("/places/nearby"), QJsonObject{{QStringLiteral("results"), QJsonArray{}}});
    EXPECT_FALSE(INaturalistService().resolvePlaces(45.0, -93.0));
    EXPECT_EQ(m_fakes.count(QStringLiteral("/places/nearby")), 3);
}

TEST_F(InatClient, EstablishmentAtThePlaceFallsBackToTheFirstListedTaxonWithOne) {
    struct Case {
        const char* body;
        std::optional<QString> means;
    };
    const std::vector<Case> cases{
        {R"({"results":[{"establishment_means":{"establishment_means":"native"}}]})",
         QStringLiteral("native")},
        {R"({"results":[{"establishment_means":{"place":1},
             "listed_taxa":[3,{"establishment_means":""},{"establishment_means":"introduced"}]}]})",
         QStringLiteral("introduced")},
        {R"({"results":[]})", std::nullopt},
        {R"({"results":[5]})", std::nullopt},
    };
    for (const auto& c : cases) {
        m_fakes.on(QStringLiteral("/taxa/55"), {.body = c.body});
        EXPECT_EQ(INaturalistService().taxonEstablishment(55, 9), c.means) << c.body;
    }
    EXPECT_EQ(m_fakes.server().lastRequest()->query.queryItemValue(QStringLiteral("place_id")),
              QStringLiteral("9"));
}

TEST_F(InatClient, AfterTheFirstUnansweredRequestTheServiceAsksNothingMore) {
    m_fakes.on(QStringLiteral("/observations/species_counts"), {.drop = true});
    const INaturalistService service;
    EXPECT_FALSE(service.placeSpeciesCount(1));
    ASSERT_TRUE(service.unreachable());
    EXPECT_FALSE(service.resolvePlaces(45, -93));
    EXPECT_TRUE(service.topObserverSpeciesCounts(1).empty());
    EXPECT_THROW(service.userObservations(false, QDate(2025, 1, 1), QStringLiteral("ana"), 1, 1, 0, 0),
                 HttpError);
    // One unanswered request (Qt itself tries a dropped connection once more).
    EXPECT_LE(m_fakes.total(), 2);
}

} // namespace
} // namespace vd
