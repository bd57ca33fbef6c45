#include "platform/http_client.h"

#include "platform/service_settings.h"
#include "support/local_http_server.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>
#include <QTimer>
#include <QUnhandledException>
#include <gtest/gtest.h>

namespace vd {
namespace {

using test::LocalHttpServer;

HttpClientOptions optionsFor(const QString& service, int connectMs = 2000, int receiveMs = 2000) {
    return {.service = service,
            .defaultBaseUrl = QStringLiteral("http://127.0.0.1:9/unused"),
            .connectTimeoutMs = connectMs,
            .receiveTimeoutMs = receiveMs};
}

HttpError::Kind kindOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const HttpError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "expected an HttpError";
    return HttpError::Kind::unknown;
}

class HttpClientTest : public ::testing::Test {
protected:
    LocalHttpServer server;
    std::unique_ptr<ScopedServiceOverride> scope =
        server.serve(QStringLiteral("testService"), QStringLiteral("/v1"));
    HttpClient client{optionsFor(QStringLiteral("testService"))};
};

TEST_F(HttpClientTest, SendsHeadersAndAnEncodedQueryToTheBaseAddressFromSettings) {
    server.on(QStringLiteral("/v1/archive"), {.body = R"({"ok":true})"});
    const HttpResponse response =
        client.get(QStringLiteral("/archive"), {{QStringLiteral("q"), QStringLiteral("a b+c&d=e/ü%")},
                                                {QStringLiteral("latitude"), QStringLiteral("40.7")}});
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(response.isOk());
    EXPECT_TRUE(response.json().object().value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(response.header("content-type"), "application/json");

    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->header("user-agent"), QByteArray("Verdamira/") + VERDAMIRA_VERSION);
    EXPECT_EQ(request->header("accept"), "application/json");
    EXPECT_EQ(request->query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
              QStringLiteral("a b+c&d=e/ü%"));
    EXPECT_TRUE(request->rawQuery.startsWith("q="));
    EXPECT_EQ(server.count(QStringLiteral("/v1/archive")), 1);
}

TEST_F(HttpClientTest, PercentEncodesPathSegments) {
    server.on(QStringLiteral("/v1/species/a/b c?#/"), {.body = "{}"});
    const HttpResponse response = client.get(
        QStringLiteral("/species/") + HttpClient::segment(QStringLiteral("a/b c?#")) + QStringLiteral("/"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(server.lastRequest()->rawPath, "/v1/species/a%2Fb%20c%3F%23/");
}

TEST_F(HttpClientTest, StatusPolicyDecidesWhatIsAnAnswer) {
    struct Case {
        int status;
        StatusPolicy policy;
        bool answer;
    };
    const Case cases[] = {
        {200, StatusPolicy::anyBelow600(), true}, {404, StatusPolicy::anyBelow600(), true},
        {500, StatusPolicy::anyBelow600(), true}, {404, StatusPolicy::successOnly(), false},
        {201, StatusPolicy::successOnly(), true}, {429, StatusPolicy::below(500), true},
        {500, StatusPolicy::below(500), false},   {503, StatusPolicy::below(500), false},
    };
    for (const Case& c : cases) {
        server.on(QStringLiteral("/v1/s"), {.status = c.status, .body = "x"});
        const HttpRequest request{.path = QStringLiteral("/s"), .statuses = c.policy};
        if (c.answer) {
            EXPECT_EQ(client.send(request).status, c.status);
            continue;
        }
        try {
            client.send(request);
            ADD_FAILURE() << c.status << " should be rejected";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.kind(), HttpError::Kind::badResponse);
            EXPECT_EQ(e.status(), c.status);
        }
    }
}

TEST_F(HttpClientTest, ErrorTextsNeverCarryTheQuery) {
    server.on(QStringLiteral("/v1/plants"), {.status = 401});
    HttpClient strict({.service = QStringLiteral("testService"), .statuses = StatusPolicy::successOnly()});
    try {
        strict.get(QStringLiteral("/plants"), {{QStringLiteral("api_key"), QStringLiteral("SECRET-123")}});
        FAIL();
    } catch (const HttpError& e) {
        const QString text = QString::fromUtf8(e.what());
        EXPECT_FALSE(text.contains(QStringLiteral("SECRET"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("api_key"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("/v1/plants")));
        EXPECT_TRUE(text.contains(QStringLiteral("401")));
    }
}

TEST_F(HttpClientTest, BrokenJsonIsABadBody) {
    server.on(QStringLiteral("/v1/broken"), {.body = "{not json"});
    const HttpResponse response = client.get(QStringLiteral("/broken"));
    EXPECT_EQ(kindOf([&] { (void)response.json(); }), HttpError::Kind::badBody);
}

TEST_F(HttpClientTest, SilencePastTheReceiveLimitIsAReceiveTimeout) {
    server.on(QStringLiteral("/v1/slow"), {.body = "{}", .delayMs = 1500});
    HttpClient impatient(optionsFor(QStringLiteral("testService"), 2000, 200));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(kindOf([&] { impatient.get(QStringLiteral("/slow")); }), HttpError::Kind::receiveTimeout);
    EXPECT_LT(timer.elapsed(), 1200);
}

TEST_F(HttpClientTest, AnAnswerWithinTheLimitArrives) {
    server.on(QStringLiteral("/v1/slow"), {.body = "{}", .delayMs = 100});
    EXPECT_EQ(client.get(QStringLiteral("/slow")).status, 200);
}

TEST_F(HttpClientTest, AServerTricklingBytesIsStoppedByTheOverallDeadline) {
    // Never silent long enough for the receive limit, never finished: only the deadline ends it.
    server.on(QStringLiteral("/v1/drip"), {.body = QByteArray(400, 'x'), .trickleMs = 20});
    HttpClientOptions options = optionsFor(QStringLiteral("testService"), 2000, 2000);
    options.deadlineMs = 300;
    HttpClient client(options);
    QElapsedTimer timer;
    timer.start();
    try {
        client.get(QStringLiteral("/drip"));
        FAIL() << "a trickling answer must not hold the request";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::receiveTimeout);
        EXPECT_TRUE(e.isOffline());
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("no complete answer"))) << e.what();
    }
    EXPECT_LT(timer.elapsed(), 2000);
}

TEST_F(HttpClientTest, ARequestMayChooseItsOwnDeadline) {
    server.on(QStringLiteral("/v1/drip"), {.body = "{\"a\":1}", .trickleMs = 20});
    HttpClientOptions options = optionsFor(QStringLiteral("testService"));
    options.deadlineMs = 60;
    const HttpClient hasty(options);
    EXPECT_EQ(hasty.send({.path = QStringLiteral("/drip"), .deadlineMs = 5000}).body, "{\"a\":1}");

    options.deadlineMs = 5000;
    const HttpClient patient(options);
    EXPECT_EQ(kindOf([&] { patient.send({.path = QStringLiteral("/drip"), .deadlineMs = 60}); }),
              HttpError::Kind::receiveTimeout);
}

// Servers that try to hold, flood or fool the client. Each case ends fast with its failure, and a
// key the client sends never reaches the second server.
TEST(HttpClientHostileServers, EachEndsInBoundedTimeWithTheRightFailure) {
    LocalHttpServer server;
    LocalHttpServer other;
    auto scope = server.serve(QStringLiteral("hostileService"), QStringLiteral("/v1"));
    const QByteArray otherAddress = other.url(QStringLiteral("/stolen")).toEncoded();
    other.on(QStringLiteral("/stolen"), {.body = R"({"got":"it"})"});
    server.on(QStringLiteral("/v1/flood"), {.body = QByteArray(64 * 1024, 'x'), .endless = true});
    server.on(QStringLiteral("/v1/large"), {.body = QByteArray(300 * 1024, 'y')});
    server.on(QStringLiteral("/v1/short"), {.body = QByteArray(999, 'z'), .declaredLength = 100000});
    server.on(QStringLiteral("/v1/short-404"),
              {.status = 404, .body = QByteArray(10, 'z'), .declaredLength = 500});
    server.on(QStringLiteral("/v1/away"), LocalHttpServer::redirect(otherAddress));
    server.on(QStringLiteral("/v1/moved"), LocalHttpServer::redirect("/v1/here"));
    server.on(QStringLiteral("/v1/here"), {.body = R"({"here":true})"});
    server.on(QStringLiteral("/v1/loop"), LocalHttpServer::redirect("/v1/loop"));
    server.on(QStringLiteral("/v1/outside"), LocalHttpServer::redirect("http://example.org/x"));

    struct Case {
        const char* what;
        const char* path;
        QStringList redirectHosts;
        std::optional<HttpError::Kind> failure; // none: an answer
        QByteArray body{};
        // An endless body on a loaded machine may stall long enough for the silence limit to end it
        // first; either way it fails within the deadline instead of filling memory.
        std::optional<HttpError::Kind> orFailure{};
    };
    const std::vector<Case> cases{
        {"an endless body", "/flood", {}, HttpError::Kind::badBody, {}, HttpError::Kind::receiveTimeout},
        {"a body larger than the cap", "/large", {}, HttpError::Kind::badBody},
        {"a body cut short after the headers", "/short", {}, HttpError::Kind::badBody},
        {"a body cut short, whatever the status", "/short-404", {}, HttpError::Kind::badBody},
        {"a redirect to another host", "/away", {}, HttpError::Kind::badResponse},
        {"a redirect to a host the client names",
         "/away",
         {other.url().authority()},
         std::nullopt,
         R"({"got":"it"})"},
        {"a redirect to the same host", "/moved", {}, std::nullopt, R"({"here":true})"},
        {"a redirect loop", "/loop", {}, HttpError::Kind::badResponse},
        {"a redirect off this computer",
         "/outside",
         {QStringLiteral("example.org")},
         HttpError::Kind::connectionError},
    };
    for (const Case& c : cases) {
        server.clearRequests();
        other.clearRequests();
        HttpClientOptions options = optionsFor(QStringLiteral("hostileService"), 2000, 2000);
        options.deadlineMs = 8000;
        options.maxBodyBytes = 256 * 1024;
        options.headers = {{"X-Api-Key", "SECRET-KEY"}};
        options.redirectHosts = c.redirectHosts;
        const HttpClient client(options);
        QElapsedTimer timer;
        timer.start();
        try {
            const HttpResponse response = client.get(QString::fromLatin1(c.path));
            EXPECT_FALSE(c.failure) << c.what << ": answered " << response.status;
            EXPECT_EQ(response.status, 200) << c.what;
            EXPECT_EQ(response.body, c.body) << c.what;
        } catch (const HttpError& e) {
            if (!c.orFailure || e.kind() != *c.orFailure) {
                EXPECT_EQ(std::optional<HttpError::Kind>(e.kind()), c.failure) << c.what << ": " << e.what();
            }
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("SECRET"))) << c.what;
        }
        EXPECT_LT(timer.elapsed(), c.orFailure ? 9000 : 4000) << c.what << " must end by the deadline";
        for (const auto& request : other.requests())
            EXPECT_TRUE(request.header("x-api-key").isEmpty()) << c.what << ": the key reached another host";
        for (const auto& request : server.requests())
            EXPECT_EQ(request.header("x-api-key"), "SECRET-KEY") << c.what;
    }
}

// A caller's thread that stalls while a flood arrives, as on a starved machine: Qt's network thread
// may hold only its bounded buffer meanwhile, for a request with a body as for one without.
TEST_F(HttpClientTest, AFloodWhileTheCallerStallsTakesOnlyTheBoundedBuffer) {
    // A moment after the request, as across a network: the bound reaches Qt's network thread only
    // once the request has started.
    server.on(QStringLiteral("/v1/flood"),
              {.body = QByteArray(64 * 1024, 'x'), .delayMs = 100, .endless = true});
    constexpr qint64 kCap = 1024 * 1024;
    // What the loopback connection's kernel buffers take besides; unbounded, it was gigabytes.
    constexpr qint64 kSocketSlack = 16 * 1024 * 1024;
    for (const QByteArray& method : {QByteArray("GET"), QByteArray("POST")}) {
        SCOPED_TRACE(method.constData());
        server.resetBytesSent();
        // Once the flood is under way, the caller's loop stops turning for a while.
        QTimer stall;
        QObject::connect(&stall, &QTimer::timeout, [this, &stall] {
            if (server.bytesSent() == 0)
                return;
            stall.stop();
            QThread::msleep(800);
        });
        stall.start(1);
        EXPECT_EQ(kindOf([&] {
                      client.send({.method = method,
                                   .path = QStringLiteral("/flood"),
                                   .body = method == "POST" ? QByteArray("{}") : QByteArray(),
                                   .maxBodyBytes = kCap});
                  }),
                  HttpError::Kind::badBody);
        EXPECT_LT(server.bytesSent(), kCap + kSocketSlack);
    }
}

TEST_F(HttpClientTest, ABodyWithinTheCapArrivesWhole) {
    server.on(QStringLiteral("/v1/big"), {.body = QByteArray(200 * 1024, 'b')});
    HttpClientOptions options = optionsFor(QStringLiteral("testService"));
    options.maxBodyBytes = 200 * 1024;
    EXPECT_EQ(HttpClient(options).get(QStringLiteral("/big")).body.size(), 200 * 1024);
    EXPECT_EQ(
        kindOf([&] { HttpClient(options).send({.path = QStringLiteral("/big"), .maxBodyBytes = 1024}); }),
        HttpError::Kind::badBody);
}

TEST(HttpClientFailures, RefusedAndUnreachableAreConnectionErrors) {
    quint16 closedPort = 0;
    {
        LocalHttpServer gone;
        closedPort = gone.port();
    }
    ScopedServiceOverride scope(QStringLiteral("closedService"),
                                QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)));
    HttpClient client(optionsFor(QStringLiteral("closedService")));
    try {
        client.get(QStringLiteral("/x"));
        FAIL();
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::connectionError);
        EXPECT_TRUE(e.isOffline());
    }
}

TEST(HttpClientFailures, AClosedConnectionWithoutAnswerIsAConnectionError) {
    LocalHttpServer server;
    server.on(QStringLiteral("/gone"), {.drop = true});
    auto scope = server.serve(QStringLiteral("dropService"));
    HttpClient client(optionsFor(QStringLiteral("dropService")));
    EXPECT_EQ(kindOf([&] { client.get(QStringLiteral("/gone")); }), HttpError::Kind::connectionError);
}

TEST(HttpClientFailures, AHostThatNeverAcceptsIsAConnectTimeout) {
    test::UnansweredPort port;
    if (!port.ok())
        GTEST_SKIP() << "no loopback socket";
    ScopedServiceOverride scope(QStringLiteral("hungService"), port.url());
    HttpClient client(optionsFor(QStringLiteral("hungService"), 300, 5000));
    QElapsedTimer timer;
    timer.start();
    const HttpError::Kind kind = kindOf([&] { client.get(QStringLiteral("/x")); });
    // A kernel that answers the handshake anyway leaves only the receive limit to stop it.
    EXPECT_TRUE(kind == HttpError::Kind::connectTimeout || kind == HttpError::Kind::receiveTimeout);
    EXPECT_LT(timer.elapsed(), 6000);
}

// A run's deadline bounds every request of the thread, whatever the client's own limits: a slow
// answer ends when the run's time does, a request after it fails at once, and the scope ends.
TEST_F(HttpClientTest, ARunDeadlineBoundsEveryRequestOfTheThread) {
    server.on(QStringLiteral("/v1/slow"), {.body = "{}", .delayMs = 3000});
    server.on(QStringLiteral("/v1/fast"), {.body = "{}"});
    HttpClient patient(optionsFor(QStringLiteral("testService"), 5000, 5000));
    QElapsedTimer timer;
    timer.start();
    {
        const HttpRunDeadline run(QDeadlineTimer(400));
        EXPECT_EQ(HttpRunDeadline::current()->deadline(), run.current()->deadline());
        EXPECT_EQ(kindOf([&] { patient.get(QStringLiteral("/slow")); }), HttpError::Kind::receiveTimeout);
        EXPECT_LT(timer.elapsed(), 2000);
        // A timer may fire a few milliseconds early; the next request starts once the time is up.
        while (!HttpRunDeadline::current()->hasExpired())
            QThread::msleep(5);
        const int before = server.count(QStringLiteral("/v1/fast"));
        EXPECT_EQ(kindOf([&] { patient.get(QStringLiteral("/fast")); }), HttpError::Kind::receiveTimeout);
        EXPECT_EQ(server.count(QStringLiteral("/v1/fast")), before) << "nothing is sent once the time is up";
    }
    EXPECT_FALSE(HttpRunDeadline::current());
    EXPECT_EQ(patient.get(QStringLiteral("/fast")).status, 200);
    const HttpRunDeadline forever(QDeadlineTimer(QDeadlineTimer::Forever));
    EXPECT_EQ(patient.get(QStringLiteral("/fast")).status, 200) << "no deadline is no limit";
}

TEST(HttpClientFailures, OutsideAddressesAreRefusedInTests) {
    HttpClient client(
        {.service = QStringLiteral("nowhere"), .defaultBaseUrl = QStringLiteral("https://example.org")});
    EXPECT_EQ(kindOf([&] { client.get(QStringLiteral("/")); }), HttpError::Kind::connectionError);
}

TEST_F(HttpClientTest, CancellingEndsARunningRequest) {
    server.on(QStringLiteral("/v1/slow"), {.body = "{}", .delayMs = 1500});
    auto token = std::make_shared<HttpCancelToken>();
    QFuture<HttpResponse> future = client.sendAsync({.path = QStringLiteral("/slow"), .cancel = token});
    QThread::msleep(100);
    token->cancel();
    try {
        future.waitForFinished();
        FAIL();
    } catch (const QUnhandledException& wrapped) {
        try {
            std::rethrow_exception(wrapped.exception());
        } catch (const HttpError& e) {
            EXPECT_EQ(e.kind(), HttpError::Kind::cancelled);
        }
    }
}

TEST_F(HttpClientTest, SendAsyncRunsOffTheCallingThread) {
    server.on(QStringLiteral("/v1/a"), {.body = R"([1,2])"});
    QFuture<HttpResponse> future = client.sendAsync({.path = QStringLiteral("/a")});
    EXPECT_EQ(future.result().json().array().size(), 2);
}

TEST_F(HttpClientTest, PostsABodyWithItsHeaders) {
    server.on(QStringLiteral("/v1/p"), {.status = 201, .body = "{}"});
    const HttpResponse response = client.send({.method = "POST",
                                               .path = QStringLiteral("/p"),
                                               .headers = {{"Content-Type", "application/json"}},
                                               .body = R"({"a":1})"});
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(server.lastRequest()->method, "POST");
    EXPECT_EQ(server.lastRequest()->body, R"({"a":1})");
    EXPECT_EQ(server.lastRequest()->header("content-type"), "application/json");
}

// A cookie an answer sets never goes with a later request, nor with the next hop of a redirect,
// on the calling thread or a worker's.
TEST_F(HttpClientTest, NoAnswersCookieGoesWithALaterRequest) {
    LocalHttpServer::Route sets{.body = "{}", .headers = {{"Set-Cookie", "visit=1; Path=/"}}};
    server.on(QStringLiteral("/v1/sets"), sets);
    LocalHttpServer::Route movesAndSets = LocalHttpServer::redirect("/v1/plain");
    movesAndSets.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("hop=1; Path=/")));
    server.on(QStringLiteral("/v1/moves"), movesAndSets);
    server.on(QStringLiteral("/v1/plain"), {.body = "{}"});
    const struct {
        const char* name;
        bool onWorker;
    } cases[] = {{"on the calling thread", false}, {"on a worker thread", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto get = [&](const QString& path) {
            return c.onWorker ? client.sendAsync({.path = path}).result() : client.get(path);
        };
        for (int i = 0; i < 2; ++i) {
            server.clearRequests();
            EXPECT_EQ(get(QStringLiteral("/sets")).status, 200);
            EXPECT_EQ(get(QStringLiteral("/plain")).status, 200);
            EXPECT_EQ(get(QStringLiteral("/moves")).status, 200);
            const auto requests = server.requests();
            ASSERT_EQ(requests.size(), 4u);
            for (const auto& request : requests)
                EXPECT_TRUE(request.header("cookie").isEmpty()) << request.path.toStdString();
        }
    }
}

} // namespace
} // namespace vd
