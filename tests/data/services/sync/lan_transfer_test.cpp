#include "data/services/api_keys/api_key_storage.h"
#include "data/services/sync/lan_sync_transport.h"
#include "data/services/sync/lan_transfer_receiver.h"
#include "data/services/sync/lan_transfer_sender.h"
#include "support/captured_crash_log.h"
#include "support/fake_plugins.h"
#include "support/wait_until.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace vd::test {
namespace {

using Json = nlohmann::ordered_json;

class LanTransferTest : public ::testing::Test {
protected:
    ProtectedSecrets receiverSecrets() { return ProtectedSecrets(receiving, nullptr); }
    ApiKeyStorage receiverKeys() { return ApiKeyStorage(receiverSecrets()); }
    std::unique_ptr<LanReceiverHandle> startKeys(int lifetimeMs = 60'000) {
        LanTransferReceiver::Options options;
        options.bindAddresses = {QHostAddress(QHostAddress::LocalHost)};
        options.lifetimeMs = lifetimeMs;
        return KeyTransferReceiver(receiverSecrets()).start(options);
    }
    TransferResult sendBundle(const LanReceiverHandle& to, const Json& bundle, const QString& code = {}) {
        return sender.send([bundle] { return bundle; }, code.isEmpty() ? to.code() : code,
                           QStringLiteral("127.0.0.1"), to.port());
    }

    CapturedCrashLog log;
    std::shared_ptr<FakeSecretStore> receiving = std::make_shared<FakeSecretStore>();
    LanTransferSender sender;
};

TEST_F(LanTransferTest, KeysCrossOnceTrimmedUnknownNamesSkippedAndABlankDeletesNothing) {
    receiverKeys().write(ApiProvider::openai, QStringLiteral("sk-old"));
    auto receiver = startKeys();
    ASSERT_EQ(receiver->code().size(), 6);
    EXPECT_FALSE(receiver->addresses().empty());
    for (const auto& bound : receiver->boundAddresses())
        EXPECT_EQ(bound, QHostAddress(QHostAddress::LocalHost));

    const Json bundle{{"keys", {{"groq", "  k  "}, {"no_such_service", "x"}, {"openai", "   "}}}};
    EXPECT_EQ(sendBundle(*receiver, bundle), TransferResult::sent);
    ASSERT_EQ(receiver->result(), TransferResult::success);
    EXPECT_EQ(receiverKeys().read(ApiProvider::groq), QStringLiteral("k"));
    EXPECT_EQ(receiverKeys().read(ApiProvider::openai), QStringLiteral("sk-old"));
    // One transfer only: the port is closed, and a cancel now keeps the success.
    EXPECT_EQ(sendBundle(*receiver, bundle), TransferResult::networkError);
    receiver->cancel();
    EXPECT_EQ(receiver->result(), TransferResult::success);
}

TEST_F(LanTransferTest, TheAppliedCountIsTheAnswer) {
    KeyTransferReceiver keys(receiverSecrets());
    const ApplyOutcome outcome = keys.apply(Json{{"keys", {{"groq", "  k  "}, {"no_such_service", "x"}}}});
    EXPECT_EQ(outcome.applied, 1);
    EXPECT_FALSE(outcome.error);
}

TEST_F(LanTransferTest, AWrongCodeOrABadBundleClosesTheReceiverAndWritesNothing) {
    struct Case {
        Json bundle;
        bool wrongCode;
        TransferResult sent;
        TransferResult received;
    };
    const Case cases[] = {
        {Json{{"keys", {{"groq", "k"}}}}, true, TransferResult::badCode, TransferResult::badCode},
        {Json{{"keys", {{"groq", "k"}, {"openai", 5}}}}, false, TransferResult::applyFailed,
         TransferResult::applyFailed},
        {Json{{"version", 1}, {"zip_b64", "AAAA"}}, false, TransferResult::applyFailed,
         TransferResult::applyFailed},
    };
    for (const Case& c : cases) {
        auto receiver = startKeys();
        const QString code = c.wrongCode
                                 ? (receiver->code() == QStringLiteral("000000") ? QStringLiteral("111111")
                                                                                 : QStringLiteral("000000"))
                                 : QString();
        EXPECT_EQ(sendBundle(*receiver, c.bundle, code), c.sent);
        EXPECT_EQ(receiver->result(), c.received);
        EXPECT_FALSE(receiverKeys().read(ApiProvider::groq));
        if (c.sent == TransferResult::applyFailed) {
            ASSERT_TRUE(sender.lastError);
            EXPECT_TRUE(sender.lastError->startsWith(QStringLiteral("Bad key bundle: ")))
                << sender.lastError->toStdString();
        }
    }
}

TEST_F(LanTransferTest, TheLifetimeEndsInTimeoutUnlessATransferIsAlreadyApplying) {
    auto idle = startKeys(150);
    const quint16 port = idle->port();
    ASSERT_TRUE(waitUntil([&] { return idle->finished(); }, 3000));
    EXPECT_EQ(idle->result(), TransferResult::timeout);
    EXPECT_THROW(LanSyncTransport::send(QStringLiteral("127.0.0.1"), port, "GET", "/handshake", {}, {}, 2000),
                 LanTransportError);

    LanTransferReceiver::Options options;
    options.bindAddresses = {QHostAddress(QHostAddress::LocalHost)};
    options.lifetimeMs = 1500;
    QElapsedTimer started;
    started.start();
    auto slow = LanTransferReceiver::start(
        [&started](const Json&) {
            // Still applying when the lifetime runs out.
            waitUntil([&] { return started.elapsed() > 2000; }, 5000);
            return ApplyOutcome{1, std::nullopt};
        },
        options);
    EXPECT_EQ(sendBundle(*slow, Json{{"keys", Json::object()}}), TransferResult::sent);
    EXPECT_EQ(slow->result(), TransferResult::success);
}

TEST_F(LanTransferTest, StrayRequestsLeaveItOpenAndAnOversizedBodyIsRefused) {
    auto receiver = startKeys();
    const QString host = QStringLiteral("127.0.0.1");
    EXPECT_EQ(LanSyncTransport::send(host, receiver->port(), "GET", "/handshake", {}, {}, 5000).status, 200);
    EXPECT_EQ(LanSyncTransport::send(host, receiver->port(), "GET", "/sync-handshake", {}, {}, 5000).status,
              404);
    EXPECT_EQ(LanSyncTransport::send(host, receiver->port(), "POST", "/transfer",
                                     {{"Content-Type", "application/json"}}, QByteArray("{not json"), 5000)
                  .status,
              500);
    EXPECT_EQ(LanSyncTransport::send(host, receiver->port(), "POST", "/transfer",
                                     {{"Content-Type", "application/json"}}, QByteArray(1024 * 1024, 'x'),
                                     5000)
                  .status,
              413);
    EXPECT_FALSE(receiver->finished());
    receiver->cancel();
    EXPECT_EQ(receiver->result(), TransferResult::cancelled);
}

TEST_F(LanTransferTest, USBTetheringComesFirstAndAPublicAddressIsNeverDialled) {
    std::vector<LanAddress> addresses{
        {QStringLiteral("10.0.0.2"), QStringLiteral("eth0"), LanAddressKind::privateLan},
        {QStringLiteral("127.0.0.1"), QStringLiteral("lo"), LanAddressKind::loopback},
        {QStringLiteral("192.168.42.129"), QStringLiteral("rndis0"), LanAddressKind::usbTether}};
    LanTransferReceiver::sortAddresses(addresses);
    EXPECT_EQ(addresses[0].kind, LanAddressKind::usbTether);
    EXPECT_EQ(addresses[1].kind, LanAddressKind::privateLan);
    EXPECT_EQ(addresses[2].kind, LanAddressKind::loopback);

    QElapsedTimer clock;
    clock.start();
    KeyTransferSender keys(ProtectedSecrets(std::make_shared<FakeSecretStore>(), nullptr));
    EXPECT_EQ(keys.send(QStringLiteral("123456"), QStringLiteral("8.8.8.8"), 4000),
              TransferResult::networkError);
    EXPECT_LT(clock.elapsed(), 1000);
}

} // namespace
} // namespace vd::test
