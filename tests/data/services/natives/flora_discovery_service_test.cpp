#include "data/services/natives/flora_discovery_service.h"

#include "support/local_http_server.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using Json = nlohmann::ordered_json;

class FloraDiscovery : public ::testing::Test {
protected:
    FloraDiscovery()
        : m_scope(
              m_server.serve(QString::fromLatin1(FloraDiscoveryService::kService), QStringLiteral("/v1"))) {}

    void answerSearch(test::LocalHttpServer::Route route) {
        m_server.on(QStringLiteral("/v1/search/"), route);
    }
    std::vector<FloraNativePlant> natives(const QString& state = QStringLiteral("TX")) {
        return FloraDiscoveryService(QStringLiteral("flora-key-42")).nativesForState(state);
    }
    // The message of the FloraDiscoveryException the call raised.
    template <typename Call> QString refusal(Call call) {
        try {
            call();
        } catch (const FloraDiscoveryException& e) {
            return e.message();
        }
        return QStringLiteral("<no FloraDiscoveryException>");
    }

    test::LocalHttpServer m_server;
    std::unique_ptr<ScopedServiceOverride> m_scope;
};

std::optional<FloraNativePlant> plantOf(const char* json) {
    return FloraNativePlant::fromJson(Json::parse(json));
}

TEST_F(FloraDiscovery, AsksForTheUpperCasedStateWithTheKeyInTheHeader) {
    answerSearch({.body = "[]"});
    EXPECT_TRUE(natives(QStringLiteral("ny")).empty());
    const auto request = m_server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->query.queryItemValue(QStringLiteral("state")), QStringLiteral("NY"));
    EXPECT_EQ(request->query.queryItemValue(QStringLiteral("native_only")), QStringLiteral("True"));
    EXPECT_EQ(request->query.queryItemValue(QStringLiteral("limit")), QStringLiteral("500"));
    EXPECT_FALSE(request->query.hasQueryItem(QStringLiteral("flowering_season")));
    EXPECT_FALSE(request->query.hasQueryItem(QStringLiteral("plant_habit")));
    EXPECT_EQ(request->header("authorization"), QByteArray("Bearer flora-key-42"));
    EXPECT_FALSE(request->rawQuery.contains("flora-key-42"));

    FloraDiscoveryService(QStringLiteral("k"))
        .nativesForState(QStringLiteral("TX"), floweringSeasonToApi(FloweringSeason::fall),
                         habitBucketToApi(HabitBucket::forb));
    EXPECT_EQ(m_server.lastRequest()->query.queryItemValue(QStringLiteral("flowering_season")),
              QStringLiteral("Fall"));
    EXPECT_EQ(m_server.lastRequest()->query.queryItemValue(QStringLiteral("plant_habit"), QUrl::FullyDecoded),
              QStringLiteral("Forb/herb"));
}

TEST_F(FloraDiscovery, RefusesAStateThatIsNotTwoLettersBeforeAnyRequest) {
    for (const char* state : {"N.Y.", "New York", "T", ""})
        EXPECT_THROW(natives(QString::fromUtf8(state)), std::invalid_argument) << state;
    EXPECT_EQ(m_server.count(), 0);
}

TEST_F(FloraDiscovery, FindsThePlantListBareOrUnderAKnownKey) {
    const char* row = R"({"common_name":"Purple coneflower","scientific_name":"Echinacea purpurea"})";
    for (const QByteArray& body : {QByteArray("[") + row + "]", QByteArray(R"({"results":[)") + row + "]}",
                                   QByteArray(R"({"data":3,"plants":[)") + row + "]}"}) {
        answerSearch({.body = body});
        const auto plants = natives();
        ASSERT_EQ(plants.size(), 1u) << body.constData();
        EXPECT_EQ(plants[0].commonName, QStringLiteral("Purple coneflower"));
        EXPECT_EQ(plants[0].scientificName, QStringLiteral("Echinacea purpurea"));
    }
}

TEST_F(FloraDiscovery, ExplainsWhatItCouldNotRead) {
    answerSearch({.body = R"({"zeta":1,"alpha":{"x":2}})"});
    EXPECT_EQ(
        refusal([&] { natives(); }),
        QStringLiteral("Couldn't find a plant list in FloraAPI response. top-level keys: [zeta, alpha]. "
                       "First 240 chars: {\"zeta\":1,\"alpha\":{\"x\":2}}"));
    answerSearch({.body = "42"});
    EXPECT_EQ(refusal([&] { natives(); }),
              QStringLiteral("Couldn't find a plant list in FloraAPI response. response was a number. "
                             "First 240 chars: 42"));
    answerSearch({.body = R"({"data":[{"id":1,"colour":"red"},{"id":2}]})"});
    EXPECT_EQ(refusal([&] { natives(); }),
              QStringLiteral("FloraAPI returned 2 row(s) but none had a recognizable common name. Row keys: "
                             "[id, colour]."));
    answerSearch({.body = R"({"data":[1, "two"]})"});
    EXPECT_TRUE(natives().empty());
}

TEST_F(FloraDiscovery, TurnsEachRefusalIntoItsMessage) {
    const QByteArray longBody(300, 'x');
    struct Case {
        int status;
        QByteArray body;
        QString message;
    };
    const std::vector<Case> cases = {
        {401, "bad key",
         QStringLiteral(
             "FloraAPI rejected your key (401). Server said: bad key Check the key in Settings → API "
             "keys, and verify your account has access to the /search endpoint (some plans only "
             "include /plants).")},
        {403, "",
         QStringLiteral(
             "FloraAPI rejected your key (403). Check the key in Settings → API keys, and verify your "
             "account has access to the /search endpoint (some plans only include /plants).")},
        {404, "",
         QStringLiteral(
             "FloraAPI returned 404 for /search. The discovery endpoint may not be available on your "
             "plan.")},
        {429, "slow down",
         QStringLiteral("FloraAPI rate limit hit (50/day on free tier). Try again tomorrow.")},
        {500, longBody,
         QStringLiteral("FloraAPI returned 500. Server said: ") + QString(240, u'x') + QStringLiteral("…")},
        {200, "", QStringLiteral("FloraAPI returned 200.")},
    };
    for (const Case& c : cases) {
        answerSearch({.status = c.status, .body = c.body});
        EXPECT_EQ(refusal([&] { natives(); }), c.message) << c.status;
    }
}

TEST_F(FloraDiscovery, ABodyThatIsNotJsonOrAStalledAnswerIsAnHttpError) {
    answerSearch({.body = "<html>oops</html>"});
    try {
        natives();
        ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::badBody);
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("flora-key-42")));
    }
    answerSearch({.body = "[]", .drop = true});
    EXPECT_THROW(natives(), HttpError);
}

TEST_F(FloraDiscovery, NoServerIsAnOfflineHttpError) {
    m_scope.reset();
    ScopedServiceOverride away(QString::fromLatin1(FloraDiscoveryService::kService),
                               QUrl(QStringLiteral("http://127.0.0.1:1/v1")));
    try {
        natives();
        ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
        EXPECT_TRUE(e.isOffline());
    }
}

TEST_F(FloraDiscovery, SpeciesDetailReadsOneObjectAndNamesWhatIsMissing) {
    m_server.on(
        QStringLiteral("/v1/species/ECPU"),
        {.body = R"({"id":4521.7,"common_names":["Purple coneflower","Eastern purple coneflower"]})"});
    const FloraNativePlant plant =
        FloraDiscoveryService(QStringLiteral("k")).speciesDetail(QStringLiteral("ECPU"));
    EXPECT_EQ(plant.id, 4521);
    EXPECT_EQ(plant.otherCommonNames, QStringList{QStringLiteral("Eastern purple coneflower")});

    const FloraDiscoveryService service(QStringLiteral("k"));
    EXPECT_THROW(service.speciesDetail(QStringLiteral("  ")), std::invalid_argument);
    EXPECT_EQ(refusal([&] { service.speciesDetail(QStringLiteral("NOPE")); }),
              QStringLiteral("FloraAPI has no record for \"NOPE\"."));
    m_server.on(QStringLiteral("/v1/species/a/b"), {.body = "{}"});
    m_server.on(QStringLiteral("/v1/species/a%2Fb"), {.body = "{}"});
    EXPECT_EQ(refusal([&] { service.speciesDetail(QStringLiteral("a/b")); }),
              QStringLiteral("Couldn't parse species detail. Keys: []"));
    EXPECT_EQ(m_server.lastRequest()->rawPath, QByteArray("/v1/species/a%2Fb"));
    m_server.on(QStringLiteral("/v1/species/L"), {.body = "[1]"});
    EXPECT_EQ(refusal([&] { service.speciesDetail(QStringLiteral("L")); }),
              QStringLiteral("FloraAPI returned a non-object response for /species/L"));
    m_server.on(QStringLiteral("/v1/species/R"), {.status = 401, .body = "no"});
    EXPECT_EQ(refusal([&] { service.speciesDetail(QStringLiteral("R")); }),
              QStringLiteral("FloraAPI rejected your key (401). Server said: no"));
}

TEST(FloraNativePlantRead, ReadsEachFieldFromTheFirstKeyThatGivesIt) {
    const auto scientificOnly = plantOf(R"({"scientific_name":"Echinacea purpurea"})");
    ASSERT_TRUE(scientificOnly);
    EXPECT_EQ(scientificOnly->commonName, QStringLiteral("Echinacea purpurea"));
    EXPECT_FALSE(scientificOnly->scientificName);

    // The empty array ends the search of the common-name keys.
    EXPECT_FALSE(plantOf(R"({"common_names":[],"name":"Aster"})"));

    const auto colours = plantOf(R"({"name":"Aster","flower_colors":"purple/pink, white",
        "bloom_months":"May, June","habit":["Forb", " ", "Herb"],"family":"  Asteraceae ",
        "images":"https://a.example/1.jpg, https://a.example/2.jpg","id":"12"})");
    ASSERT_TRUE(colours);
    EXPECT_EQ(colours->flowerColors,
              (QStringList{QStringLiteral("purple"), QStringLiteral("pink"), QStringLiteral("white")}));
    EXPECT_EQ(colours->floweringSeasons, (QStringList{QStringLiteral("May"), QStringLiteral("June")}));
    EXPECT_EQ(colours->bloomMonths, colours->floweringSeasons);
    EXPECT_EQ(colours->growthHabitDisplay(), QStringLiteral("Forb, Herb"));
    EXPECT_EQ(colours->family, QStringLiteral("Asteraceae"));
    EXPECT_EQ(colours->images.size(), 2);
    EXPECT_FALSE(colours->id);

    const auto same =
        plantOf(R"({"common_name":"  Yarrow ","latin":"yarrow","description":"","summary":"Tough"})");
    ASSERT_TRUE(same);
    EXPECT_FALSE(same->scientificName);
    EXPECT_EQ(same->description, QStringLiteral("Tough"));
    EXPECT_EQ(same->matchKeys(), QSet<QString>{QStringLiteral("yarrow")});
}

} // namespace
} // namespace vd
