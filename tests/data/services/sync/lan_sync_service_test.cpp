/*
 * Runs pairing and syncing between two garden databases, a and b, that live in one process and
 * talk over loopback HTTP. The fixture's deps() copies its timing and page-size fields into the
 * settings of a service, so a test changes those fields before it calls listen() or builds a
 * client. Listeners started with listen() are served by the test thread's own event loop, so the
 * raw socket helpers wait with waitUntil instead of blocking. Other tests run the listener on a
 * worker thread, or put a small HTTP server in the peer's place to give prepared answers. The
 * checks look at the returned result or status and at what is left in the tables, keyrings, peer
 * rows and page positions on both sides.
 */
#include "data/repositories/device_identity_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/sync/lan_http_server.h"
#include "data/services/sync/lan_listener_thread.h"
#include "data/services/sync/lan_sync_crypto.h"
#include "data/services/sync/lan_sync_service.h"
#include "data/services/sync/public/lan_sync_listener_manager.h"
#include "data/services/sync/public/pair_link.h"
#include "data/services/sync/public/sync_api.h"
#include "data/services/sync/sync_exception.h"
#include "data/services/sync/sync_page_book.h"
#include "data/services/sync/sync_peer_secret_store.h"
#include "data/services/sync/sync_time_text.h"
#include "data/stream/query_stream.h"
#include "platform/dns_sd_plugin.h"
#include "support/captured_crash_log.h"
#include "support/local_http_server.h"
#include "support/switchable_keyring.h"
#include "support/wait_until.h"
#include "sync_devices_fixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace vd::test {
namespace {

using Json = nlohmann::ordered_json;

// Plays the user who is asked to allow a pairing. With hold unset it answers inside the call with
// accept; with hold set it keeps the callback in pending, so a test can leave the question open or
// answer it late.
class ScriptedConsent : public PairingConsent {
public:
    // Stores the request before it calls answer, so whatever the answer sets off already finds the
    // ask in the list.
    void ask(const PairingAsk& request, std::function<void(bool)> answer) override {
        asked.push_back(request);
        askedOn = QThread::currentThread();
        if (!hold)
            answer(accept);
        else
            pending = std::move(answer);
    }
    bool accept = true;
    bool hold = false;
    std::vector<PairingAsk> asked;
    // Holds the callback of the latest held ask only; a second held ask overwrites it. It is empty
    // until hold has been set and ask has run, so a test checks it before calling it.
    std::function<void(bool)> pending;
    // Atomic because a listener on a worker thread writes it while the test thread reads it. The
    // vector of asks has no such protection, so the worker test reads only this field.
    std::atomic<QThread*> askedOn = nullptr;
};

// Services advertised in this process, found by every browse.
class FakeDnsSd : public DnsSdPlugin {
public:
    // Ties one advertised service to the lifetime of the handle given to the listener. It keeps a
    // raw pointer to its owner, so the FakeDnsSd has to outlive the registrations it hands out.
    class Registration : public DnsSdRegistration {
    public:
        Registration(FakeDnsSd* owner, DnsSdService service)
            : m_owner(owner) {
            // Appends and then remembers the position, which stays valid because entries are not
            // removed from live.
            m_owner->live.push_back(std::move(service));
            m_index = m_owner->live.size() - 1;
        }
        // Marks the entry as gone by setting its port to 0 instead of erasing it. Erasing would
        // shift the later entries: with registrations at 0 and 1, removing 0 would leave the other
        // one pointing past the end.
        ~Registration() override { m_owner->live[m_index].port = 0; }

    private:
        FakeDnsSd* m_owner;
        std::size_t m_index;
    };
    std::unique_ptr<DnsSdRegistration> registerService(const QString& name, const QString& type, quint16 port,
                                                       const QMap<QString, QByteArray>& txt) override {
        // Registering and browsing both add to the same list, so finding a type in it shows that
        // the type was used but not by which of the two calls.
        types << type;
        return std::make_unique<Registration>(this,
                                              DnsSdService{name, QStringLiteral("127.0.0.1"), port, txt});
    }
    // Ignores both the asked type and the wait, and returns at once with every entry whose port is
    // not 0. The copy in out means a caller's result does not change when a registration ends
    // later.
    std::vector<DnsSdService> browse(const QString& type, int) override {
        types << type;
        ++browses;
        std::vector<DnsSdService> out;
        for (const auto& service : live)
            if (service.port != 0)
                out.push_back(service);
        return out;
    }
    std::vector<DnsSdService> live;
    QStringList types;
    // Counts browse calls, which lets a test prove that a pass over many peers shares one
    // discovery.
    int browses = 0;
};

// Holds a parsed answer. A status of 0 means no status line arrived, for example because the
// connection was dropped without an answer, and the body is empty when the blank line after the
// headers was not seen.
struct RawAnswer {
    int status = 0;
    QByteArray body;
};

// A client that writes bytes as given and reads what comes back, the listener serving meanwhile.
RawAnswer rawSend(quint16 port, const QByteArray& bytes, int waitMs = 10000) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 3000);
    socket.write(bytes);
    QByteArray received;
    waitUntil(
        [&] {
            received += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        waitMs);
    // Picks up anything that came in after the last poll, which matters when the wait ended by its
    // time limit.
    received += socket.readAll();
    RawAnswer answer;
    // In "HTTP/1.1 200 OK" the version and its space take nine characters, so the three from index
    // 9 are "200". With too little data the text is empty and toInt gives 0.
    answer.status = received.mid(9, 3).toInt();
    const qsizetype end = received.indexOf("\r\n\r\n");
    answer.body = end < 0 ? QByteArray() : received.mid(end + 4);
    return answer;
}

// The status of an answer to `bytes`, written a piece at a time as the socket takes them and with
// the answer's body read and dropped, so that the client holds no second copy of a large request
// and none of a large answer.
int streamSend(quint16 port, const QByteArray& bytes, int waitMs) {
    constexpr qsizetype kPiece = 256 * 1024;
    QTcpSocket socket;
    // Without this limit the socket would take in a large answer as fast as it arrives, and the
    // client's own buffer would then show up in the memory the caller measures.
    socket.setReadBufferSize(kPiece);
    socket.connectToHost(QHostAddress::LocalHost, port);
    waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 3000);
    qsizetype sent = 0;
    QByteArray head;
    const auto readSome = [&] {
        // Drains the socket whether or not the bytes are needed. Just the start is kept, because
        // the status ends at byte 12: nine characters of version and space, then three digits.
        const QByteArray piece = socket.readAll();
        if (head.size() < 12)
            head += piece.left(12);
    };
    waitUntil(
        [&] {
            // Tops up the socket only while less than 512 KiB is waiting to go out. As one more
            // piece of 256 KiB may then be added, the queue stays below 768 KiB however large the
            // request is.
            while (sent < bytes.size() && socket.bytesToWrite() < 2 * kPiece) {
                const qsizetype n = std::min(kPiece, bytes.size() - sent);
                socket.write(bytes.constData() + sent, n);
                sent += n;
            }
            readSome();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        waitMs);
    readSome();
    return head.mid(9, 3).toInt();
}

// Builds a whole request with a Content-Length that matches the body. An empty sender leaves the
// device header out altogether, which is how a pairing, or an exchange that names no sender, is
// written.
QByteArray post(const QByteArray& path, const QByteArray& body, const QByteArray& sender = {}) {
    QByteArray head = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    if (!sender.isEmpty())
        head += "X-Verdamira-Sender-Device-Id: " + sender + "\r\n";
    return head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Fixture with two devices, each with its own keyring, preferences and consent, and one shared
// discovery. Device b usually listens while device a is the client, and actAs decides which of the
// two the process currently stands for.
class LanSyncTest : public SyncDevicesTest {
protected:
    // What belongs to one device apart from its database. It lives as long as the test, so a
    // listener that is closed and started again finds the same secrets and preferences as before.
    struct Side {
        std::shared_ptr<SwitchableKeyring> secrets = std::make_shared<SwitchableKeyring>();
        std::shared_ptr<FakePreferences> preferences = std::make_shared<FakePreferences>();
        std::shared_ptr<ScriptedConsent> consent = std::make_shared<ScriptedConsent>();
    };

    void SetUp() override {
        SyncDevicesTest::SetUp();
        // The transport's own clock keeps running; only the stamps are fixed.
        actAs(Device::a);
    }

    // Takes a snapshot: the timing and page values are copied here, so changing a field later does
    // not reach a service or listener already built. The enterDevice callback lets a service
    // switch the fixture to its own device, needed because both devices share one process.
    LanSyncDeps deps(Device d) {
        Side& side = d == Device::a ? m_sideA : m_sideB;
        return LanSyncDeps{.db = &db(d),
                           .secrets = ProtectedSecrets(side.secrets, nullptr),
                           .preferences = side.preferences,
                           .consent = side.consent,
                           .dnsSd = dnsSd,
                           .bindAddresses = {QHostAddress(QHostAddress::LocalHost)},
                           .requestDeadlineMs = deadlineMs,
                           .consentWaitMs = consentWaitMs,
                           .pageRows = pageRows,
                           .codeLifetimeMs = codeLifetimeMs,
                           .enterDevice = [this, d] { actAs(d); }};
    }
    Side& side(Device d) { return d == Device::a ? m_sideA : m_sideB; }
    QString idOf(Device d) { return DeviceIdentityRepository(db(d)).currentId(); }
    // The service object is a temporary and is gone when this returns; the handle alone keeps the
    // listener. The callback captures the fixture to append to paired, so the handle must not
    // outlive the test.
    std::unique_ptr<LanSyncListenerHandle> listen(Device d) {
        return LanSyncService(deps(d)).startListener([this](const QString& id) { paired << id; });
    }
    // An empty code means the one the listener shows at this moment. Passing a code explicitly is
    // for tests that want a wrong one or need to know exactly which one was tried.
    TransferResult pairAWithB(LanSyncListenerHandle& listenerB, const QString& code = {}) {
        LanSyncService client(deps(Device::a));
        return client.pair(code.isEmpty() ? listenerB.code() : code, QStringLiteral("127.0.0.1"),
                           listenerB.port(), std::nullopt);
    }
    // Reads the row that d keeps about other, afresh on each call. The result is a copy, so a test
    // can hold one and compare it with a later read to show that a request changed nothing.
    std::optional<SyncPeer> peerOf(Device d, Device other) {
        const auto row =
            db(d).selectFirst(QStringLiteral("SELECT * FROM sync_peers WHERE device_id = ?"), {idOf(other)});
        return row ? std::optional<SyncPeer>(SyncPeer::fromResult(*row)) : std::nullopt;
    }
    // Looks into the keyring of d directly, without going through the service. It is nullopt until
    // a pairing has stored a secret, and callers that dereference the result do so after a
    // successful pairing.
    std::optional<QString> secretOf(Device d, Device other) {
        return side(d).secrets->values.contains(SyncPeerSecretStore::keyFor(idOf(other)))
                   ? std::optional<QString>(
                         side(d).secrets->values.value(SyncPeerSecretStore::keyFor(idOf(other))))
                   : std::nullopt;
    }
    // An exchange request from A to B, sealed under their secret.
    QByteArray exchangeBody(const Json& plaintext) {
        // The keyring holds the secret as base64 text while the cipher takes raw bytes. This
        // dereferences the stored secret, so a and b must be paired before it is called.
        const auto key = QByteArray::fromBase64(secretOf(Device::a, Device::b)->toLatin1());
        return QByteArray::fromStdString(LanSyncCrypto::seal(key, plaintext).dump());
    }
    // A well-formed exchange with no rows, keys or preferences, used as a base to alter one member
    // at a time. It has no sent_at; tests that want to date the envelope add one.
    Json emptyExchange() {
        SyncDelta delta;
        delta.fromDeviceId = idOf(Device::a);
        delta.collectedAt = Clock::now();
        return Json{
            {"delta", delta.toJson()}, {"api_keys", Json::object()}, {"active_prefs", Json::object()}};
    }

    // An exchange from A of `rows` copies of `row` (its "id" numbered), sealed as a client seals it.
    QByteArray exchangeOf(const char* table, Json row, int rows) {
        // The row is turned into text once and split around a placeholder, which avoids building a
        // JSON object per row. An empty row becomes {"id":"@"}: the placeholder with its quotes
        // starts at 6 and takes 3 bytes, so row 7 is the first 6 bytes, then "r7" in quotes, then
        // the closing brace.
        row["id"] = "@";
        const QByteArray text = QByteArray::fromStdString(row.dump());
        const qsizetype at = text.indexOf("\"@\"");
        return exchangeOf(table, rows, [&](int i, QByteArray& plaintext) {
            plaintext.append(text.constData(), at);
            plaintext += "\"r" + QByteArray::number(i) + '"';
            plaintext.append(text.constData() + at + 3, text.size() - at - 3);
        });
    }
    // An exchange from A of `rows` rows of `table`, each written by `writeRow` (the row's number, the
    // text to add it to). Each form is made in memory reserved for it, so that making it costs
    // little more than the request itself.
    QByteArray exchangeOf(const char* table, int rows,
                          const std::function<void(int, QByteArray&)>& writeRow) {
        // The message is written as text by hand because a JSON tree of a million rows would
        // itself need far more memory than the message, and the tests that use this measure the
        // peak of the whole process.
        const QByteArray sender = idOf(Device::a).toUtf8();
        const auto key = QByteArray::fromBase64(secretOf(Device::a, Device::b)->toLatin1());
        QByteArray plaintext =
            R"({"delta":{"schema_version":)" + QByteArray::number(SyncDelta::kSchemaVersion) +
            R"(,"from_device_id":")" + sender + R"(","collected_at":")" +
            SyncTimeText::format(Clock::now()).toUtf8() + R"(","tables":{")" + table + R"(":[)";
        // The first row tells the size of all.
        QByteArray first;
        // Writes row 0 apart to learn its size, and the loop then reuses this text. So writeRow
        // runs once per row and in order, which matters to callers whose function changes a
        // captured object. With no rows it is not called at all.
        if (rows > 0)
            writeRow(0, first);
        // Sixteen spare bytes a row cover the comma and the longer numbers: r0 grows to r999999,
        // five characters more, plus one comma. The extra 1024 hold the closing members. Without
        // the reservation the buffer would be copied as it grows, with old and new text both in
        // memory.
        plaintext.reserve(plaintext.size() + 1024 + qsizetype(rows) * (first.size() + 16));
        for (int i = 0; i < rows; ++i) {
            if (i)
                plaintext += ',';
            if (i == 0)
                plaintext += first;
            else
                writeRow(i, plaintext);
        }
        first.clear();
        plaintext += R"(]}},"api_keys":{},"active_prefs":{},"sent_at":)" +
                     QByteArray::number(Clock::nowSeconds()) + "}";
        LanSyncCrypto::Sealed sealed =
            LanSyncCrypto::encrypt(key, LanSyncCrypto::randomBytes(LanSyncCrypto::kNonceBytes), plaintext);
        // Lets go of the plaintext before the request is built, so the plaintext, the ciphertext
        // and the encoded request are not all held together.
        plaintext = QByteArray();
        const QByteArray front = "{\"nonce\":\"" + sealed.nonce.toBase64() + "\",\"ciphertext\":\"";
        const QByteArray back = "\",\"tag\":\"" + sealed.tag.toBase64() + "\"}";
        // Base64 turns each started group of three bytes into four characters. Four bytes make two
        // groups, (4 + 2) / 3 = 2, and so 8 characters. The length is needed now because the
        // header goes in front of a body that is not encoded yet.
        const qsizetype encoded = (sealed.ciphertext.size() + 2) / 3 * 4;
        QByteArray request = post("/sync-exchange", {}, sender);
        // The request was made with an empty body and so ends in "Content-Length: 0" and a blank
        // line. These 21 bytes are cut off and the header is written again with the real length,
        // which leaves the other headers as post() writes them.
        request.chop(request.size() - request.lastIndexOf("Content-Length: "));
        request += "Content-Length: " + QByteArray::number(front.size() + encoded + back.size()) + "\r\n\r\n";
        request.reserve(request.size() + front.size() + encoded + back.size());
        request += front;
        // A piece at a time, each a multiple of three bytes, so that it encodes as the whole would.
        constexpr qsizetype kPiece = 3 * 256 * 1024;
        // fromRawData wraps the bytes without copying them, so the only temporary in each round is
        // one encoded piece of about 1 MB. The last piece may be shorter, and it alone can end in
        // padding.
        for (qsizetype from = 0; from < sealed.ciphertext.size(); from += kPiece)
            request += QByteArray::fromRawData(sealed.ciphertext.constData() + from,
                                               std::min(kPiece, sealed.ciphertext.size() - from))
                           .toBase64();
        request += back;
        return request;
    }

    // Both devices get this same object, so what b advertises is what a finds when it browses.
    std::shared_ptr<FakeDnsSd> dnsSd = std::make_shared<FakeDnsSd>();
    int deadlineMs = 30'000;
    int consentWaitMs = 120'000;
    int codeLifetimeMs = 60'000;
    int pageRows = SyncPageLimits::kRows;
    // The device ids reported by listeners started through listen(). Tests that start a listener
    // with their own callback leave it empty.
    QStringList paired;

private:
    Side m_sideA;
    Side m_sideB;
};

// Follows one accepted pairing from the question on b to the state on both sides, then sends one
// later row by an ordinary exchange. Different rows and an API key are planted first, so equal
// content at the end means that rows crossed in both directions.
TEST_F(LanSyncTest, APairingTheUserAcceptsLeavesEqualTablesSecretsAndRowsOnBothSides) {
    plantGarden(a(), QStringLiteral("a"), 2, kNow - 100);
    plantGarden(b(), QStringLiteral("b"), 2, kNow - 50);
    ApiKeyStorage(ProtectedSecrets(side(Device::a).secrets, nullptr))
        .write(ApiProvider::openai, QStringLiteral("sk-from-a"));
    auto listenerB = listen(Device::b);
    ASSERT_EQ(listenerB->code().size(), 6);
    EXPECT_TRUE(dnsSd->types.contains(QStringLiteral("_verdamira-sync._tcp")));
    for (const auto& bound : listenerB->boundAddresses())
        EXPECT_TRUE(isLocalNetworkAddress(bound.toString())) << bound.toString().toStdString();

    EXPECT_EQ(pairAWithB(*listenerB), TransferResult::success);
    ASSERT_EQ(side(Device::b).consent->asked.size(), 1u);
    const PairingAsk& ask = side(Device::b).consent->asked[0];
    EXPECT_EQ(ask.deviceId, idOf(Device::a));
    EXPECT_EQ(ask.address, QStringLiteral("127.0.0.1"));
    EXPECT_GT(ask.incomingRecords, 0);
    EXPECT_EQ(ask.incomingKeys, QStringList{QStringLiteral("openai")});
    EXPECT_EQ(paired, QStringList{idOf(Device::a)});

    // The secret must exist before the next lines dereference it. Both keyrings must hold the same
    // text, and decoded it must be a full 32-byte key.
    ASSERT_TRUE(secretOf(Device::a, Device::b));
    EXPECT_EQ(secretOf(Device::a, Device::b), secretOf(Device::b, Device::a));
    EXPECT_EQ(QByteArray::fromBase64(secretOf(Device::a, Device::b)->toLatin1()).size(), 32);
    ASSERT_TRUE(peerOf(Device::a, Device::b));
    ASSERT_TRUE(peerOf(Device::b, Device::a));
    EXPECT_EQ(peerOf(Device::a, Device::b)->lastUrl,
              QStringLiteral("http://127.0.0.1:%1").arg(listenerB->port()));
    EXPECT_EQ(ApiKeyStorage(ProtectedSecrets(side(Device::b).secrets, nullptr)).read(ApiProvider::openai),
              QStringLiteral("sk-from-a"));
    // B's answer was collected after A's rows arrived, so both now hold everything.
    EXPECT_EQ(syncedContent(a()), syncedContent(b()));
    // No secret in the clear anywhere else.
    for (const auto& prefs : {side(Device::a).preferences, side(Device::b).preferences})
        for (const auto& value : prefs->strings)
            EXPECT_FALSE(value.contains(*secretOf(Device::a, Device::b)));

    // Later changes travel by exchange.
    insertRow(a(), QStringLiteral("crops"), Json{{"id", "later"}, {"name", "Later"}, {"updated_at", kNow}});
    // A new client object has nothing in memory from the pairing, so this exchange works only from
    // the peer row and the secret that were stored.
    LanSyncService client(deps(Device::a));
    EXPECT_EQ(client.syncWith(*peerOf(Device::a, Device::b), std::nullopt), TransferResult::success);
    EXPECT_TRUE(rowById(b(), QStringLiteral("crops"), QStringLiteral("later")));
    EXPECT_EQ(syncedContent(a()), syncedContent(b()));
}

// A refusal and a question left without an answer must look the same to the client and leave no
// peer row and no peer secret. The checks run after the late answer, so they cover that too.
TEST_F(LanSyncTest, ARefusedOrUnansweredPairingLeavesNothingOnEitherSide) {
    auto listenerB = listen(Device::b);
    side(Device::b).consent->accept = false;
    EXPECT_EQ(pairAWithB(*listenerB), TransferResult::declined);
    EXPECT_EQ(LanSyncDeps{}.consentWaitMs, 120'000);
    listenerB->close();
    // Set before the second listener is started, since deps() copies it. The first listener would
    // have kept its 120 seconds and the held question would have stalled the test.
    consentWaitMs = 300;
    side(Device::b).consent->hold = true;
    auto unanswered = listen(Device::b);
    EXPECT_EQ(pairAWithB(*unanswered), TransferResult::declined);
    // An answer after the time is up changes nothing.
    ASSERT_TRUE(side(Device::b).consent->pending);
    // Calls the kept callback after the client has already been told declined. The listener has to
    // accept this call and still store nothing.
    side(Device::b).consent->pending(true);
    for (Device d : {Device::a, Device::b}) {
        EXPECT_TRUE(db(d).select(QStringLiteral("SELECT * FROM sync_peers")).empty());
        for (const auto& key : side(d).secrets->values.keys())
            EXPECT_FALSE(key.startsWith(QStringLiteral("sync_peer."))) << key.toStdString();
    }
    EXPECT_TRUE(paired.isEmpty());
}

TEST_F(LanSyncTest, FiveWrongCodesLockPairingForTheRunEvenForTheRightCode) {
    auto listenerB = listen(Device::b);
    // Takes the next number and wraps at a million, so the result differs from the real code and
    // keeps six digits. For example 000041 gives 000042, and 999999 gives 000000.
    const QString wrong =
        QStringLiteral("%1").arg((listenerB->code().toInt() + 1) % 1'000'000, 6, 10, QLatin1Char('0'));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pairAWithB(*listenerB, wrong), TransferResult::badCode) << i;
    // The fifth wrong code is itself answered as locked, not as one more bad code. The call two
    // lines down then uses the right code and gets the same answer, so the lock is looked at
    // whatever code is sent.
    EXPECT_EQ(pairAWithB(*listenerB, wrong), TransferResult::pairingLocked);
    EXPECT_TRUE(listenerB->pairingLocked());
    EXPECT_EQ(pairAWithB(*listenerB), TransferResult::pairingLocked);
    EXPECT_TRUE(side(Device::b).consent->asked.empty());
    // A new run draws a new code and counts again.
    listenerB->close();
    auto again = listen(Device::b);
    EXPECT_EQ(pairAWithB(*again), TransferResult::success);
}

// Shortens the lifetime to one second to see the code change, and checks the default of a minute
// separately on a plain LanSyncDeps.
TEST_F(LanSyncTest, TheCodeLivesAMinuteAndTheOldOneStopsWorking) {
    EXPECT_EQ(LanSyncDeps{}.codeLifetimeMs, 60'000);
    codeLifetimeMs = 1000;
    int changes = 0;
    auto listenerB = LanSyncService(deps(Device::b)).startListener([](const QString&) {}, [&] { ++changes; });
    const QString first = listenerB->code();
    ASSERT_TRUE(waitUntil([&] { return listenerB->code() != first; }, 6000));
    EXPECT_GE(changes, 1);
    // The code shown now pairs. Pairing stretches its key for a while; on a busy machine the code can
    // turn over meanwhile, and then the next one shown is tried.
    TransferResult result = TransferResult::networkError;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QString shown = listenerB->code();
        result = pairAWithB(*listenerB, shown);
        // Tries again only when the shown code changed during the attempt. A failure under a code
        // that still stands is a real one, so the loop ends and the check below reports it.
        if (result == TransferResult::success || listenerB->code() == shown)
            break;
    }
    EXPECT_EQ(result, TransferResult::success);
}

// Sends bytes by hand so that each request is wrong in one way, and checks that the status tells
// the cases apart: 400 for a missing sender, 401 for an unknown one or a message that does not
// authenticate, 409 for one already seen or too old.
TEST_F(LanSyncTest, HostileExchangesAreRefusedWithTheirOwnStatusAndChangeNothing) {
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    const QByteArray sender = idOf(Device::a).toUtf8();
    const auto rowBefore = peerOf(Device::b, Device::a);

    // Unknown sender, garbage body.
    EXPECT_EQ(rawSend(listenerB->port(), post("/sync-exchange", "{garbage", "nobody")).status, 401);
    // No sender at all.
    EXPECT_EQ(rawSend(listenerB->port(), post("/sync-exchange", "{}")).status, 400);
    // A tampered tag.
    Json envelope = Json::parse(exchangeBody(emptyExchange()).toStdString());
    // Decodes the tag, flips one bit and encodes it again. The envelope stays valid JSON and
    // base64 with a tag of the right length, so nothing but the authentication can fail.
    QByteArray tag = QByteArray::fromBase64(QByteArray::fromStdString(envelope["tag"].get<std::string>()));
    tag[0] = char(tag[0] ^ 1);
    envelope["tag"] = tag.toBase64().toStdString();
    EXPECT_EQ(
        rawSend(listenerB->port(), post("/sync-exchange", QByteArray::fromStdString(envelope.dump()), sender))
            .status,
        401);
    // A replay, also after the listener was restarted.
    setNow(kNow + 60);
    // Sealed once and kept as bytes, because a replay is the very same envelope with the same
    // nonce. Calling exchangeBody again would make a new message instead of repeating this one.
    const QByteArray once = exchangeBody(emptyExchange());
    EXPECT_EQ(rawSend(listenerB->port(), post("/sync-exchange", once, sender)).status, 200);
    const auto rowAfterFirst = peerOf(Device::b, Device::a);
    // The clock moves on so that a replay taken by mistake could show in the times of the peer
    // row, which is compared with its state after the first exchange.
    setNow(kNow + 120);
    EXPECT_EQ(rawSend(listenerB->port(), post("/sync-exchange", once, sender)).status, 409);
    EXPECT_EQ(peerOf(Device::b, Device::a), rowAfterFirst);
    listenerB->close();
    auto restarted = listen(Device::b);
    EXPECT_EQ(rawSend(restarted->port(), post("/sync-exchange", once, sender)).status, 409);
    // An envelope dated before what the nonce cache reaches.
    Json old = emptyExchange();
    // Forty days is 3,456,000 seconds. The envelope is newly sealed and has not been seen before,
    // so the 409 comes from its age and not from a remembered nonce.
    old["sent_at"] = kNow - 40LL * 24 * 3600;
    EXPECT_EQ(rawSend(restarted->port(), post("/sync-exchange", exchangeBody(old), sender)).status, 409);
    EXPECT_EQ(peerOf(Device::b, Device::a), rowAfterFirst);
    EXPECT_NE(rowBefore, std::nullopt);
}

// A pairing one side cannot keep (no keyring there) is refused before any row, key or secret
// crosses; each side learns why, the listening one at once, so that it stops waiting.
TEST_F(LanSyncTest, APairingOneSideCannotKeepIsRefusedBeforeAnythingCrossesAndBothSidesSayWhy) {
    // Each case takes the keyring from one device only and gives what each end should report. The
    // two results mirror one another: the side without a keyring says noKeyring, the other says
    // peerNoKeyring.
    struct Case {
        const char* name;
        Device withoutKeyring;
        TransferResult client;
        TransferResult listener;
    } cases[] = {
        {"the pairing device has none", Device::a, TransferResult::noKeyring, TransferResult::peerNoKeyring},
        {"the listening device has none", Device::b, TransferResult::peerNoKeyring,
         TransferResult::noKeyring},
    };
    plantGarden(a(), QStringLiteral("a"), 2, kNow - 100);
    plantGarden(b(), QStringLiteral("b"), 2, kNow - 50);
    const auto contentA = syncedContent(a());
    const auto contentB = syncedContent(b());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        side(Device::a).secrets->noKeyring = c.withoutKeyring == Device::a;
        side(Device::b).secrets->noKeyring = c.withoutKeyring == Device::b;
        int changes = 0;
        auto listenerB =
            LanSyncService(deps(Device::b)).startListener([](const QString&) {}, [&] { ++changes; });
        // Each case starts its own listener, so the refusal seen in the case before must not carry
        // over.
        EXPECT_EQ(listenerB->keyringRefusal(), std::nullopt);
        LanSyncService client(deps(Device::a));
        EXPECT_EQ(
            client.pair(listenerB->code(), QStringLiteral("127.0.0.1"), listenerB->port(), std::nullopt),
            c.client);
        EXPECT_EQ(listenerB->keyringRefusal(), c.listener);
        EXPECT_GE(changes, 1) << "the listening side is told";
        EXPECT_TRUE(side(Device::b).consent->asked.empty()) << "nothing to allow";
        EXPECT_EQ(syncedContent(a()), contentA);
        EXPECT_EQ(syncedContent(b()), contentB);
        for (Device d : {Device::a, Device::b}) {
            EXPECT_TRUE(db(d).select(QStringLiteral("SELECT * FROM sync_peers")).empty());
            // The keyring is searched by prefix rather than for one known id, so a secret stored
            // under any peer's name would be noticed.
            for (const auto& key : side(d).secrets->values.keys())
                EXPECT_FALSE(key.startsWith(QStringLiteral("sync_peer."))) << key.toStdString();
        }
    }
    EXPECT_TRUE(paired.isEmpty());
}

// A pairing or an exchange whose delta is of another sync version cannot be applied here: it is
// refused before the user is asked, changes nothing, fills no crash log, and each side says which
// computer needs the update.
TEST_F(LanSyncTest, ADeltaOfAnotherSyncVersionIsRefusedBeforeConsentAndBothSidesSayWhy) {
    // Opened before the first request, so the final check that the log is empty covers both
    // versions, and the client's side as well as the listener's.
    CapturedCrashLog log;
    plantGarden(b(), QStringLiteral("b"), 1, kNow - 50);
    const auto contentB = syncedContent(b());
    // The other computer's version, and what this one says of it.
    struct Case {
        qint64 version;
        TransferResult said;
    } cases[] = {
        {SyncDelta::kSchemaVersion + 1, TransferResult::peerNewer},
        {SyncDelta::kSchemaVersion - 1, TransferResult::peerOlder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        int changes = 0;
        auto listenerB =
            LanSyncService(deps(Device::b)).startListener([](const QString&) {}, [&] { ++changes; });
        // The salt can be had without a code. With the code on the listener's screen it gives the
        // same key a real client would derive, so the message below opens correctly and the
        // version is the only reason to refuse it.
        const RawAnswer handshake =
            rawSend(listenerB->port(), "GET /sync-handshake HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        const QByteArray salt = QByteArray::fromBase64(
            QByteArray::fromStdString(Json::parse(handshake.body.toStdString())["salt"].get<std::string>()));
        // A real delta with only its version changed. One version above and one below are tried,
        // and they must lead to different results, peerNewer and peerOlder.
        Json delta = collect(Device::a).delta.toJson();
        delta["schema_version"] = c.version;
        const Json plaintext{{"device_id", "another-version"},
                             {"device_label", nullptr},
                             {"secret", LanSyncCrypto::randomBytes(32).toBase64().toStdString()},
                             {"delta", delta},
                             {"api_keys", Json::object()},
                             {"active_prefs", Json::object()},
                             {"sent_at", Clock::nowSeconds()}};
        const QByteArray key = LanSyncCrypto::deriveKey(listenerB->code(), salt);
        const RawAnswer answer = rawSend(
            listenerB->port(),
            post("/sync-pair", QByteArray::fromStdString(LanSyncCrypto::seal(key, plaintext).dump())));
        EXPECT_EQ(answer.status, 422);
        EXPECT_TRUE(side(Device::b).consent->asked.empty()) << "nothing the user could allow";
        EXPECT_EQ(listenerB->versionRefusal(), c.said);
        EXPECT_GE(changes, 1) << "the listening side's screen is told";

        // Pairing with or syncing to a computer of that version, which answers as this one did but
        // with its own version.
        test::LocalHttpServer peer;
        // A small server replays the real listener's handshake and its 422 answer with another
        // version written in. This lets the client side be tested with a peer of a version that
        // cannot be run here, in the format the listener itself produced.
        peer.on(QStringLiteral("/sync-handshake"), {.body = handshake.body});
        LanSyncService client(deps(Device::a));
        Json other = Json::parse(answer.body.toStdString());
        ASSERT_EQ(other["schema_version"], SyncDelta::kSchemaVersion);
        other["schema_version"] = c.version;
        peer.on(QStringLiteral("/sync-pair"),
                {.status = answer.status, .body = QByteArray::fromStdString(other.dump())});
        peer.on(QStringLiteral("/sync-exchange"),
                {.status = answer.status, .body = QByteArray::fromStdString(other.dump())});
        // Any six digits do here, because the small server gives its fixed answer without opening
        // what it is sent.
        EXPECT_EQ(
            client.pair(QStringLiteral("123456"), QStringLiteral("127.0.0.1"), peer.port(), std::nullopt),
            c.said);
        // The peer row exists only in memory while its secret is really stored, as syncWith reads
        // the secret from the keyring before it sends. That is why the check at the end can still
        // expect the sync_peers table to be empty.
        SyncPeer row;
        row.deviceId = QStringLiteral("another-version");
        row.lastUrl = peer.url().toString();
        SyncPeerSecretStore(ProtectedSecrets(side(Device::a).secrets, nullptr))
            .write(row.deviceId, LanSyncCrypto::randomBytes(32).toBase64());
        EXPECT_EQ(client.syncWith(row, std::nullopt), c.said);
        listenerB->close();
    }
    EXPECT_EQ(syncedContent(b()), contentB);
    for (Device d : {Device::a, Device::b})
        EXPECT_TRUE(db(d).select(QStringLiteral("SELECT * FROM sync_peers")).empty());
    EXPECT_EQ(log.text(), QString()) << "a refusal is no crash";
}

// A stranger who declares a large pairing body and sends it slowly, just above the rate floor,
// would hold the one slot strangers' large bodies share for minutes: a real pairing, whose sender
// proves it holds the code before its body, does not wait for it.
TEST_F(LanSyncTest, ARealPairingGoesThroughWhileAStrangerTricklesALargeBody) {
    plantGarden(a(), QStringLiteral("a"), 20, kNow - 100); // a body above what strangers share
    auto listenerB = listen(Device::b);
    QTcpSocket trickle;
    trickle.connectToHost(QHostAddress::LocalHost, listenerB->port());
    ASSERT_TRUE(waitUntil([&] { return trickle.state() == QAbstractSocket::ConnectedState; }, 3000));
    // Announces 62,914,560 bytes. At 2 KiB every tenth of a second they would take about 51
    // minutes, so the body cannot finish while the test runs.
    trickle.write("POST /sync-pair HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                  "Content-Length: " +
                  QByteArray::number(60LL << 20) + "\r\n\r\n");
    // The timer fires from the same event loop that serves the listener and the client's wait, so
    // the slow body keeps coming while the real pairing is going on.
    QTimer drip; // 20 KB a second
    QObject::connect(&drip, &QTimer::timeout, [&] { trickle.write(QByteArray(2 * 1024, 'a')); });
    drip.start(100);
    waitUntil([] { return false; }, 1500); // the stranger's body is being read
    // Shows that the listener has not already dropped the slow connection; otherwise the pairing
    // below would succeed without any competition.
    ASSERT_EQ(trickle.state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(pairAWithB(*listenerB), TransferResult::success);
    EXPECT_TRUE(syncedContent(a()) == syncedContent(b()));
}

// A proof made under a wrong code is refused on the headers, counted as a wrong code.
TEST_F(LanSyncTest, APairingProofOfAWrongCodeIsRefusedBeforeItsBody) {
    auto listenerB = listen(Device::b);
    // The proof is well formed but made from the code that follows the shown one, over a made-up
    // 16-byte salt, so it cannot match.
    const QByteArray proof = LanSyncCrypto::pairingProof(LanSyncCrypto::deriveKey(
        QStringLiteral("%1").arg((listenerB->code().toInt() + 1) % 1'000'000, 6, 10, QLatin1Char('0')),
        QByteArray(16, 'x')));
    // Announces 50 MiB and sends no body at all. An answer within the five seconds can therefore
    // have been decided only from the headers.
    const QByteArray head =
        "POST /sync-pair HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "X-Verdamira-Pairing-Proof: " +
        proof + "\r\nContent-Length: " + QByteArray::number(50LL << 20) + "\r\n\r\n";
    // The same request is repeated and each one counts. One fewer than the limit get 400, and the
    // one that reaches the limit gets 429 and locks pairing, the same count that wrong codes sent
    // in a body are held to.
    for (int i = 0; i < LanSyncService::kMaxWrongCodes - 1; ++i)
        EXPECT_EQ(rawSend(listenerB->port(), head, 5000).status, 400) << i;
    EXPECT_EQ(rawSend(listenerB->port(), head, 5000).status, 429);
    EXPECT_TRUE(listenerB->pairingLocked());
    EXPECT_TRUE(side(Device::b).consent->asked.empty());
}

// The consent counts rows apart from deletions and names what the deletions would remove here.
// The same when the pairing's rows come over several messages: the first says the whole.
TEST_F(LanSyncTest, TheConsentNamesWhatThePairingWouldDeleteHere) {
    addVarietyAndPlanting(b(), QStringLiteral("only"));
    addVarietyAndPlanting(a(), QStringLiteral("mine"));
    // A's own deletions, one of them naming B's only planting.
    for (const char* id : {"only", "gone-1", "gone-2"})
        TombstoneRepository(a()).record(QStringLiteral("plantings"), QString::fromLatin1(id));
    side(Device::b).consent->accept = false;
    // Adds up the rows of every table in the delta of a. Its tombstones are kept apart from the
    // tables, so this is the number the question should show without the three deletions.
    std::int64_t rowsOfA = 0;
    for (const auto& [table, rows] : collect(Device::a).delta.tables)
        rowsOfA += std::int64_t(rows.size());
    // Runs once with the normal page size and once with one row per message. With one row the
    // first message holds almost nothing, so the right total can only come from what the sender
    // states about the whole.
    for (const int rows : {SyncPageLimits::kRows, 1}) {
        SCOPED_TRACE(rows);
        // Both ends read it through deps(), so it has to be set before the listener is started and
        // before the client inside pairAWithB is built.
        pageRows = rows;
        side(Device::b).consent->asked.clear();
        auto listenerB = listen(Device::b);
        EXPECT_EQ(pairAWithB(*listenerB), TransferResult::declined);
        ASSERT_EQ(side(Device::b).consent->asked.size(), 1u);
        const PairingAsk& ask = side(Device::b).consent->asked[0];
        EXPECT_EQ(ask.incomingRecords, rowsOfA) << "tombstones are not records it sends";
        // Device a recorded three deletions, but only the planting named "only" exists on b. The
        // question counts what would really go, which is one and not three.
        EXPECT_EQ(ask.incomingDeletions, (std::map<QString, int>{{QStringLiteral("plantings"), 1}}));
        EXPECT_TRUE(rowById(b(), QStringLiteral("plantings"), QStringLiteral("only")));
    }
}

// Two large gardens pair: each message carries a page, the rest follows at once page by page,
// and both end with every row, their marks set and nothing left to send.
TEST_F(LanSyncTest, APairingOfTwoLargeGardensGoesInPagesAndEndsWhole) {
    // A thousand extra crops on each side at 250 rows a message need at least four pages each way,
    // so the pairing message alone cannot hold them.
    pageRows = 250;
    plantGarden(a(), QStringLiteral("a"), 6, kNow - 100);
    plantGarden(b(), QStringLiteral("b"), 6, kNow - 100);
    for (Device d : {Device::a, Device::b})
        db(d).transaction([&] {
            for (int i = 0; i < 1'000; ++i)
                insertRow(
                    db(d), QStringLiteral("crops"),
                    Json{{"id",
                          QStringLiteral("%1-many-%2").arg(d == Device::a ? "a" : "b").arg(i).toStdString()},
                         {"name", "Crop"},
                         {"updated_at", kNow - 50}});
        });
    // The loop above ended with device b, so the fixture is put back to a before its rows are
    // counted. The number is compared below with what the user on b was told.
    actAs(Device::a);
    const qint64 rowsOfA = SyncService(a()).rowsSince(epoch());
    auto listenerB = listen(Device::b);
    EXPECT_EQ(pairAWithB(*listenerB), TransferResult::success);
    ASSERT_EQ(side(Device::b).consent->asked.size(), 1u);
    EXPECT_EQ(side(Device::b).consent->asked[0].incomingRecords, rowsOfA);
    EXPECT_EQ(syncedContent(a()), syncedContent(b()));
    for (auto [d, other] : {std::pair{Device::a, Device::b}, std::pair{Device::b, Device::a}}) {
        ASSERT_TRUE(peerOf(d, other));
        EXPECT_TRUE(peerOf(d, other)->lastSyncedAt);
        // A stored position means that paging is still under way. Both directions must be empty on
        // both devices, or the next sync would carry on from the middle instead of from the mark.
        EXPECT_FALSE(SyncPageBook(db(d)).read(idOf(other), SyncPageBook::Direction::outgoing));
        EXPECT_FALSE(SyncPageBook(db(d)).read(idOf(other), SyncPageBook::Direction::incoming));
    }
}

// Without a keyring no device can be paired with this one: an exchange from any sender is one
// the listener does not know (401), and no crash-log entry is written for it.
TEST_F(LanSyncTest, WithoutAKeyringAnExchangeFromAnySenderIsUnknown) {
    CapturedCrashLog log;
    side(Device::b).secrets->noKeyring = true;
    auto listenerB = listen(Device::b);
    // The body "{}" would give 400 from a paired sender. The 401 here shows that the sender is
    // looked up before the body is judged.
    EXPECT_EQ(rawSend(listenerB->port(), post("/sync-exchange", "{}", "someone")).status, 401);
    EXPECT_FALSE(log.text().contains(QStringLiteral("listener exception"))) << log.text().toStdString();
    // A paired row on this side whose secret cannot be read says why instead of "unreachable".
    side(Device::a).secrets->noKeyring = true;
    // Made by hand because no pairing can succeed while b has no keyring. The address is that of a
    // live listener, so the result cannot come from a failed connection.
    SyncPeer peer;
    peer.deviceId = idOf(Device::b);
    peer.lastUrl = QStringLiteral("http://127.0.0.1:%1").arg(listenerB->port());
    EXPECT_EQ(LanSyncService(deps(Device::a)).syncWith(peer, std::nullopt), TransferResult::noKeyring);
}

TEST_F(LanSyncTest, KeysOfOnlySpacesKeepTheKeyAndAWrongKindRefusesTheWholeMessage) {
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    ApiKeyStorage keysB(ProtectedSecrets(side(Device::b).secrets, nullptr));
    // Written straight into the keyring of b after the pairing, so the exchanges below have an
    // existing key that they could overwrite.
    keysB.write(ApiProvider::openai, QStringLiteral("sk-kept"));
    const QByteArray sender = idOf(Device::a).toUtf8();

    // A value of spaces and a provider nobody knows are both passed over, and the message as a
    // whole is still accepted with 200.
    Json blank = emptyExchange();
    blank["api_keys"] = Json{{"openai", "  "}, {"noSuchProvider", "x"}};
    EXPECT_EQ(rawSend(listenerB->port(), post("/sync-exchange", exchangeBody(blank), sender)).status, 200);
    EXPECT_EQ(keysB.read(ApiProvider::openai), QStringLiteral("sk-kept"));

    CapturedCrashLog log;
    Json wrongKind = emptyExchange();
    // A row that could be applied travels with a key value of the wrong kind. If rows were written
    // before the keys were checked, the crop would be in b although the answer is 400.
    SyncDelta delta;
    delta.fromDeviceId = idOf(Device::a);
    delta.tables[QStringLiteral("crops")] = {
        Json{{"id", "must-not-land"}, {"name", "X"}, {"updated_at", kNow}}};
    wrongKind["delta"] = delta.toJson();
    wrongKind["api_keys"] = Json{{"openai", 5}};
    EXPECT_EQ(rawSend(listenerB->port(), post("/sync-exchange", exchangeBody(wrongKind), sender)).status,
              400);
    EXPECT_FALSE(rowById(b(), QStringLiteral("crops"), QStringLiteral("must-not-land")));
    EXPECT_EQ(keysB.read(ApiProvider::openai), QStringLiteral("sk-kept"));
    EXPECT_FALSE(log.text().contains(QStringLiteral("LanSyncService listener exception")));
}

// Requests that are not what the protocol says, from anyone, answer 400 and write nothing to the
// crash log, however many come.
TEST_F(LanSyncTest, BadRequestsAnswer400AndLeaveTheCrashLogAlone) {
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    const QByteArray sender = idOf(Device::a).toUtf8();
    CapturedCrashLog log;
    // Five pairings and two exchanges, from text that is not JSON up to an envelope whose parts
    // have the wrong kind or length. The two exchanges name a paired sender, so they get past the
    // sender check and are refused for their body.
    const struct {
        const char* name;
        QByteArray request;
    } cases[] = {
        {"pairing, not JSON", post("/sync-pair", "{garbage")},
        {"pairing, a list", post("/sync-pair", "[1,2]")},
        {"pairing, nested envelope", post("/sync-pair", R"({"nonce":{"a":1},"ciphertext":"","tag":""})")},
        {"pairing, bad base64", post("/sync-pair", R"({"nonce":"!!","ciphertext":"","tag":""})")},
        {"pairing, short nonce", post("/sync-pair", R"({"nonce":"AA==","ciphertext":"","tag":"AA=="})")},
        {"exchange, not JSON", post("/sync-exchange", "{garbage", sender)},
        {"exchange, no members", post("/sync-exchange", "{}", sender)},
    };
    // Twenty rounds of seven make 140 requests. A hundred of them are pairings, far more than the
    // wrong codes allowed, so a steady 400 also shows that malformed pairings are not counted as
    // wrong codes.
    for (int round = 0; round < 20; ++round)
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(rawSend(listenerB->port(), c.request).status, 400);
        }
    EXPECT_EQ(log.text(), QString());
}

// Reads the highest resident size the kernel has noted for the process. From a line such as
// "VmHWM:   123456 kB" it cuts the first six characters, trims, and takes the first word, 123456.
// Where the file does not exist it returns 0, so growth also comes out as 0 and the memory limits
// hold without measuring anything.
qint64 peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Starts the peak over from what the process holds now, and returns that (kilobytes).
qint64 restartPeakKb() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 to this file tells Linux to reset the peak to the current size. If it cannot be
    // opened the old peak stays, and a later difference shows only growth beyond that.
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    refs.close();
    return peakResidentKb();
}

// A pairing body far beyond what one garden sends is refused on its headers; an exchange from a
// paired device holding more rows than a message may is refused once opened, before it is built;
// neither costs the listener much memory or changes anything, and the largest message it takes
// costs no more than a few pages.
TEST_F(LanSyncTest, AHugePairingAndAMillionRowExchangeAreRefusedWithMemoryBounded) {
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    // Counted after the pairing, so that the refused messages of hives can be compared with the
    // true state before them.
    const std::int64_t hivesBefore = db(Device::b).tableNamed(QStringLiteral("hives"))->count();
    const QByteArray sender = idOf(Device::a).toUtf8();

    // 200 MB announced (a client that then sends it is cut off at the answer).
    const QByteArray pairingRequest =
        "POST /sync-pair HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
        QByteArray::number(200 << 20) + "\r\n\r\n" + R"({"nonce":"AAAAAAAAAAAAAAAA",)";
    // The peak is read here but not restarted, so the difference is what the refused pairing added
    // above the highest point so far.
    qint64 before = peakResidentKb();
    EXPECT_EQ(rawSend(listenerB->port(), pairingRequest, 30'000).status, 413);
    EXPECT_LT(peakResidentKb() - before, 100 * 1024) << "kilobytes more at the peak";

    // The most one message may hold (a value for each row and each of its columns), of whole crops,
    // from a sender of an older version that sends
    // its delta whole: taken, within the memory a page takes.
    insertRow(a(), QStringLiteral("crops"),
              Json{{"id", "template"}, {"name", "A crop with a name"}, {"updated_at", kNow}});
    // Read back from the database so that the template has all the columns a real row has, which
    // decides how many values each copy costs.
    Json crop = *rowById(a(), QStringLiteral("crops"), QStringLiteral("template"));
    // A row costs one value plus one for each of its columns, and one row's worth is left free for
    // the rest of the message. With invented numbers, 9 columns and a limit of 1,000 values give
    // 1,000 / 10 - 1 = 99 rows. The limit on rows applies if it is lower.
    const int mostCrops =
        int(std::min<qint64>(LanSyncCrypto::kMaxRowsPerMessage,
                             LanSyncCrypto::kMaxValuesPerMessage / qint64(crop.size() + 1) - 1));
    // Built before the peak is restarted, so the request held by the test is part of the starting
    // size and the growth is that of sending and handling it.
    QByteArray exchange = exchangeOf("crops", crop, mostCrops);
    before = restartPeakKb();
    EXPECT_EQ(rawSend(listenerB->port(), exchange, 120'000).status, 200);
    RecordProperty("largest_message_bytes", std::to_string(exchange.size()));
    RecordProperty("largest_message_peak_growth_kb", std::to_string(peakResidentKb() - before));
    RecordProperty("largest_message_peak_kb", std::to_string(peakResidentKb()));
    EXPECT_LT(peakResidentKb() - before, 120 * 1024) << "kilobytes more at the peak";
    // The template row exists only on a and is not part of the handmade message, so b holds
    // exactly the numbered copies.
    EXPECT_EQ(db(Device::b).tableNamed(QStringLiteral("crops"))->count(), mostCrops);
    // One more crop's values: refused once opened.
    exchange = exchangeOf("crops", crop, mostCrops + 2);
    // Two rows more than the largest message are needed to be sure of passing the limit, because
    // one row's worth was left free. In the example of 99 rows, 100 rows cost just 1,000 values,
    // while 101 cost 1,010.
    EXPECT_EQ(rawSend(listenerB->port(), exchange, 120'000).status, 413);
    exchange.clear();

    // One more row, or a million: refused once opened, before anything is built or written.
    for (const int rows : {int(LanSyncCrypto::kMaxRowsPerMessage) + 1, 1'000'000}) {
        SCOPED_TRACE(rows);
        // These rows have nothing but an id, which keeps the text small while the number of rows
        // is what breaks the limit.
        exchange = exchangeOf("hives", Json::object(), rows);
        before = restartPeakKb();
        EXPECT_EQ(rawSend(listenerB->port(), exchange, 60'000).status, 413);
        RecordProperty("refused_" + std::to_string(rows) + "_peak_growth_kb",
                       std::to_string(peakResidentKb() - before));
        EXPECT_LT(peakResidentKb() - before, 300 * 1024) << "kilobytes more at the peak";
        EXPECT_EQ(db(Device::b).tableNamed(QStringLiteral("hives"))->count(), hivesBefore);
    }

    // The pairing still works for the next exchange.
    const QByteArray once = exchangeBody(emptyExchange());
    EXPECT_EQ(rawSend(listenerB->port(), post("/sync-exchange", once, sender)).status, 200);
}

// A message of few values that are each long (4,000 crops, each with a name of its own of 11,000
// characters, about 61 MB sealed, under the body cap) is taken whole, each name intact, and the
// listener holds little more than the message and its rows at once while it reads, applies and
// answers it.
TEST_F(LanSyncTest, AMessageOfFewLongValuesIsAppliedWithBoundedMemory) {
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    // One long run of text is built once and shared, so the test does not keep 4,000 long names of
    // its own in memory.
    QString words;
    for (int i = 0; words.size() < 11'000; ++i)
        words += QStringLiteral(" tomato %1").arg(i);
    // Each its own, ending in a letter of two bytes.
    const auto nameOf = [&](int i) {
        // The number comes first, so the names still differ after the cut. Cutting to 10,999
        // characters and adding one accented letter gives 11,000 characters but 11,001 bytes in
        // UTF-8, which would show a mix-up of the two lengths.
        QString name = QStringLiteral("Crop %1").arg(i, 4, 10, QLatin1Char('0')) + words;
        name.truncate(10'999);
        return name + QChar(0x00e9);
    };
    insertRow(a(), QStringLiteral("crops"),
              Json{{"id", "template"}, {"name", "A crop"}, {"updated_at", kNow}});
    Json crop = *rowById(a(), QStringLiteral("crops"), QStringLiteral("template"));
    const int crops = 4'000;
    // The function changes the one captured crop and writes it out at once, so a single row object
    // serves all 4,000.
    QByteArray exchange = exchangeOf("crops", crops, [&](int i, QByteArray& plaintext) {
        crop["id"] = "r" + std::to_string(i);
        crop["name"] = nameOf(i).toStdString();
        plaintext += QByteArray::fromStdString(crop.dump());
    });
    // Both bounds guard the test itself: a smaller message would prove little about memory, and
    // one above the cap would be refused before it was read.
    EXPECT_GT(exchange.size(), 60'000'000);
    EXPECT_LT(exchange.size(), LanHttpServer::kMaxBodyBytes);
    const std::int64_t cropsBefore = db(Device::b).tableNamed(QStringLiteral("crops"))->count();

    const qint64 before = restartPeakKb();
    // Sent in pieces because handing the whole request to a socket would make a second copy of
    // about 61 MB in this same process and spoil the measurement.
    EXPECT_EQ(streamSend(listenerB->port(), exchange, 120'000), 200);
    const qint64 growth = peakResidentKb() - before;
    RecordProperty("long_values_message_bytes", std::to_string(exchange.size()));
    RecordProperty("long_values_peak_growth_kb", std::to_string(growth));
    RecordProperty("long_values_peak_kb", std::to_string(peakResidentKb()));
    // About 1.7 times the message (its text, then its rows, then the answer's rows and text, one
    // pair at a time); the program idles under 90 MB, so its peak stays well under 300 MB.
    EXPECT_LT(growth, 150 * 1024) << "kilobytes more at the peak";
    exchange.clear();

    EXPECT_EQ(db(Device::b).tableNamed(QStringLiteral("crops"))->count(), cropsBefore + crops);
    // The first, a middle and the last row are compared in full, so text cut short or mixed
    // between rows would be seen at either end of the message.
    for (const int i : {0, 1999, 3999}) {
        SCOPED_TRACE(i);
        const auto row = rowById(b(), QStringLiteral("crops"), QStringLiteral("r%1").arg(i));
        ASSERT_TRUE(row);
        EXPECT_EQ(QString::fromStdString((*row)["name"].get<std::string>()), nameOf(i));
    }
}

// Whatever paired peers send, alone or four at once, the listener holds one large body at a time:
// a million-row exchange (203 MB) is refused on its headers, and of four bodies at the cap sent
// together one is read while the others are told to come back (503): no more than one body's
// memory more at the peak.
TEST_F(LanSyncTest, FourPeersSendingLargeBodiesAtOnceCostNoMoreThanOne) {
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    const QByteArray sender = idOf(Device::a).toUtf8();
    // Makes only the headers, so a test can announce any length and decide for itself how much of
    // the body to send.
    const auto head = [&](qint64 length) {
        return "POST /sync-exchange HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
               "X-Verdamira-Sender-Device-Id: " +
               sender + "\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n";
    };
    const qint64 before = restartPeakKb();
    EXPECT_EQ(rawSend(listenerB->port(), head(203LL * 1000 * 1000) + "{\"nonce\":", 10'000).status, 413);

    // Each body is made as it is sent, so that this test holds none of them whole.
    const qint64 length = LanHttpServer::kMaxBodyBytes - 1024;
    // One buffer is sent over and over by all four senders. Its content does not matter, as the
    // listener judges the text only after it has read the whole body.
    const QByteArray chunk(256 * 1024, 'a');
    // The socket is held by pointer because a QTcpSocket cannot be copied or moved, while the
    // senders are kept in a vector.
    struct Sender {
        std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
        qint64 sent = 0;
        QByteArray received;
    };
    std::vector<Sender> senders(4);
    // All four connections send their headers before any of them sends a body, so the four
    // requests compete for the single place.
    for (Sender& s : senders) {
        s.socket->connectToHost(QHostAddress::LocalHost, listenerB->port());
        ASSERT_TRUE(waitUntil([&] { return s.socket->state() == QAbstractSocket::ConnectedState; }, 3000));
        s.socket->write(head(length));
    }
    // A closed connection also counts as finished, or a sender dropped without an answer would
    // keep the loop below running until its limit.
    const auto answered = [](const Sender& s) {
        return s.received.contains("\r\n\r\n") || s.socket->state() == QAbstractSocket::UnconnectedState;
    };
    // Feeds all unanswered senders in turn on one thread. A sender that has its answer is skipped,
    // so those told 503 stop sending. Each queue is topped up only while it holds less than 512
    // KiB, which keeps the test's own memory out of the result.
    ASSERT_TRUE(waitUntil(
        [&] {
            bool all = true;
            for (Sender& s : senders) {
                s.received += s.socket->readAll();
                if (answered(s))
                    continue;
                all = false;
                while (s.sent < length && s.socket->bytesToWrite() < 2 * chunk.size()) {
                    const qint64 n = std::min<qint64>(chunk.size(), length - s.sent);
                    s.socket->write(chunk.constData(), n);
                    s.sent += n;
                }
            }
            return all;
        },
        120'000));
    // Status 0 gathers the connections that ended without a status line, so a dropped sender
    // appears as a missing answer in the counts below.
    std::map<int, int> statuses;
    for (const Sender& s : senders)
        ++statuses[s.received.startsWith("HTTP/1.1 ") ? s.received.mid(9, 3).toInt() : 0];
    EXPECT_EQ(statuses[503], 3) << "one large body at a time";
    EXPECT_EQ(statuses[400], 1) << "the one read is not an envelope";
    RecordProperty("four_at_once_peak_kb", std::to_string(peakResidentKb()));
    RecordProperty("four_at_once_peak_growth_kb", std::to_string(peakResidentKb() - before));
    EXPECT_LT(peakResidentKb() - before, 100 * 1024) << "kilobytes more at the peak";
}

TEST_F(LanSyncTest, OversizedAndTricklingRequestsAreCutOffBeforeTheBodyIsRead) {
    EXPECT_EQ(LanHttpServer::kRequestDeadlineMs, 30'000);
    // The deadline is shortened from 30 seconds to 1.5 for this listener alone, after the default
    // has been checked on its own.
    deadlineMs = 1500;
    auto listenerB = listen(Device::b);
    // 2 GB announced: refused on the headers, nothing derived or read.
    QElapsedTimer clock;
    clock.start();
    const auto huge = rawSend(listenerB->port(),
                              "POST /sync-pair HTTP/1.1\r\nHost: x\r\nContent-Length: 2147483648\r\n\r\n{");
    EXPECT_EQ(huge.status, 413);
    // The answer must come in under a second, before the 1.5-second deadline could have cut the
    // connection, so the refusal is a decision on the announced length.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(rawSend(listenerB->port(), "POST /sync-pair HTTP/1.1\r\nHost: x\r\n\r\n").status, 411);
    EXPECT_EQ(rawSend(listenerB->port(), "GET /elsewhere HTTP/1.1\r\nHost: x\r\n\r\n").status, 404);

    // A client that sends one byte at a time is dropped at the deadline.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, listenerB->port());
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    const QByteArray slow = post("/sync-exchange", QByteArray(200, 'x'), "someone");
    clock.restart();
    int sent = 0;
    QTimer drip;
    // One byte every 50 ms is about 30 bytes by the deadline, while the headers alone are longer
    // than that. The request is therefore cut off before its headers are complete.
    QObject::connect(&drip, &QTimer::timeout, [&] {
        if (sent < slow.size())
            socket.write(slow.mid(sent++, 1));
    });
    drip.start(50);
    EXPECT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 6000));
    // The lower bound is a little under 1500 because the connection was already open when the
    // clock was restarted. The upper bound leaves room for a busy machine.
    EXPECT_GE(clock.elapsed(), 1300);
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_LT(sent, slow.size());
}

TEST_F(LanSyncTest, TheClientTellsARefusedPortFromAnUnreachableOneAndNeedsASecret) {
    CapturedCrashLog log;
    LanSyncService client(deps(Device::a));
    // The port is taken, noted and given back when the probe leaves its scope. That gives a number
    // on this machine where nothing listens, so a connection is refused at once.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    EXPECT_EQ(client.pair(QStringLiteral("123456"), QStringLiteral("127.0.0.1"), closedPort, std::nullopt),
              TransferResult::peerNotListening);
    EXPECT_TRUE(log.text().contains(QStringLiteral("LanSyncService.pair: handshake failed")));
    UnansweredPort blackhole;
    // Such a port cannot be set up everywhere, so this part is skipped where it is not available.
    // The result must differ from that of a refused port, and the 4.5 seconds show that the client
    // really waited for an answer.
    if (blackhole.ok()) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(client.pair(QStringLiteral("123456"), QStringLiteral("127.0.0.1"), blackhole.port(),
                              std::nullopt),
                  TransferResult::networkError);
        EXPECT_GE(clock.elapsed(), 4500);
    }
    // A paired row whose secret is gone: no request at all.
    SyncPeer peer;
    // The address is the closed port from above, which gives peerNotListening when it is dialled.
    // Getting networkError instead shows that the missing secret stopped the sync before any
    // connection.
    peer.deviceId = QStringLiteral("gone");
    peer.lastUrl = QStringLiteral("http://127.0.0.1:%1").arg(closedPort);
    EXPECT_EQ(client.syncWith(peer, std::nullopt), TransferResult::networkError);
    // A public address is never dialled.
    EXPECT_EQ(client.pair(QStringLiteral("123456"), QStringLiteral("8.8.8.8"), 80, std::nullopt),
              TransferResult::networkError);
}

TEST_F(LanSyncTest, AnEditBetweenCollectingAndSendingArrivesAtTheNextExchange) {
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    setNow(kNow + 10);
    LanSyncService client(deps(Device::a));
    // The hook runs after the delta is collected and before it is sent. The row gets the same
    // second as the collection, kNow + 10, so it arrives with the next exchange only if that one
    // looks back to this very second.
    client.afterCollect = [&] {
        insertRow(a(), QStringLiteral("crops"),
                  Json{{"id", "late-edit"}, {"name", "Late"}, {"updated_at", kNow + 10}});
    };
    EXPECT_EQ(client.syncWith(*peerOf(Device::a, Device::b), std::nullopt), TransferResult::success);
    EXPECT_FALSE(rowById(b(), QStringLiteral("crops"), QStringLiteral("late-edit")));
    // Taken off before the second sync, which would otherwise insert the same id again.
    client.afterCollect = nullptr;
    setNow(kNow + 20);
    EXPECT_EQ(client.syncWith(*peerOf(Device::a, Device::b), std::nullopt), TransferResult::success);
    EXPECT_TRUE(rowById(b(), QStringLiteral("crops"), QStringLiteral("late-edit")));
}

// A measurement rather than a check, run by hand (--gtest_also_run_disabled_tests): the peak
// memory and time of one sync of 200,000 new rows (VD_SYNC_PROBE_ROWS: another count) between two
// installations in this process.
TEST_F(LanSyncTest, DISABLED_TwoHundredThousandRowsCrossWithTheirPeak) {
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    const int kRows = qEnvironmentVariableIntValue("VD_SYNC_PROBE_ROWS") > 0
                          ? qEnvironmentVariableIntValue("VD_SYNC_PROBE_ROWS")
                          : 200'000;
    // One transaction of plain inserts keeps the setup short. The rows are stamped kNow + 5, which
    // is after the pairing and before the sync at kNow + 10, so they count as new.
    a().transaction([&] {
        for (int i = 0; i < kRows; ++i)
            a().execute(QStringLiteral("INSERT INTO crops (id, name, updated_at) VALUES (?, ?, ?)"),
                        {QStringLiteral("crop-%1").arg(i, 7, 10, QLatin1Char('0')),
                         QStringLiteral("Crop number %1").arg(i), std::int64_t(kNow + 5)});
    });
    setNow(kNow + 10);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    refs.close();
    const qint64 before = peakResidentKb();
    QElapsedTimer clock;
    clock.start();
    LanSyncService client(deps(Device::a));
    EXPECT_EQ(client.syncWith(*peerOf(Device::a, Device::b), std::nullopt), TransferResult::success);
    const qint64 ms = clock.elapsed();
    const qint64 crops = std::get<std::int64_t>(scalarIn(b(), QStringLiteral("SELECT COUNT(*) FROM crops")));
    std::printf("rows in B: %lld, resident before: %lld KB, peak: %lld KB, %lld ms\n", (long long)crops,
                (long long)before, (long long)peakResidentKb(), (long long)ms);
    EXPECT_GE(crops, kRows);
}

// Many rows each way: each exchange carries a page, the sync goes on until neither side holds
// any back, and both end with every row.
TEST_F(LanSyncTest, ALargeChangeCrossesInPagesBothWaysAndArrivesWhole) {
    // Both the listener and the client built below take this value, so rows are held back on both
    // sides.
    pageRows = 300;
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    setNow(kNow + 10);
    // The stamp of kNow + 5 lies between the pairing and the sync at kNow + 20, so all planted
    // rows are changes since the mark.
    plantGarden(a(), QStringLiteral("a"), 12, kNow + 5);
    plantGarden(b(), QStringLiteral("b"), 12, kNow + 5);
    a().transaction([&] {
        for (int i = 0; i < 2'000; ++i)
            insertRow(a(), QStringLiteral("crops"),
                      Json{{"id", QStringLiteral("many-%1").arg(i).toStdString()},
                           {"name", "Crop"},
                           {"updated_at", kNow + 5}});
    });
    setNow(kNow + 20);
    LanSyncService client(deps(Device::a));
    int exchanges = 0;
    // The hook runs once for each collected page and so counts the exchanges. The crops of a alone
    // need 2,000 / 300 = 6 full pages and a seventh for the remaining 200.
    client.afterCollect = [&] { ++exchanges; };
    EXPECT_EQ(client.syncWith(*peerOf(Device::a, Device::b), std::nullopt), TransferResult::success);
    EXPECT_GE(exchanges, 2'000 / 300 + 1);
    EXPECT_TRUE(client.lastIssues.empty());
    EXPECT_EQ(client.peerRowFailureCount, 0);
    EXPECT_EQ(syncedContent(a()), syncedContent(b()));
    // With both positions gone the paging is finished, and only then may the mark move up to the
    // time of this sync, as the check below it asks.
    EXPECT_FALSE(SyncPageBook(a()).read(idOf(Device::b), SyncPageBook::Direction::outgoing));
    EXPECT_FALSE(SyncPageBook(a()).read(idOf(Device::b), SyncPageBook::Direction::incoming));
    ASSERT_TRUE(peerOf(Device::a, Device::b)->lastSyncedAt);
    EXPECT_GE(peerOf(Device::a, Device::b)->lastSyncedAt->toSecsSinceEpoch(), kNow + 19);
}

// The listener stops halfway through a paged sync; the next sync goes on from the page where it
// stopped, not from the start, and nothing is missing at the end.
TEST_F(LanSyncTest, AnInterruptedPagingResumesWhereItStopped) {
    pageRows = 200;
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    setNow(kNow + 10);
    a().transaction([&] {
        // The numbers are padded to four digits so that sorting the ids as text gives the same
        // order as counting. The comparison of two positions near the end of the test relies on
        // it.
        for (int i = 0; i < 1'500; ++i)
            insertRow(a(), QStringLiteral("crops"),
                      Json{{"id", QStringLiteral("many-%1").arg(i, 4, 10, QLatin1Char('0')).toStdString()},
                           {"name", "Crop"},
                           {"updated_at", kNow + 5}});
    });
    const QDateTime markBefore = *peerOf(Device::a, Device::b)->lastSyncedAt;
    std::vector<std::optional<SyncPagePosition>> positions;
    LanSyncService client(deps(Device::a));
    // Notes the stored position each time a page has been collected but not yet sent. At the
    // fourth one the listener is closed, so three pages have arrived and the fourth finds nobody.
    client.afterCollect = [&] {
        positions.push_back(SyncPageBook(a()).read(idOf(Device::b), SyncPageBook::Direction::outgoing));
        if (positions.size() == 4)
            listenerB->close();
    };
    const TransferResult stopped = client.syncWith(*peerOf(Device::a, Device::b), std::nullopt);
    // Both results are allowed, because a closed listener can show up as a refused port or as a
    // connection that broke.
    EXPECT_TRUE(stopped == TransferResult::peerNotListening || stopped == TransferResult::networkError)
        << int(stopped);
    ASSERT_EQ(positions.size(), 4u);
    // Three pages went; the mark waits for the last.
    const auto kept = SyncPageBook(a()).read(idOf(Device::b), SyncPageBook::Direction::outgoing);
    ASSERT_TRUE(kept);
    // The position in the database is still the one from which the lost page was collected. It
    // moves on only after a page has been answered, so the same rows are sent again later.
    EXPECT_EQ(kept, positions[3]);
    EXPECT_EQ(kept->table, QStringLiteral("crops"));
    // The mark has not moved although three pages were applied. Had it moved, the rows not sent
    // yet would lie before it and be missed.
    EXPECT_EQ(peerOf(Device::a, Device::b)->lastSyncedAt, markBefore);
    const std::int64_t partial = b().tableNamed(QStringLiteral("crops"))->count();
    EXPECT_GT(partial, 0);
    EXPECT_LT(partial, 1'500);

    // The new listener may get another port, so the sync below is given its address instead of
    // relying on the one stored in the peer row.
    listenerB = listen(Device::b);
    positions.clear();
    client.afterCollect = [&] {
        positions.push_back(SyncPageBook(a()).read(idOf(Device::b), SyncPageBook::Direction::outgoing));
    };
    setNow(kNow + 20);
    EXPECT_EQ(client.syncWith(*peerOf(Device::a, Device::b), std::nullopt,
                              QStringLiteral("http://127.0.0.1:%1").arg(listenerB->port())),
              TransferResult::success);
    // The first page sent is the one that did not go, and the next ones follow it.
    ASSERT_GE(positions.size(), 2u);
    // The first page after the break starts from the kept position, so the three pages that
    // arrived are not sent again, and the next position must lie further on in the same table.
    EXPECT_EQ(positions[0], kept);
    ASSERT_TRUE(positions[1]);
    EXPECT_EQ(positions[1]->table, QStringLiteral("crops"));
    EXPECT_GT(positions[1]->after[0].get<std::string>(), kept->after[0].get<std::string>());
    EXPECT_EQ(syncedContent(a()), syncedContent(b()));
    EXPECT_FALSE(SyncPageBook(a()).read(idOf(Device::b), SyncPageBook::Direction::outgoing));
}

// A sender of an older version takes this side's delta whole; one that pages asks page by page with
// the position each answer ends at, and gets every row once, parents before children.
TEST_F(LanSyncTest, TheListenerPagesOnlyForASenderThatAsksWithPositions) {
    pageRows = 100;
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    plantGarden(b(), QStringLiteral("b"), 10, kNow + 5);
    setNow(kNow + 10);
    const QByteArray sender = idOf(Device::a).toUtf8();
    const auto key = QByteArray::fromBase64(secretOf(Device::a, Device::b)->toLatin1());
    // Sends one request as device a and returns the opened answer. It takes the request by value
    // because it adds the current time to it, and the caller's object stays as it was.
    const auto exchange = [&](Json request) {
        request["sent_at"] = Clock::nowSeconds();
        const RawAnswer answer =
            rawSend(listenerB->port(), post("/sync-exchange", exchangeBody(request), sender));
        EXPECT_EQ(answer.status, 200);
        return LanSyncCrypto::open(key, Json::parse(answer.body.toStdString()));
    };
    const auto rowsIn = [](const Json& answer) {
        std::size_t rows = 0;
        for (const auto& [table, list] : answer["delta"]["tables"].items())
            rows += list.size();
        return rows;
    };
    // This request asks for everything and has no paging member, so it stands for a sender that
    // does not know pages. Its answer must hold all rows at once although pageRows is 100, and it
    // gives the number the paged run is measured against.
    Json whole = emptyExchange();
    whole["resend_all"] = true;
    const Json oldAnswer = exchange(whole);
    EXPECT_FALSE(oldAnswer.contains("next"));
    EXPECT_FALSE(oldAnswer.contains("paging"));
    const std::size_t everything = rowsIn(oldAnswer);
    EXPECT_GT(everything, 700u);

    Json request = emptyExchange();
    request["resend_all"] = true;
    request["paging"] = 1;
    std::size_t rows = 0;
    int pages = 0;
    int lastTable = -1;
    for (;; ++pages) {
        // Stops the test if the listener keeps handing out positions without reaching an end.
        ASSERT_LT(pages, 100);
        const Json answer = exchange(request);
        EXPECT_EQ(answer.value("paging", 0), 1);
        EXPECT_LE(rowsIn(answer), 100u);
        rows += rowsIn(answer);
        // Holds the highest table index met so far. A page may carry on with the table the last
        // one ended in, so an equal index is fine and a lower one would mean a child table came
        // before its parents. Photos are left out of this until the last page.
        int highest = lastTable;
        for (const auto& [table, list] : answer["delta"]["tables"].items()) {
            const auto& order = SyncService::pagingOrder();
            const auto at = std::find_if(order.begin(), order.end(),
                                         [&](const SyncTableRule* r) { return r->name == table; });
            const int index = int(at - order.begin());
            if (table != "photos" || !answer.contains("next")) {
                EXPECT_GE(index, lastTable) << table;
            }
            highest = std::max(highest, index);
        }
        lastTable = highest;
        if (!answer.contains("next"))
            break;
        // Later requests carry the position from the answer before and no longer ask to resend
        // everything. That wish belongs to the first request, and the position remembers where the
        // run stands.
        request = emptyExchange();
        request["paging"] = 1;
        request["continue"] = answer["next"];
    }
    // The counter is not raised for the page that ends the loop, so more than 5 means at least
    // seven answers. The total may exceed the whole delta by no more than the photo limit, as a
    // photo row may be sent again.
    EXPECT_GT(pages, 5);
    EXPECT_GE(rows, everything);
    EXPECT_LE(rows, everything + std::size_t(SyncDelta::kMaxPhotoBlobs));

    // A position that is not one is refused, and changes nothing.
    request = emptyExchange();
    request["paging"] = 1;
    request["continue"] = Json{{"since", 0}, {"until", 1}, {"table", "sync_peers"}};
    // The position names a table that is not synced. The envelope itself is dated and sealed
    // correctly, so the 400 is about the position alone.
    request["sent_at"] = Clock::nowSeconds();
    EXPECT_EQ(rawSend(listenerB->port(), post("/sync-exchange", exchangeBody(request), sender)).status, 400);
}

// A listener of an older version answers each page with its whole delta and no position: the
// client still sends its own rows a page at a time, until all are there.
TEST_F(LanSyncTest, AListenerThatDoesNotPageStillTakesEveryPage) {
    pageRows = 250;
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    const auto key = QByteArray::fromBase64(secretOf(Device::a, Device::b)->toLatin1());
    setNow(kNow + 10);
    a().transaction([&] {
        for (int i = 0; i < 1'000; ++i)
            insertRow(a(), QStringLiteral("crops"),
                      Json{{"id", QStringLiteral("many-%1").arg(i).toStdString()},
                           {"name", "Crop"},
                           {"updated_at", kNow + 5}});
    });
    // Opens what the client sends with the real secret and answers with an empty delta and no
    // position, as a peer that knows nothing of pages would.
    LocalHttpServer older;
    std::vector<Json> asked;
    QSet<QString> crops;
    older.handle("/sync-exchange", [&](const LocalHttpServer::Request& request) {
        asked.push_back(LanSyncCrypto::open(key, Json::parse(request.body.toStdString())));
        for (const auto& row : asked.back()["delta"]["tables"].value("crops", Json::array()))
            crops.insert(QString::fromStdString(row["id"].get<std::string>()));
        SyncDelta none;
        none.fromDeviceId = idOf(Device::b);
        none.collectedAt = Clock::now();
        const Json reply{
            {"delta", none.toJson()}, {"api_keys", Json::object()}, {"active_prefs", Json::object()}};
        return LocalHttpServer::Route{.body =
                                          QByteArray::fromStdString(LanSyncCrypto::seal(key, reply).dump())};
    });
    LanSyncService client(deps(Device::a));
    EXPECT_EQ(client.syncWith(*peerOf(Device::a, Device::b), std::nullopt,
                              QStringLiteral("http://127.0.0.1:%1").arg(older.port())),
              TransferResult::success);
    // A thousand crops at 250 a page take at least four requests. Of these all but the last must
    // say that more follows, and none may carry a continue member, since no answer gave a
    // position.
    ASSERT_GE(asked.size(), 4u);
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].value("more", false), i + 1 < asked.size()) << i;
        EXPECT_FALSE(asked[i].contains("continue"));
    }
    // The set holds each id once, so a full thousand proves that no crop was left out, whatever
    // was sent twice.
    EXPECT_EQ(crops.size(), 1'000u);
}

TEST_F(LanSyncTest, APeerThatMovedToAnotherPortIsFoundByDiscovery) {
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    const quint16 oldPort = listenerB->port();
    listenerB->close();
    // Steers the next listener to another port, so that the address stored by a is out of date.
    // The number is one higher, except that 4999 goes down to 4998.
    side(Device::b).preferences->strings[LanSyncService::kPreferredPortKey] =
        QString::number(oldPort == 4999 ? 4998 : oldPort + 1);
    auto moved = listen(Device::b);
    ASSERT_NE(moved->port(), oldPort);
    LanSyncService client(deps(Device::a));
    const auto found = client.discoverPeers(100);
    // Two services were registered in all, but the closed listener's entry has port 0 and is not
    // returned. Finding one means that the old address is no longer offered.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].url, QStringLiteral("http://127.0.0.1:%1").arg(moved->port()));
    // The stored address is refused first, then discovery leads to the new one, and the new
    // address must be kept in the peer row for the next time.
    EXPECT_EQ(client.syncPreferringLastUrl(*peerOf(Device::a, Device::b), std::nullopt, std::nullopt),
              TransferResult::success);
    EXPECT_EQ(peerOf(Device::a, Device::b)->lastUrl,
              QStringLiteral("http://127.0.0.1:%1").arg(moved->port()));
}

TEST_F(LanSyncTest, TheFacadePairsSyncsAndUnpairsOnAWorkerWhileTheListenerServes) {
    auto listenerB = listen(Device::b);
    // The deleter does nothing because the fixture owns the database; the shared pointer only
    // gives the facade the type it asks for.
    SyncApi api(std::shared_ptr<GardenDatabase>(&a(), [](GardenDatabase*) {}));
    // The last argument is the port on which a itself can be reached. It is sent along, and the
    // address that b stores for a ends in 4321 and not in the port of the client's connection.
    auto pairing =
        api.pair(ParsedPair{QStringLiteral("127.0.0.1"), listenerB->port(), listenerB->code()}, 4321);
    // The facade works on another thread while the listener of b is served by this one. Blocking
    // on the future here would stop the listener and the pairing could not finish.
    ASSERT_TRUE(waitUntil([&] { return pairing.isFinished(); }, 20000));
    const Result<LanSyncOutcome> paired = pairing.result();
    ASSERT_TRUE(paired.ok());
    EXPECT_EQ(paired->result, TransferResult::success);
    // The platform's store holds A's side of the secret.
    EXPECT_EQ(platform.secrets->values.value(SyncPeerSecretStore::keyFor(idOf(Device::b))),
              secretOf(Device::b, Device::a));
    EXPECT_EQ(peerOf(Device::b, Device::a)->lastUrl, QStringLiteral("http://127.0.0.1:4321"));

    auto syncing = api.syncAll(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return syncing.isFinished(); }, 20000));
    const auto synced = syncing.result();
    ASSERT_TRUE(synced.ok());
    ASSERT_EQ(synced->size(), 1u);
    EXPECT_EQ((*synced)[0].deviceId, idOf(Device::b));
    EXPECT_EQ((*synced)[0].outcome.result, TransferResult::success);

    auto unpairing = api.unpair(idOf(Device::b));
    ASSERT_TRUE(waitUntil([&] { return unpairing.isFinished(); }, 5000));
    EXPECT_TRUE(unpairing.result().ok());
    // Unpairing takes away both the peer row and the stored secret on this side. Leaving either
    // one behind would make a half pairing.
    EXPECT_FALSE(peerOf(Device::a, Device::b));
    EXPECT_FALSE(platform.secrets->values.contains(SyncPeerSecretStore::keyFor(idOf(Device::b))));
}

// The program's listener serves on its worker thread: the consent is asked there, the manager
// signals on its own thread, and a handle dropped on this thread closes the port.
TEST_F(LanSyncTest, TheProgramsListenerServesOnItsWorkerAndSignalsOnTheOwnersThread) {
    plantGarden(a(), QStringLiteral("a"), 2, kNow - 100);
    auto worker = std::make_shared<LanListenerThread>();
    std::atomic<QThread*> pairedOn = nullptr;
    // The manager calls this to get a listener. The worker is captured by value, so the thread
    // lives as long as the starter does, while the fixture and pairedOn are captured by reference
    // and must outlive the manager.
    auto starter = [&, worker](std::function<void(const QString&)> onPaired,
                               std::function<void()> onChanged) {
        return worker->start(
            deps(Device::b),
            [&, onPaired](const QString& id) {
                // Notes the thread and then passes the id on to the manager, which has to bring it
                // over to its own thread before it signals.
                pairedOn = QThread::currentThread();
                onPaired(id);
            },
            std::move(onChanged));
    };
    auto preferences = std::make_shared<FakePreferences>();
    LanSyncListenerManager manager(starter, preferences);
    QSignalSpy completed(&manager, &LanSyncListenerManager::pairCompleted);
    manager.setEnabled(true);
    ASSERT_NE(manager.handle(), nullptr);
    const quint16 port = manager.handle()->port();
    EXPECT_EQ(manager.handle()->code().size(), 6);

    // The manager gives out a read-only handle while the helper takes a changeable one. The helper
    // only reads the code and the port, so the cast changes nothing.
    EXPECT_EQ(pairAWithB(*const_cast<LanSyncListenerHandle*>(manager.handle())), TransferResult::success);
    // The signal crosses threads and may come before or after pair() returns, so both orders are
    // accepted. Waiting without looking at the count first would time out if it had already come.
    ASSERT_TRUE(completed.count() == 1 || completed.wait(5000));
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(pairedOn.load(), worker->thread());
    EXPECT_EQ(side(Device::b).consent->askedOn.load(), worker->thread());
    EXPECT_TRUE(peerOf(Device::b, Device::a));

    manager.setEnabled(false);
    EXPECT_EQ(manager.handle(), nullptr);
    LanSyncService client(deps(Device::a));
    // The port is closed on the worker thread, some time after setEnabled has returned, so the
    // refusal is waited for and not expected at the first try.
    ASSERT_TRUE(waitUntil(
        [&] {
            return client.pair(QStringLiteral("123456"), QStringLiteral("127.0.0.1"), port, std::nullopt) ==
                   TransferResult::peerNotListening;
        },
        5000));
}

// "Sync now" over many devices that are away: one browse for the pass, each refused port fails
// at once, and the pass ends within the discovery's wait.
TEST_F(LanSyncTest, APassOverTwentyRefusingPeersBrowsesOnceAndEndsQuickly) {
    // The facade takes its discovery from the platform's registry and not from deps(), so the fake
    // has to be registered there for its count to mean anything.
    platform.registry.add<DnsSdPlugin>(dnsSd);
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    const QString secret = QString::fromLatin1(LanSyncCrypto::randomBytes(32).toBase64());
    for (int i = 0; i < 20; ++i) {
        const QString id = QStringLiteral("away-device-%1").arg(i, 2, 10, QLatin1Char('0'));
        // The peers are written straight into the table, all with the same closed port, and their
        // secrets go into the platform's keyring. Without a secret the sync would end before it
        // dialled and nothing would be refused.
        a().execute(QStringLiteral("INSERT INTO sync_peers (device_id, last_url) VALUES (?, ?)"),
                    {id, QStringLiteral("http://127.0.0.1:%1").arg(closedPort)});
        platform.secrets->values[SyncPeerSecretStore::keyFor(id)] = secret;
    }
    SyncApi api(std::shared_ptr<GardenDatabase>(&a(), [](GardenDatabase*) {}));
    QElapsedTimer clock;
    clock.start();
    auto passing = api.syncAll(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return passing.isFinished(); }, 20000));
    // Twenty peers that each waited for a discovery of their own would add up well past this
    // limit.
    EXPECT_LT(clock.elapsed(), 6000);
    const auto outcomes = passing.result();
    ASSERT_TRUE(outcomes.ok());
    ASSERT_EQ(outcomes->size(), 20u);
    for (const auto& outcome : *outcomes) {
        EXPECT_EQ(outcome.outcome.result, TransferResult::peerNotListening);
        EXPECT_TRUE(outcome.hadUrl);
        EXPECT_FALSE(outcome.discovered);
    }
    EXPECT_EQ(dnsSd->browses, 1);
}

TEST_F(LanSyncTest, NinetyFivePhotosCrossInOneSyncAndPeerTimesAndPathsKeepTheDeltaRules) {
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    // Makes an id in the form of a UUID with the number in its last twelve digits, so 7 ends in
    // 000000000007.
    const auto photoId = [](int n) {
        return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QChar(u'0'));
    };
    // Writes under the documents folder of the given device and creates the photos folder if
    // needed. The ASSERT inside leaves only this lambda, so after a failed open the test goes on
    // and the file count below fails.
    const auto write = [&](Device d, const QString& name, const QByteArray& bytes) {
        QDir().mkpath(QDir(documents(d)).filePath(QStringLiteral("photos")));
        QFile file(QDir(documents(d)).filePath(QStringLiteral("photos/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // Each photo gets a main image and a thumbnail whose contents differ by number and kind. The
    // leading bytes are those of a JPEG file.
    for (int n = 0; n < 95; ++n) {
        const QString id = photoId(n);
        insertRow(a(), QStringLiteral("photos"),
                  Json{{"id", id.toStdString()},
                       {"target_type", "planting"},
                       {"target_id", "p1"},
                       {"file_path", ("photos/" + id + ".jpg").toStdString()},
                       {"thumbnail_path", ("photos/" + id + "_thumb.jpg").toStdString()},
                       {"created_at", kNow - 100}});
        write(Device::a, id + QStringLiteral(".jpg"),
              QByteArray("\xFF\xD8\xFF\xE0main") + QByteArray::number(n));
        write(Device::a, id + QStringLiteral("_thumb.jpg"),
              QByteArray("\xFF\xD8\xFF\xE0thumb") + QByteArray::number(n));
    }
    // A wrong clock far ahead and a path that tries to leave the photos folder.
    insertRow(a(), QStringLiteral("crops"),
              Json{{"id", "far-future"}, {"name", "F"}, {"updated_at", 32'503'680'000}});
    insertRow(a(), QStringLiteral("photos"),
              Json{{"id", photoId(999).toStdString()},
                   {"target_type", "planting"},
                   {"target_id", "p1"},
                   {"file_path", "../../escape.jpg"},
                   {"thumbnail_path", "photos/../escape_thumb.jpg"},
                   {"created_at", kNow - 100}});
    setNow(kNow + 30);
    LanSyncService client(deps(Device::a));
    EXPECT_EQ(client.syncWith(*peerOf(Device::a, Device::b), std::nullopt), TransferResult::success);
    const QDir photosB(QDir(documents(Device::b)).filePath(QStringLiteral("photos")));
    // Ninety-five photos with two files each make 190. The row whose paths lead out of the folder
    // must add nothing, and the two checks that follow look for its files outside.
    EXPECT_EQ(photosB.entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 190);
    const QString rootB = QFileInfo(documents(Device::b)).path();
    EXPECT_FALSE(QFile::exists(rootB + QStringLiteral("/escape.jpg")));
    EXPECT_FALSE(QFile::exists(QDir(documents(Device::b)).filePath(QStringLiteral("escape_thumb.jpg"))));
    const auto crop = rowById(b(), QStringLiteral("crops"), QStringLiteral("far-future"));
    ASSERT_TRUE(crop);
    // The far-off stamp is brought down to at most the time of the sync plus the allowed slack.
    // Kept as it was, it would win over every later edit of that crop.
    EXPECT_LE((*crop)["updated_at"].get<std::int64_t>(), kNow + 30 + SyncService::kFutureSlackSeconds);
}

TEST_F(LanSyncTest, AnAnswerThatCannotBeAppliedKeepsThePairingAndAsksForEverythingNextTime) {
    // A listener of a newer schema: its answer authenticates but is refused here.
    const QByteArray salt = LanSyncCrypto::randomBytes(16);
    const QByteArray key = LanSyncCrypto::deriveKey(QStringLiteral("424242"), salt);
    LocalHttpServer newer;
    newer.on("/sync-handshake",
             {.body = QByteArray::fromStdString(Json{{"salt", salt.toBase64().toStdString()}}.dump())});
    // The answer has status 200 and is sealed under the right key, so the client accepts the peer
    // and stores the pairing before it finds that the delta is of a version it cannot apply.
    newer.handle("/sync-pair", [&](const LocalHttpServer::Request&) {
        SyncDelta delta;
        delta.schemaVersion = SyncDelta::kSchemaVersion + 1;
        delta.fromDeviceId = QStringLiteral("newer-device");
        delta.collectedAt = Clock::now();
        const Json reply{{"device_id", "newer-device"},
                         {"device_label", nullptr},
                         {"delta", delta.toJson()},
                         {"api_keys", Json::object()},
                         {"active_prefs", Json::object()}};
        return LocalHttpServer::Route{.body =
                                          QByteArray::fromStdString(LanSyncCrypto::seal(key, reply).dump())};
    });
    LanSyncService client(deps(Device::a));
    EXPECT_EQ(client.pair(QStringLiteral("424242"), QStringLiteral("127.0.0.1"), newer.port(), std::nullopt),
              TransferResult::applyFailed);
    EXPECT_EQ(client.lastError, QString::fromUtf8(SyncException::kNeedsUpdate));
    const auto row =
        a().selectFirst(QStringLiteral("SELECT * FROM sync_peers WHERE device_id = 'newer-device'"));
    ASSERT_TRUE(row);
    const SyncPeer peer = SyncPeer::fromResult(*row);
    // No mark has been set, because the rows that came with the answer were not applied. The
    // secret is kept all the same, so the user need not pair again.
    EXPECT_EQ(peer.lastSyncedAt, std::nullopt);
    const auto secret =
        side(Device::a).secrets->values.value(SyncPeerSecretStore::keyFor(QStringLiteral("newer-device")));
    ASSERT_FALSE(secret.isEmpty());

    // The next exchange asks for everything.
    std::optional<Json> asked;
    // Opens the request to see what is asked for and then answers 500, since only the request
    // matters here. That it opens at all shows that the stored secret is the one used to seal it.
    newer.handle("/sync-exchange", [&](const LocalHttpServer::Request& request) {
        asked = LanSyncCrypto::open(QByteArray::fromBase64(secret.toLatin1()),
                                    Json::parse(request.body.toStdString()));
        return LocalHttpServer::Route{.status = 500};
    });
    EXPECT_EQ(client.syncWith(peer, std::nullopt), TransferResult::networkError);
    ASSERT_TRUE(asked);
    EXPECT_EQ((*asked)["resend_all"], true);
}

TEST_F(LanSyncTest, AnExchangeAnswerThatIsNotAppliedHereAsksForEverythingNextTime) {
    // The peer moved its mark past what it answered; rows it sent that never landed here must come again.
    auto listenerB = listen(Device::b);
    ASSERT_EQ(pairAWithB(*listenerB), TransferResult::success);
    const auto key = QByteArray::fromBase64(secretOf(Device::a, Device::b)->toLatin1());
    SyncDelta newer;
    newer.schemaVersion = SyncDelta::kSchemaVersion + 1;
    newer.fromDeviceId = idOf(Device::b);
    newer.collectedAt = Clock::now();
    const Json newerAnswer{
        {"delta", newer.toJson()}, {"api_keys", Json::object()}, {"active_prefs", Json::object()}};
    // Three answers that arrive with status 200 but cannot be used, each for another reason. The
    // last one is sealed under a random key and so fails authentication, which is reported as
    // badCode.
    const struct {
        const char* name;
        QByteArray body;
        TransferResult result;
    } cases[] = {
        {"an answer of a newer schema",
         QByteArray::fromStdString(LanSyncCrypto::seal(key, newerAnswer).dump()),
         TransferResult::applyFailed},
        {"an answer that is not a sealed message", QByteArray("{\"rows\":[]}"), TransferResult::applyFailed},
        {"an answer under another key",
         QByteArray::fromStdString(LanSyncCrypto::seal(LanSyncCrypto::randomBytes(32), newerAnswer).dump()),
         TransferResult::badCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a mark to lose. The pairing sets it for the first case and the whole
        // exchange at the end of the loop sets it for the next.
        ASSERT_TRUE(peerOf(Device::a, Device::b)->lastSyncedAt);
        LocalHttpServer standIn;
        std::vector<Json> asked;
        // The request is opened with the true secret in all cases; only the answer is bad. Both
        // requests are kept so that the first and the second can be compared.
        standIn.handle("/sync-exchange", [&](const LocalHttpServer::Request& request) {
            asked.push_back(LanSyncCrypto::open(key, Json::parse(request.body.toStdString())));
            return LocalHttpServer::Route{.body = c.body};
        });
        const QString url = QStringLiteral("http://127.0.0.1:%1").arg(standIn.port());
        LanSyncService client(deps(Device::a));
        EXPECT_EQ(client.syncWith(*peerOf(Device::a, Device::b), std::nullopt, url), c.result);
        // The failed answer has cleared the mark. That is what makes the second request carry
        // resend_all, which the first did not.
        EXPECT_EQ(peerOf(Device::a, Device::b)->lastSyncedAt, std::nullopt);
        EXPECT_EQ(client.syncWith(*peerOf(Device::a, Device::b), std::nullopt, url), c.result);
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_FALSE(asked[0].contains("resend_all"));
        EXPECT_EQ(asked[1].value("resend_all", false), true);

        // A whole exchange with the real peer sets the mark again.
        setNow(Clock::nowSeconds() + 10);
        // No address is given this time, so the sync goes to the one in the peer row, which is
        // still the real listener.
        EXPECT_EQ(client.syncWith(*peerOf(Device::a, Device::b), std::nullopt), TransferResult::success);
    }
}

TEST(LanAddressTest, ClassifiesAndBindsOnlyLocalAddresses) {
    struct Case {
        const char* address;
        LanAddressKind kind;
    };
    const Case cases[] = {
        {"192.168.42.129", LanAddressKind::usbTether}, {"192.168.1.2", LanAddressKind::privateLan},
        {"10.0.0.1", LanAddressKind::privateLan},      {"172.16.0.1", LanAddressKind::privateLan},
        {"172.31.255.1", LanAddressKind::privateLan},  {"172.15.0.1", LanAddressKind::other},
        {"172.32.0.1", LanAddressKind::other},         {"172.20", LanAddressKind::other},
        {"127.0.0.1", LanAddressKind::loopback},       {"8.8.8.8", LanAddressKind::other}};
    for (const auto& c : cases)
        EXPECT_EQ(LanAddress::classify(QString::fromLatin1(c.address)), c.kind) << c.address;
    // Uses the real network interfaces of the machine, so it checks what holds anywhere: loopback
    // is in the list and each address passes as local.
    const auto bindable = LanAddress::bindable(QNetworkInterface::allInterfaces());
    EXPECT_TRUE(bindable.contains(QHostAddress(QHostAddress::LocalHost)));
    for (const auto& address : bindable)
        EXPECT_TRUE(isLocalNetworkAddress(address.toString())) << address.toString().toStdString();
    // With no interfaces given and only loopback bound, loopback is still offered, so a listener
    // bound to it alone has an address to show.
    const auto onlyLoopback = LanAddress::offered({}, {QHostAddress(QHostAddress::LocalHost)});
    ASSERT_EQ(onlyLoopback.size(), 1u);
    EXPECT_EQ(onlyLoopback[0], (LanAddress{QStringLiteral("127.0.0.1"), QStringLiteral("loopback"),
                                           LanAddressKind::loopback}));
}

} // namespace
} // namespace vd::test
