#include "data/services/sync/lan_http_server.h"

#include "support/wait_until.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vd::test {
namespace {

QByteArray postHead(qint64 length, bool known) {
    return "POST /x HTTP/1.1\r\nHost: 127.0.0.1\r\n" + QByteArray(known ? "X-Known: 1\r\n" : "") +
           "Content-Length: " + QByteArray::number(length) + "\r\n\r\n";
}

// A server on 127.0.0.1 that answers 200 at once; a request with "X-Known" counts as a paired
// peer's.
class LanHttpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server =
            std::make_unique<LanHttpServer>([](LanHttpServer::Request, LanHttpServer::Responder respond) {
                respond({200, "ok", {}});
            });
        server->admit = [](const LanHttpServer::Request& head) {
            return LanHttpServer::Admission{LanHttpServer::kMaxBodyBytes, !head.header("X-Known").isEmpty(),
                                            0};
        };
        ASSERT_TRUE(server->listen({QHostAddress(QHostAddress::LocalHost)}, 0));
    }

    std::unique_ptr<QTcpSocket> connectOne() {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server->port());
        EXPECT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; }));
        return socket;
    }
    // The status of the answer `socket` gets, 0 when it is closed without one.
    static int statusOf(QTcpSocket& socket, int waitMs = 5000) {
        QByteArray received;
        waitUntil(
            [&] {
                received += socket.readAll();
                return received.contains("\r\n\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
            },
            waitMs);
        return received.startsWith("HTTP/1.1 ") ? received.mid(9, 3).toInt() : 0;
    }

    std::unique_ptr<LanHttpServer> server;
};

// A client that declares a large body and then sends a byte now and then is closed once the grace
// has passed, not after the body's whole allowance.
TEST_F(LanHttpServerTest, ATrickleBehindALargeDeclaredLengthIsClosedNearTheMinimumRate) {
    server->rateGraceMs = 1'000;
    auto socket = connectOne();
    socket->write(postHead(LanHttpServer::kMaxBodyBytes, true));
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, [&] { socket->write("x"); });
    drip.start(100);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::UnconnectedState; }, 10'000));
    EXPECT_LT(clock.elapsed(), 4'000);
    EXPECT_GE(clock.elapsed(), 900);
}

// However slow, no request holds its slot past the fixed ceiling.
TEST_F(LanHttpServerTest, NoRequestOutlivesTheCeiling) {
    server->maxRequestMs = 1'500;
    server->minBytesPerSecond = 1;
    auto socket = connectOne();
    socket->write(postHead(LanHttpServer::kMaxBodyBytes, true));
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, [&] { socket->write("x"); });
    drip.start(50);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::UnconnectedState; }, 10'000));
    EXPECT_LT(clock.elapsed(), 3'000);
}

// Connections that never send their headers fill the unknown senders' slots; a paired peer still
// gets in, the oldest of them giving way, and so does a later unknown one.
TEST_F(LanHttpServerTest, SilentConnectionsNeverKeepAPeerOut) {
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    for (std::size_t i = 0; i < LanHttpServer::kMaxConnections + 4; ++i)
        silent.push_back(connectOne());
    waitUntil([] { return false; }, 200);
    for (const bool known : {true, false}) {
        SCOPED_TRACE(known ? "known" : "unknown");
        auto peer = connectOne();
        peer->write(postHead(2, known) + "{}");
        EXPECT_EQ(statusOf(*peer), 200);
    }
    int open = 0;
    for (const auto& socket : silent)
        open += socket->state() == QAbstractSocket::ConnectedState;
    EXPECT_LE(open, int(LanHttpServer::kMaxUnknownConnections));
}

// Only one unknown sender at a time sends a large body; a small one or a paired peer's is not held up.
TEST_F(LanHttpServerTest, LargeBodiesOfUnknownSendersAreReadOneAtATime) {
    const qint64 large = LanHttpServer::kMaxConcurrentUnknownBodyBytes + 1;
    auto first = connectOne();
    first->write(postHead(large, false) + "{");
    waitUntil([] { return false; }, 200);
    auto second = connectOne();
    second->write(postHead(large, false));
    EXPECT_EQ(statusOf(*second), 503);
    auto small = connectOne();
    small->write(postHead(2, false) + "{}");
    EXPECT_EQ(statusOf(*small), 200);
    auto known = connectOne();
    known->write(postHead(large, true) + QByteArray(large, 'x'));
    EXPECT_EQ(statusOf(*known), 200);
    first->write(QByteArray(large - 1, 'x'));
    EXPECT_EQ(statusOf(*first), 200);
}

} // namespace
} // namespace vd::test
