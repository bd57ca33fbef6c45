/*
 * Sends a photo through the disease service to a local HTTP server and checks both the request
 * that arrives and the result read from the canned answer. Each test that goes over HTTP first
 * registers an answer, then calls identify() or refusal(), which share the fixture's server and
 * temporary folder. Two tests skip the network and hand JSON straight to the static parse().
 */
#include "data/services/plant_names/plantnet_disease_service.h"

#include "support/local_http_server.h"
#include "support/test_images.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

class PlantNetDiseaseServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_photos.isValid()); }
    QStringList photo() {
        const QString path = m_photos.filePath(QStringLiteral("leaf.jpg"));
        QFile file(path);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::twoToneJpeg(8, 8));
        return {path};
    }
    DiseaseIdResult identify() {
        // Held in a named variable so that it lasts until the call on the next line has returned.
        auto scope = m_server.serve(QString::fromLatin1(PlantNetService::kService), QStringLiteral("/v2"));
        return PlantNetDiseaseService().identify(QStringLiteral("secret-key-123"), photo());
    }
    // Turns the exception into its message for a plain text comparison. Another type of exception
    // is not caught here and fails the test.
    QString refusal() {
        try {
            identify();
        } catch (const PlantNetException& e) {
            return e.message();
        }
        return QStringLiteral("<no PlantNetException>");
    }

    QTemporaryDir m_photos;
    test::LocalHttpServer m_server;
};

TEST_F(PlantNetDiseaseServiceTest, PostsThePhotoToTheDiseaseEndpointAndReadsCandidatesInOrder) {
    m_server.on(QStringLiteral("/v2/diseases/identify"), {.body = R"({"results":[
        {"name": "phytin", "description": "Late blight", "score": 0.87},
        {"name": "ALTESO", "score": 0.1, "disease": {"name": "Early blight"}},
        {"score": 0.05, "species": {"scientificNameWithoutAuthor": " Oidium "}},
        {"name": "", "description": ""},
        "not an object"
    ]})"});
    const auto result = identify();
    // Five entries go in and three come out: the one with blank name and description and the one
    // that is no object are dropped. The description falls back to the nested disease name in the
    // second entry and to the species name, trimmed, in the third.
    ASSERT_EQ(result.matches.size(), 3u);
    EXPECT_EQ(result.matches[0].eppoCode, QStringLiteral("phytin"));
    EXPECT_EQ(result.matches[0].description, QStringLiteral("Late blight"));
    EXPECT_DOUBLE_EQ(result.matches[0].score, 0.87);
    EXPECT_EQ(result.matches[1].description, QStringLiteral("Early blight"));
    EXPECT_EQ(result.matches[2].description, QStringLiteral("Oidium"));
    // The third entry has no name field, and that field is where the code is read from.
    EXPECT_FALSE(result.matches[2].eppoCode);
    const auto request = m_server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->query.queryItemValue(QStringLiteral("api-key")), QStringLiteral("secret-key-123"));
    // One photo was sent, so one organs part is expected. The blank line in the pattern separates
    // a part's headers from its value.
    EXPECT_EQ(request->body.count("name=\"organs\"\r\n\r\nauto\r\n"), 1);
}

TEST_F(PlantNetDiseaseServiceTest, ACodeAloneIsKeptWithAnEmptyDescription) {
    const auto result =
        PlantNetDiseaseService::parse(QJsonDocument::fromJson(R"({"results":[{"name":"XANTCV"}]})"));
    // The entry has neither description nor score, yet its code is enough to keep it.
    ASSERT_EQ(result.matches.size(), 1u);
    EXPECT_TRUE(result.matches[0].description.isEmpty());
    EXPECT_EQ(result.matches[0].eppoCode, QStringLiteral("XANTCV"));
}

TEST_F(PlantNetDiseaseServiceTest, NoResultsIsNoMatchNotAnError) {
    m_server.on(QStringLiteral("/v2/diseases/identify"), {.body = R"({"results":[]})"});
    // An exception would fail the test, so this also shows that an empty list raises none.
    EXPECT_TRUE(identify().matches.empty());
}

TEST_F(PlantNetDiseaseServiceTest, RefusalsCarryTheServiceMessageOrTheStatus) {
    m_server.on(QStringLiteral("/v2/diseases/identify"),
                {.status = 401, .body = R"({"message":"Invalid API key"})"});
    EXPECT_EQ(refusal(), QStringLiteral("Invalid API key"));
    // Replaces the 401 answer on the same path. This body is not JSON and holds no message, so the
    // text is built from the status.
    m_server.on(QStringLiteral("/v2/diseases/identify"), {.status = 429, .body = "busy"});
    EXPECT_EQ(refusal(), QStringLiteral("PlantNet returned 429"));
}

// A missing score is accepted, as the XANTCV entry above shows, but a score of the wrong type is
// an error for the whole answer and not just for its entry.
TEST_F(PlantNetDiseaseServiceTest, AScoreThatIsNotANumberFailsTheCall) {
    EXPECT_THROW(
        PlantNetDiseaseService::parse(QJsonDocument::fromJson(R"({"results":[{"name":"X","score":"hi"}]})")),
        std::runtime_error);
}

} // namespace
} // namespace vd
