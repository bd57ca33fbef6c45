/*
 * Drives the plant identification service against a local HTTP server and checks the multipart
 * request, the parsed candidates and quota, and the errors raised. Most tests register an answer
 * for the identify path and then go through the fixture's identify() or refusal(), which route the
 * service to the local server for the length of one call. The time-out and cancel tests set up
 * that routing themselves, because they need their own client options or cancel token.
 */
#include "data/services/plant_names/plantnet_service.h"

#include "support/local_http_server.h"
#include "support/test_images.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

class PlantNetServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_photos.isValid()); }

    // `count` small JPEG files on disk.
    QStringList photos(int count) {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            // The index keeps the names distinct and starts at 0, so photos(5) ends with
            // leaf4.jpg, the name the upload test looks for.
            const QString path = m_photos.filePath(QStringLiteral("leaf%1.jpg").arg(i));
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(test::twoToneJpeg(8, 8));
            paths << path;
        }
        return paths;
    }
    PlantNetResult identify(const QStringList& files) {
        // The routing ends when this variable goes out of scope, so it must be named and live
        // across the call below.
        auto scope = m_server.serve(QString::fromLatin1(PlantNetService::kService), QStringLiteral("/v2"));
        return PlantNetService().identify(QStringLiteral("secret-key-123"), files);
    }
    // The message of the PlantNetException the call raised, or a note that it raised none.
    QString refusal(const QStringList& files) {
        try {
            identify(files);
        } catch (const PlantNetException& e) {
            // Checked on every refusal, so each case that uses this helper also covers the
            // prefixed form of the text.
            EXPECT_EQ(e.toString(), QStringLiteral("PlantNetException: ") + e.message());
            return e.message();
        }
        return QStringLiteral("<no PlantNetException>");
    }

    QTemporaryDir m_photos;
    test::LocalHttpServer m_server;
};

TEST_F(PlantNetServiceTest, SendsEachPhotoWithItsOrganAndTheKeyInTheQuery) {
    m_server.on(QStringLiteral("/v2/identify/all"), {.body = R"({"results":[]})"});
    // Five is the largest number of photos the service takes; the next test shows six being
    // refused.
    const auto files = photos(5);
    EXPECT_TRUE(identify(files).matches.empty());
    const auto request = m_server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, QByteArray("POST"));
    EXPECT_EQ(request->query.queryItemValue(QStringLiteral("api-key")), QStringLiteral("secret-key-123"));
    EXPECT_EQ(request->query.queryItemValue(QStringLiteral("lang")), QStringLiteral("en"));
    // Compares the start alone, because the boundary is picked by the sender.
    EXPECT_TRUE(request->header("content-type").startsWith("multipart/form-data; boundary="));
    EXPECT_EQ(request->body.count("name=\"images\""), 5);
    // The organs parts are counted against the photos: five images need five values of auto, not
    // one for the whole request.
    EXPECT_EQ(request->body.count("name=\"organs\"\r\n\r\nauto\r\n"), 5);
    EXPECT_TRUE(request->body.contains("filename=\"leaf4.jpg\""));
}

TEST_F(PlantNetServiceTest, NoPhotoOrMoreThanFiveFailBeforeAnyRequest) {
    // An answer is ready even though no request should come, so a request that did go out would
    // succeed and be caught by ADD_FAILURE and by the count at the end.
    m_server.on(QStringLiteral("/v2/identify/all"), {.body = R"({"results":[]})"});
    // The counts 0 and 6 lie just outside the accepted range of 1 to 5. Both pairs have the type
    // of int and const char*, despite texts of different length, which the braced list needs.
    for (const auto& [count, message] : {std::pair{0, "At least one image is required"},
                                         std::pair{6, "PlantNet accepts up to 5 images per request"}}) {
        try {
            identify(photos(count));
            ADD_FAILURE() << count << " photos were accepted";
        } catch (const std::invalid_argument& e) {
            // Compares the characters; EXPECT_EQ would compare the two pointers.
            EXPECT_STREQ(e.what(), message);
        }
    }
    EXPECT_EQ(m_server.count(), 0);
}

TEST_F(PlantNetServiceTest, ReadsTheCandidatesInOrderAndTheQuotaLeft) {
    m_server.on(QStringLiteral("/v2/identify/all"), {.body = R"({
        "remainingIdentificationRequests": 487,
        "results": [
          {"score": 0.876, "species": {"scientificNameWithoutAuthor": " Solanum lycopersicum ",
             "family": {"scientificNameWithoutAuthor": "Solanaceae"}, "commonNames": ["", "  Tomato  ", 7, "Love apple"]}},
          {"score": 0.2, "species": {"scientificName": "Ocimum basilicum L."}},
          {"score": 0.1, "species": {"commonNames": ["Nameless"]}},
          {"score": 0.1},
          "not an object",
          {"species": {"scientificNameWithoutAuthor": "Mentha spicata"}}
        ]})"});
    const PlantNetResult result = identify(photos(1));
    EXPECT_EQ(result.remainingIdentificationRequests, 487);
    // Three of the six entries survive. An entry without a scientific name is dropped even if it
    // has a common name, as Nameless shows, and so is one that is no object. The guard also
    // protects the indexing below.
    ASSERT_EQ(result.matches.size(), 3u);
    EXPECT_DOUBLE_EQ(result.matches[0].score, 0.876);
    EXPECT_EQ(result.matches[0].scientificName, QStringLiteral("Solanum lycopersicum"));
    EXPECT_EQ(result.matches[0].family, QStringLiteral("Solanaceae"));
    // The empty text and the number 7 are skipped and the rest is trimmed, with the order kept, so
    // Tomato is also the best common name.
    EXPECT_EQ(result.matches[0].commonNames,
              (QStringList{QStringLiteral("Tomato"), QStringLiteral("Love apple")}));
    EXPECT_EQ(result.matches[0].bestCommonName(), QStringLiteral("Tomato"));
    // With no name without author in the entry, the full scientific name is used and keeps its
    // author's mark.
    EXPECT_EQ(result.matches[1].scientificName, QStringLiteral("Ocimum basilicum L."));
    EXPECT_EQ(result.matches[1].bestCommonName(), std::nullopt);
    // The last entry has no score; it is kept and counts as 0.
    EXPECT_DOUBLE_EQ(result.matches[2].score, 0.0);
}

TEST_F(PlantNetServiceTest, AQuotaThatIsNotAWholeNumberIsUnknown) {
    // The quota is absent, a text and a fraction in turn. None of them is converted or rounded,
    // and none of them fails the call.
    for (const char* body : {R"({"results":[]})", R"({"results":[],"remainingIdentificationRequests":"12"})",
                             R"({"results":[],"remainingIdentificationRequests":1.5})"}) {
        m_server.on(QStringLiteral("/v2/identify/all"), {.body = body});
        EXPECT_EQ(identify(photos(1)).remainingIdentificationRequests, std::nullopt) << body;
    }
}

TEST_F(PlantNetServiceTest, RefusalsCarryTheServicesMessageOrTheStatus) {
    // One answer and the message it must lead to. A message that is not text, as in the 500 row,
    // or an empty body falls back to the status, and a 200 with an empty body is refused as well.
    struct Case {
        int status;
        QByteArray body;
        QString message;
    } cases[] = {
        {401, R"({"statusCode":401,"error":"Unauthorized","message":"Invalid API key"})", "Invalid API key"},
        {429, R"({"statusCode":429,"message":"Too many requests"})", "Too many requests"},
        {500, R"({"message":{"nested":true}})", "PlantNet returned 500"},
        {404, "", "PlantNet returned 404"},
        {200, "", "Empty response from PlantNet"},
    };
    // Written once and sent again for each row, as the files do not matter here.
    const auto files = photos(1);
    for (const auto& c : cases) {
        m_server.on(QStringLiteral("/v2/identify/all"), {.status = c.status, .body = c.body});
        EXPECT_EQ(refusal(files), c.message) << c.status;
    }
}

TEST_F(PlantNetServiceTest, AStalledAnswerIsATimeOutWhoseTextHoldsNoKey) {
    // The answer is held back for 2000 ms against a receive time-out of 150 ms, so the time-out
    // comes first by a wide margin.
    m_server.on(QStringLiteral("/v2/identify/all"), {.body = R"({"results":[]})", .delayMs = 2000});
    auto scope = m_server.serve(QString::fromLatin1(PlantNetService::kService), QStringLiteral("/v2"));
    // Starts from the service's own options, so the time-out is the one setting that differs from
    // normal use.
    HttpClientOptions options = PlantNetService::defaultClient().options();
    options.receiveTimeoutMs = 150;
    try {
        PlantNetService(HttpClient(options)).identify(QStringLiteral("secret-key-123"), photos(1));
        ADD_FAILURE() << "no time-out";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::receiveTimeout);
        // A time-out counts as being offline, so callers that test isOffline() take that path here
        // too.
        EXPECT_TRUE(e.isOffline());
        // The key travels in the query of the address, so an error text that quoted the full
        // address would give it away.
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(QStringLiteral("secret-key-123")));
    }
}

TEST_F(PlantNetServiceTest, ACancelledCallEndsAtOnce) {
    m_server.on(QStringLiteral("/v2/identify/all"), {.body = R"({"results":[]})", .delayMs = 5000});
    auto scope = m_server.serve(QString::fromLatin1(PlantNetService::kService), QStringLiteral("/v2"));
    auto cancel = std::make_shared<HttpCancelToken>();
    // Cancelled before the call begins, so the outcome does not hang on timing between threads.
    cancel->cancel();
    try {
        PlantNetService().identify(QStringLiteral("k"), photos(1), cancel);
        ADD_FAILURE() << "not cancelled";
    } catch (const HttpError& e) {
        // A cancelled call has its own kind and must not look like a time-out.
        EXPECT_EQ(e.kind(), HttpError::Kind::cancelled);
    }
}

} // namespace
} // namespace vd
