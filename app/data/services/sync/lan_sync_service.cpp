#include "data/services/sync/lan_sync_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/crash_log.h"
#include "data/repositories/device_identity_repository.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/api_keys/provider_prefs.h"
#include "data/services/sync/lan_http_server.h"
#include "data/services/sync/lan_nonce_cache.h"
#include "data/services/sync/lan_sync_crypto.h"
#include "data/services/sync/lan_sync_transport.h"
#include "data/services/sync/public/pair_link.h"
#include "data/services/sync/sync_exception.h"
#include "data/services/sync/sync_page_book.h"
#include "data/services/sync/sync_peer_secret_store.h"
#include "data/services/sync/sync_service.h"
#include "data/services/sync/sync_table_rules.h"
#include "platform/clock.h"
#include "platform/dns_sd_plugin.h"
#include "platform/preferences.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkInterface>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <limits>
#include <utility>

namespace vd {

using LanJson = nlohmann::ordered_json;

namespace {

const QString kSyncPeersTable = QStringLiteral("sync_peers");

// A message past this size gives its memory back once it is let go.
constexpr qsizetype kLanLargeMessageBytes = 1024 * 1024;

// Gives freed memory back to the system: the threads that parse, apply and answer a message each
// keep their own free memory, which the next phase's work on another thread would not reuse, so
// that the phases would otherwise add up.
void lanReleaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// A message sealed for sending: the freed memory of a large document goes back before its
// envelope is made, so that the two are not held at once.
QByteArray lanSealMessage(const QByteArray& key, LanJson&& message) {
    QByteArray text = LanSyncCrypto::documentText(std::move(message));
    if (text.size() > kLanLargeMessageBytes)
        lanReleaseFreedMemory();
    return LanSyncCrypto::sealText(key, std::move(text));
}

// A message's object with room for all its members: growing would copy the delta already in it.
LanJson lanMessage() {
    LanJson message = LanJson::object();
    message.get_ref<LanJson::object_t&>().reserve(16);
    return message;
}

LanJson lanParseObject(const QByteArray& body) {
    auto json = LanJson::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw std::invalid_argument("The body is not a JSON object");
    return json;
}

// A member that must be an object of texts, checked whole before anything is applied; absent or
// null is empty.
std::map<QString, QString> lanTextMap(const LanJson& plaintext, const char* name) {
    std::map<QString, QString> out;
    const auto it = plaintext.find(name);
    if (it == plaintext.end() || it->is_null())
        return out;
    if (!it->is_object())
        throw std::invalid_argument(std::string("\"") + name + "\" is not an object");
    for (const auto& [key, value] : it->items()) {
        if (!value.is_string())
            throw std::invalid_argument(std::string("\"") + name + "\" holds a value that is not a text");
        out[QString::fromStdString(key)] = QString::fromStdString(value.get<std::string>());
    }
    return out;
}

QString lanRequiredText(const LanJson& plaintext, const char* name) {
    const auto it = plaintext.find(name);
    if (it == plaintext.end() || !it->is_string() || it->get<std::string>().empty())
        throw std::invalid_argument(std::string("\"") + name + "\" is missing");
    return QString::fromStdString(it->get<std::string>());
}

std::optional<QString> lanOptionalText(const LanJson& plaintext, const char* name) {
    const auto it = plaintext.find(name);
    if (it == plaintext.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw std::invalid_argument(std::string("\"") + name + "\" is not a text");
    return QString::fromStdString(it->get<std::string>());
}

std::optional<int> lanOptionalPort(const LanJson& plaintext) {
    const auto it = plaintext.find("listener_port");
    if (it == plaintext.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number_integer() || it->get<qint64>() < 1 || it->get<qint64>() > 65535)
        throw std::invalid_argument("\"listener_port\" is not a port");
    return int(it->get<qint64>());
}

std::optional<qint64> lanSentAt(const LanJson& plaintext) {
    const auto it = plaintext.find("sent_at");
    if (it == plaintext.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<qint64>();
}

// The version of paging a message's sender speaks: 0 for a sender that sends and takes each
// delta whole.
constexpr int kLanPagingVersion = 1;

int lanPagingVersion(const LanJson& message) {
    const auto it = message.find("paging");
    return it != message.end() && it->is_number_integer()
               ? int(std::clamp<qint64>(it->get<qint64>(), 0, 1000))
               : 0;
}

// A page position the other side sent (`continue` in a request, `next` in an answer); absent or
// null is none, anything else malformed.
std::optional<SyncPagePosition> lanPagePosition(const LanJson& message, const char* name) {
    const auto it = message.find(name);
    if (it == message.end() || it->is_null())
        return std::nullopt;
    auto position = SyncPagePosition::fromJson(*it);
    if (!position)
        throw std::invalid_argument(std::string("\"") + name + "\" is not a page position");
    return position;
}

int lanRowFailureCount(const LanJson& reply) {
    const auto it = reply.find("row_failure_count");
    return it != reply.end() && it->is_number_integer()
               ? int(std::clamp<qint64>(it->get<qint64>(), 0, 1'000'000))
               : 0;
}

QByteArray lanSecretKey(const QString& secret) {
    const auto decoded =
        QByteArray::fromBase64Encoding(secret.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || (*decoded).size() != LanSyncCrypto::kKeyBytes)
        throw std::invalid_argument("The per-peer secret is not 32 bytes of base64");
    return *decoded;
}

// Everything both sides read of a message, checked before any of it is applied.
struct LanIncoming {
    SyncDelta delta;
    std::map<QString, QString> keys;
    std::map<QString, QString> prefs;
    std::optional<int> listenerPort;
};

// The delta's rows are moved out of `plaintext`, not copied.
LanIncoming lanReadIncoming(LanJson& plaintext) {
    const auto delta = plaintext.find("delta");
    if (delta == plaintext.end() || !delta->is_object())
        throw std::invalid_argument("\"delta\" is missing");
    LanIncoming incoming{{},
                         lanTextMap(plaintext, "api_keys"),
                         lanTextMap(plaintext, "active_prefs"),
                         lanOptionalPort(plaintext)};
    incoming.delta = SyncDelta::fromJson(std::move(*delta));
    return incoming;
}

LanJson lanCollectKeys(ProtectedSecrets& secrets) {
    LanJson out = LanJson::object();
    ApiKeyStorage storage(secrets);
    for (const ApiProvider provider : enumValues<ApiProvider>()) {
        try {
            const auto key = storage.read(provider);
            if (key && !key->isEmpty())
                out[enumName(provider).toStdString()] = key->toStdString();
        } catch (const std::exception&) {
            // An unreadable key is left out; the rest travel.
        }
    }
    return out;
}

// A blank value never deletes a key here: only a text with something in it replaces one.
void lanApplyKeys(ProtectedSecrets& secrets, const std::map<QString, QString>& keys) {
    ApiKeyStorage storage(secrets);
    for (const auto& [name, value] : keys) {
        const auto provider = enumFromName<ApiProvider>(name);
        if (!provider || value.trimmed().isEmpty())
            continue;
        try {
            storage.write(*provider, value);
        } catch (const std::exception&) {
        }
    }
}

LanJson lanCollectPrefs(GardenDatabase& db) {
    LanJson out = LanJson::object();
    for (const auto& [key, value] : ProviderPrefs::collectActivePrefs())
        out[key.toStdString()] = value.toStdString();
    try {
        if (const auto station = ProviderPrefs::shownStation(db); station && !station->isEmpty())
            out[ProviderPrefs::kActiveWeather.toStdString()] = station->toStdString();
    } catch (const std::exception&) {
    }
    return out;
}

void lanApplyPrefs(GardenDatabase& db, const std::map<QString, QString>& prefs) {
    ProviderPrefs::applyActivePrefs(prefs);
    const auto weather = prefs.find(ProviderPrefs::kActiveWeather);
    if (weather != prefs.end() && !weather->second.isEmpty()) {
        try {
            ProviderPrefs::chooseStation(db, weather->second);
        } catch (const std::exception&) {
        }
    }
}

int lanRecordCount(GardenDatabase& db) {
    qint64 total = 0;
    for (const auto& rule : kSyncTableRules) {
        const QString table = QString::fromLatin1(rule.name.data(), qsizetype(rule.name.size()));
        if (const auto row = db.selectFirst(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)))
            total += std::get<std::int64_t>(row->at(0));
    }
    return int(total);
}

int lanDeltaRecords(const SyncDelta& delta) {
    std::size_t total = 0;
    for (const auto& [table, rows] : delta.tables)
        total += rows.size();
    return int(total);
}

QStringList lanKeyNames(const std::map<QString, QString>& keys) {
    QStringList out;
    for (const auto& [name, value] : keys)
        if (!value.trimmed().isEmpty())
            out << name;
    return out;
}

QStringList lanKeyNames(const LanJson& keys) {
    QStringList out;
    for (const auto& [name, value] : keys.items())
        out << QString::fromStdString(name);
    return out;
}

std::optional<QString> lanPeerUrl(const QHostAddress& remote, std::optional<int> listenerPort) {
    if (!listenerPort || remote.isNull())
        return std::nullopt;
    bool isV4 = false;
    const quint32 v4 = remote.toIPv4Address(&isV4);
    const QString host = isV4 ? QHostAddress(v4).toString() : remote.toString();
    if (!isV4 || !isLocalNetworkAddress(host))
        return std::nullopt;
    return QStringLiteral("http://%1:%2").arg(host).arg(*listenerPort);
}

// Inserts or updates the peer's row. The URL is replaced only when one is given (or when
// `clearUrl`); the last synced time is always written, null meaning "send everything next time".
void lanWritePeer(GardenDatabase& db, const QString& deviceId, const std::optional<QString>& label,
                  const std::optional<QString>& url, bool clearUrl,
                  const std::optional<QDateTime>& syncedAt) {
    const SqlValue labelValue = label ? SqlValue(*label) : SqlValue{};
    const SqlValue urlValue = url ? SqlValue(*url) : SqlValue{};
    const SqlValue timeValue = syncedAt ? SqlValue(std::int64_t(syncedAt->toSecsSinceEpoch())) : SqlValue{};
    db.transaction([&] {
        const int changed = db.execute(
            (url || clearUrl)
                ? QStringLiteral("UPDATE sync_peers SET device_label = ?, last_url = ?, last_synced_at = ? "
                                 "WHERE device_id = ?")
                : QStringLiteral(
                      "UPDATE sync_peers SET device_label = ?, last_synced_at = ? WHERE device_id = ?"),
            (url || clearUrl) ? SqlValues{labelValue, urlValue, timeValue, deviceId}
                              : SqlValues{labelValue, timeValue, deviceId},
            {TableUpdate{kSyncPeersTable, UpdateKind::update}});
        if (changed == 0)
            db.execute(
                QStringLiteral("INSERT INTO sync_peers (device_id, device_label, last_url, last_synced_at) "
                               "VALUES (?, ?, ?, ?)"),
                {deviceId, labelValue, urlValue, timeValue},
                {TableUpdate{kSyncPeersTable, UpdateKind::insert}});
    });
}

void lanUpdateSynced(GardenDatabase& db, const QString& deviceId, const std::optional<QString>& url,
                     const QDateTime& syncedAt) {
    if (url)
        db.execute(
            QStringLiteral("UPDATE sync_peers SET last_url = ?, last_synced_at = ? WHERE device_id = ?"),
            {*url, std::int64_t(syncedAt.toSecsSinceEpoch()), deviceId},
            {TableUpdate{kSyncPeersTable, UpdateKind::update}});
    else
        db.execute(QStringLiteral("UPDATE sync_peers SET last_synced_at = ? WHERE device_id = ?"),
                   {std::int64_t(syncedAt.toSecsSinceEpoch()), deviceId},
                   {TableUpdate{kSyncPeersTable, UpdateKind::update}});
}

// The peer has moved its own mark past what it answered, but that answer never got applied here:
// the next exchange asks for everything again rather than losing those rows.
void lanForgetSynced(GardenDatabase& db, const QString& deviceId) {
    SyncPageBook(db).forget(deviceId);
    db.execute(QStringLiteral("UPDATE sync_peers SET last_synced_at = NULL WHERE device_id = ?"), {deviceId},
               {TableUpdate{kSyncPeersTable, UpdateKind::update}});
}

// Whether the request may have reached the peer and been answered, so that the answer was lost.
bool lanAnswerMayBeLost(const LanTransportError& error) {
    using Kind = LanTransportError::Kind;
    return error.kind() == Kind::receiveTimeout || error.kind() == Kind::tooLarge ||
           error.kind() == Kind::broken;
}

std::optional<SyncPeer> lanPeerRow(GardenDatabase& db, const QString& deviceId) {
    const auto row =
        db.selectFirst(QStringLiteral("SELECT * FROM sync_peers WHERE device_id = ?"), {deviceId});
    if (!row)
        return std::nullopt;
    return SyncPeer::fromResult(*row);
}

TransferResult lanClassify(const LanTransportError& error) {
    return error.kind() == LanTransportError::Kind::refused ? TransferResult::peerNotListening
                                                            : TransferResult::networkError;
}

// The peer's sealed answer opened into `reply`: none when it opened. A wrong key reads as a wrong
// code; an answer that cannot be read leaves why in `why`.
std::optional<TransferResult> lanOpenAnswer(const QByteArray& key, QByteArray body, LanJson& reply,
                                            std::optional<QString>& why) {
    try {
        reply = LanSyncCrypto::open(key, LanSyncCrypto::envelopeParts(std::exchange(body, {})));
    } catch (const EnvelopeAuthError&) {
        return TransferResult::badCode;
    } catch (const std::exception& error) {
        why = QString::fromUtf8(error.what());
        return TransferResult::applyFailed;
    }
    return std::nullopt;
}

// The answer of a side that has no keyring to keep a pairing (a plain status tells nothing a user
// can act on).
constexpr char kNoKeyringAnswer[] = R"({"refused":"no_keyring"})";

// A delta of another sync version cannot be applied here: it is refused before the user is asked,
// with this side's version, so that the other side can say which of the two needs the update.
constexpr int kOtherVersionStatus = 422;
constexpr char kOtherVersionRefusal[] = "sync_version";

QByteArray lanOtherVersionAnswer() {
    return QByteArray::fromStdString(
        LanJson{{"refused", kOtherVersionRefusal}, {"schema_version", SyncDelta::kSchemaVersion}}.dump());
}

// Which side must update, from the other side's sync version.
TransferResult lanVersionResult(qint64 theirs) {
    return theirs > SyncDelta::kSchemaVersion ? TransferResult::peerNewer : TransferResult::peerOlder;
}

// The sync version of the delta a message carries, when it is not this side's.
std::optional<qint64> lanOtherDeltaVersion(const LanJson& message) {
    const auto delta = message.find("delta");
    if (delta == message.end() || !delta->is_object())
        return std::nullopt;
    const auto version = delta->find("schema_version");
    if (version == delta->end() || !version->is_number())
        return std::nullopt;
    const auto value = version->is_number_integer() ? version->get<qint64>() : qint64(version->get<double>());
    if (value == SyncDelta::kSchemaVersion)
        return std::nullopt;
    return value;
}

// The other side's refusal of this side's delta for its version, read from its answer.
std::optional<TransferResult> lanVersionRefusalIn(int status, const QByteArray& body) {
    if (status != kOtherVersionStatus)
        return std::nullopt;
    const LanJson answer = LanJson::parse(body.toStdString(), nullptr, false);
    if (!answer.is_object() || answer.value("refused", std::string()) != kOtherVersionRefusal)
        return std::nullopt;
    const auto version = answer.find("schema_version");
    if (version == answer.end() || !version->is_number_integer())
        return std::nullopt;
    return lanVersionResult(version->get<qint64>());
}

bool lanParseUrl(const QString& text, QString& host, quint16& port) {
    const QUrl url(text);
    if (!url.isValid() || url.scheme() != QLatin1String("http") || url.host().isEmpty() || url.port() <= 0)
        return false;
    host = url.host();
    port = quint16(url.port());
    return true;
}

} // namespace

// One listener run: its salt, code and key, the server, the advertisement, the wrong guesses.
struct LanListenerRun : public std::enable_shared_from_this<LanListenerRun> {
    LanSyncDeps deps;
    QString deviceId;
    QByteArray salt;
    QString code;
    QByteArray pairingKey;
    // The code before the last change stays good a few seconds, for a client between handshake
    // and request.
    QByteArray previousKey;
    qint64 previousUntilMs = 0;
    std::unique_ptr<QTimer> rotation;
    std::function<void()> onChanged;
    std::unique_ptr<LanHttpServer> server;
    std::unique_ptr<DnsSdRegistration> registration;
    std::function<void(const QString&)> onPaired;
    std::vector<LanAddress> addresses;
    QList<QHostAddress> bound;
    std::unique_ptr<LanNonceCache> nonces;
    std::atomic<int> wrongCodes = 0;
    std::atomic<bool> closed = false;
    // The last pairing refused because this side (noKeyring) or the other (peerNoKeyring) had no
    // keyring to keep it; success while none was.
    std::atomic<TransferResult> keyringRefusal = TransferResult::success;
    // The last pairing or exchange refused because the other side runs another sync version:
    // peerNewer or peerOlder; success while none was.
    std::atomic<TransferResult> versionRefusal = TransferResult::success;
    // Challenges of pairing proofs already taken: a proof heard on the network cannot be sent again.
    QSet<QByteArray> provenChallenges;
    // The run's thread: the server, its timers and the run itself are only touched there. The
    // handle may live on another thread, which reads the code under `codeMutex`.
    QObject* home = nullptr;
    mutable QMutex codeMutex;

    bool locked() const { return wrongCodes >= LanSyncService::kMaxWrongCodes; }

    QString currentCode() const {
        QMutexLocker lock(&codeMutex);
        return code;
    }

    void drawCode() {
        salt = LanSyncCrypto::randomBytes(LanSyncCrypto::kSaltBytes);
        const QString next = LanSyncCrypto::newPairingCode();
        pairingKey = LanSyncCrypto::deriveKey(next, salt);
        QMutexLocker lock(&codeMutex);
        code = next;
    }

    void rotate() {
        previousKey = pairingKey;
        previousUntilMs = QDateTime::currentMSecsSinceEpoch() + 10'000;
        drawCode();
        if (onChanged)
            onChanged();
    }

    void close() {
        if (closed)
            return;
        closed = true;
        rotation.reset();
        registration.reset();
        if (server)
            server->close();
    }

    void enter() const {
        if (deps.enterDevice)
            deps.enterDevice();
    }

    void handle(LanHttpServer::Request request, const LanHttpServer::Responder& respond) {
        enter();
        try {
            if (request.method == "GET" && request.path == "/sync-handshake") {
                // Refused before anything is exchanged: a pairing here could not be kept.
                if (!deps.secrets.hasKeyring()) {
                    respond({503, QByteArray(kNoKeyringAnswer)});
                    refuseForKeyring(TransferResult::noKeyring);
                    return;
                }
                respond({200,
                         QByteArray::fromStdString(LanJson{{"salt", salt.toBase64().toStdString()}}.dump())});
            } else if (request.method == "POST" && request.path == "/sync-pair") {
                handlePair(request, respond);
            } else if (request.method == "POST" && request.path == "/sync-exchange") {
                handleExchange(request, respond);
            } else {
                respond({404, {}, {}});
            }
        } catch (const MessageTooLarge&) {
            respond({413, {}, {}});
        } catch (const std::invalid_argument&) {
            // A request that is not what the protocol says is the sender's fault, not ours: it
            // is refused without filling the crash log.
            respond({400, {}, {}});
        } catch (const nlohmann::json::exception&) {
            respond({400, {}, {}});
        } catch (const std::exception& error) {
            CrashLog::instance().log(QStringLiteral("LanSyncService listener exception"),
                                     QString::fromLatin1(request.method) + u' ' +
                                         QString::fromLatin1(request.path) + QStringLiteral(": ") +
                                         QString::fromUtf8(error.what()),
                                     captureStackTrace());
            respond({500, {}, {}});
        }
    }

    // What a request may send, told from its headers before its body is read: a pairing
    // carries one garden's delta, an exchange only comes from a paired device.
    LanHttpServer::Admission admit(const LanHttpServer::Request& head) {
        using Admission = LanHttpServer::Admission;
        if (head.method == "GET" && head.path == "/sync-handshake")
            return Admission{0, false, 0};
        if (head.method == "POST" && head.path == "/sync-pair") {
            if (locked())
                return Admission{0, false, 429};
            // A sender that proves it holds the code reads its body on a slot of its own, so that
            // strangers sending slowly never hold up a real pairing.
            const QByteArray proof = head.header(LanSyncCrypto::kPairingProofHeader);
            if (!proof.isEmpty()) {
                switch (checkPairingProof(proof)) {
                case ProofCheck::proven:
                    return Admission{LanSyncService::kMaxPairingBodyBytes, true, 0};
                case ProofCheck::wrongCode:
                    ++wrongCodes;
                    if (locked() && onChanged)
                        onChanged();
                    return Admission{0, false, locked() ? 429 : 400};
                case ProofCheck::unusable:
                    break;
                }
            }
            return Admission{LanSyncService::kMaxPairingBodyBytes, false, 0};
        }
        if (head.method == "POST" && head.path == "/sync-exchange") {
            const QString sender = QString::fromUtf8(head.header("X-Verdamira-Sender-Device-Id"));
            if (sender.isEmpty())
                return Admission{0, false, 400};
            enter();
            try {
                if (!SyncPeerSecretStore(deps.secrets).read(sender))
                    return Admission{0, false, 401};
            } catch (...) {
                // The store cannot tell: the request's own handling answers, on a small body.
                return Admission{LanSyncService::kMaxPairingBodyBytes, false, 0};
            }
            return Admission{LanHttpServer::kMaxBodyBytes, true, 0};
        }
        return Admission{0, false, 404};
    }

    enum class ProofCheck { proven, wrongCode, unusable };
    // A proof under this run's key (or the last one's, for a few seconds after a change), each
    // challenge good once; one made under another key is a wrong code, as a body sealed under it is.
    ProofCheck checkPairingProof(const QByteArray& proof) {
        std::optional<QByteArray> challenge = LanSyncCrypto::provenChallenge(pairingKey, proof);
        if (!challenge && !previousKey.isEmpty() && QDateTime::currentMSecsSinceEpoch() <= previousUntilMs)
            challenge = LanSyncCrypto::provenChallenge(previousKey, proof);
        if (!challenge)
            return proof.contains('.') ? ProofCheck::wrongCode : ProofCheck::unusable;
        if (provenChallenges.contains(*challenge))
            return ProofCheck::unusable;
        if (provenChallenges.size() >= 4096)
            provenChallenges.clear();
        provenChallenges.insert(*challenge);
        return ProofCheck::proven;
    }

    void refuseForKeyring(TransferResult why) {
        versionRefusal = TransferResult::success;
        if (keyringRefusal.exchange(why) != why && onChanged)
            onChanged();
    }

    // Refuses a message whose delta this side cannot apply, and says so on this side's screen.
    bool refusedForVersion(const LanJson& message, const LanHttpServer::Responder& respond) {
        const auto theirs = lanOtherDeltaVersion(message);
        if (!theirs)
            return false;
        respond({kOtherVersionStatus, lanOtherVersionAnswer()});
        const TransferResult why = lanVersionResult(*theirs);
        keyringRefusal = TransferResult::success;
        if (versionRefusal.exchange(why) != why && onChanged)
            onChanged();
        return true;
    }

    void handlePair(LanHttpServer::Request& request, const LanHttpServer::Responder& respond) {
        if (locked()) {
            respond({429, {}, {}});
            return;
        }
        // Each large copy is dropped as soon as the next form of the message is made.
        const auto parts = LanSyncCrypto::envelopeParts(std::exchange(request.body, {}));
        LanJson plaintext;
        QByteArray key = pairingKey;
        try {
            plaintext = LanSyncCrypto::open(key, parts);
        } catch (const EnvelopeAuthError&) {
            std::optional<LanJson> opened;
            if (!previousKey.isEmpty() && QDateTime::currentMSecsSinceEpoch() <= previousUntilMs) {
                try {
                    opened = LanSyncCrypto::open(previousKey, parts);
                    key = previousKey;
                } catch (const EnvelopeAuthError&) {
                }
            }
            if (!opened) {
                ++wrongCodes;
                respond({locked() ? 429 : 400, {}, {}});
                if (locked() && onChanged)
                    onChanged();
                return;
            }
            plaintext = std::move(*opened);
        }
        if (!nonces->admit(parts.nonce, lanSentAt(plaintext), Clock::nowSeconds())) {
            respond({409, {}, {}});
            return;
        }
        // The other side tells it could not keep the pairing, so that this side stops waiting.
        if (const auto notice = plaintext.find("keyring_missing");
            notice != plaintext.end() && notice->is_boolean() && notice->get<bool>()) {
            respond({503, QByteArray(kNoKeyringAnswer)});
            refuseForKeyring(TransferResult::peerNoKeyring);
            return;
        }
        if (refusedForVersion(plaintext, respond))
            return;
        const QString peerId = lanRequiredText(plaintext, "device_id");
        const auto label = lanOptionalText(plaintext, "device_label");
        const QString secret = lanRequiredText(plaintext, "secret");
        lanSecretKey(secret);
        auto incoming = std::make_shared<LanIncoming>(lanReadIncoming(plaintext));
        // A sender that pages sends the rest once paired, and says how many records it sends in all.
        const bool paged = lanPagingVersion(plaintext) >= kLanPagingVersion;
        const auto recordCount = plaintext.find("record_count");
        const int incomingRecords =
            paged && recordCount != plaintext.end() && recordCount->is_number_integer()
                ? int(std::clamp<qint64>(recordCount->get<qint64>(), 0, std::numeric_limits<int>::max()))
                : lanDeltaRecords(incoming->delta);
        plaintext = LanJson();
        if (!SyncPeerSecretStore(deps.secrets).canWrite()) {
            respond({503, QByteArray(kNoKeyringAnswer)});
            refuseForKeyring(TransferResult::noKeyring);
            return;
        }
        if (!deps.consent) {
            respond({403, {}, {}});
            return;
        }
        const auto peerUrl = lanPeerUrl(request.remoteAddress, incoming->listenerPort);
        PairingAsk ask{peerId,
                       request.remoteAddress.toString(),
                       std::max(incomingRecords, lanDeltaRecords(incoming->delta)),
                       lanKeyNames(incoming->keys),
                       lanRecordCount(*deps.db),
                       lanKeyNames(lanCollectKeys(deps.secrets)),
                       SyncService(*deps.db).rowsDeletedBy(incoming->delta)};

        // One answer only: the user's, or no when two minutes pass or the run ends.
        auto answered = std::make_shared<bool>(false);
        auto timer = std::make_shared<QTimer>();
        timer->setSingleShot(true);
        std::weak_ptr<LanListenerRun> weak = weak_from_this();
        auto finish = [weak, answered, timer, respond, incoming, peerId, label, secret, peerUrl, key,
                       paged](bool accepted) {
            if (*answered)
                return;
            *answered = true;
            timer->stop();
            auto self = weak.lock();
            if (!self || self->closed || !accepted) {
                respond({403, {}, {}});
                return;
            }
            self->completePair(respond, key, *incoming, peerId, label, secret, peerUrl, paged);
        };
        QObject::connect(timer.get(), &QTimer::timeout, [finish] { finish(false); });
        timer->start(deps.consentWaitMs);
        deps.consent->ask(ask, finish);
    }

    void completePair(const LanHttpServer::Responder& respond, const QByteArray& key, LanIncoming& incoming,
                      const QString& peerId, const std::optional<QString>& label, const QString& secret,
                      const std::optional<QString>& peerUrl, bool paged) {
        enter();
        try {
            GardenDatabase& db = *deps.db;
            const SyncApplyReport report = SyncService(db).applyDelta(incoming.delta);
            incoming.delta = SyncDelta();
            lanReleaseFreedMemory();
            lanApplyKeys(deps.secrets, incoming.keys);
            lanApplyPrefs(db, incoming.prefs);
            LanJson plaintext = lanMessage();
            plaintext["device_id"] = deviceId.toStdString();
            plaintext["device_label"] = nullptr;
            const SyncPagePosition from = SyncService::firstPage(QDateTime::fromSecsSinceEpoch(0));
            std::optional<SyncPagePosition> next;
            {
                SyncPage answer = SyncService(db).collectPage(
                    from, std::nullopt,
                    paged ? std::optional<SyncPageLimits>(SyncPageLimits{deps.pageRows}) : std::nullopt);
                next = answer.next;
                plaintext["delta"] = std::move(answer.delta).toJson();
            }
            if (paged) {
                plaintext["paging"] = kLanPagingVersion;
                if (next)
                    plaintext["next"] = next->toJson();
            }
            SyncPeerSecretStore(deps.secrets).write(peerId, secret);
            // The mark is set with the last page; until then the peer asks from the page's end.
            lanWritePeer(db, peerId, label, peerUrl, true,
                         next ? std::nullopt : std::optional<QDateTime>(from.until));
            SyncPageBook(db).forget(peerId);
            plaintext["api_keys"] = lanCollectKeys(deps.secrets);
            plaintext["active_prefs"] = lanCollectPrefs(db);
            plaintext["row_failure_count"] = report.failures.size();
            plaintext["sent_at"] = Clock::nowSeconds();
            QByteArray body = lanSealMessage(key, std::move(plaintext));
            respond({200, std::move(body)});
        } catch (const std::exception& error) {
            CrashLog::instance().log(QStringLiteral("LanSyncService listener exception"),
                                     QStringLiteral("POST /sync-pair: ") + QString::fromUtf8(error.what()),
                                     captureStackTrace());
            respond({500, {}, {}});
            return;
        }
        if (onPaired) {
            try {
                onPaired(peerId);
            } catch (...) {
            }
        }
    }

    void handleExchange(LanHttpServer::Request& request, const LanHttpServer::Responder& respond) {
        const QString sender = QString::fromUtf8(request.header("X-Verdamira-Sender-Device-Id"));
        if (sender.isEmpty()) {
            respond({400, {}, {}});
            return;
        }
        const auto secret = SyncPeerSecretStore(deps.secrets).read(sender);
        QByteArray key;
        try {
            key = secret ? lanSecretKey(*secret) : QByteArray();
        } catch (const std::invalid_argument&) {
        }
        if (key.isEmpty()) {
            respond({401, {}, {}});
            return;
        }
        const bool large = request.body.size() > kLanLargeMessageBytes;
        LanJson plaintext;
        QByteArray nonce;
        try {
            auto parts = LanSyncCrypto::envelopeParts(std::exchange(request.body, {}));
            nonce = parts.nonce;
            plaintext = LanSyncCrypto::open(key, std::move(parts));
        } catch (const EnvelopeAuthError&) {
            respond({401, {}, {}});
            return;
        }
        if (!nonces->admit(nonce, lanSentAt(plaintext), Clock::nowSeconds())) {
            respond({409, {}, {}});
            return;
        }
        if (refusedForVersion(plaintext, respond))
            return;
        LanIncoming incoming = lanReadIncoming(plaintext);
        const auto resendMember = plaintext.find("resend_all");
        const bool resendAll =
            resendMember != plaintext.end() && resendMember->is_boolean() && resendMember->get<bool>();
        // A sender that speaks paging takes this side's delta a page at a time, asking with the
        // position the last page ended at; an older one takes it whole, as it always did.
        const bool paged = lanPagingVersion(plaintext) >= kLanPagingVersion;
        const auto resume = paged ? lanPagePosition(plaintext, "continue") : std::nullopt;
        plaintext = LanJson();
        GardenDatabase& db = *deps.db;
        const SyncApplyReport report = SyncService(db).applyDelta(incoming.delta);
        const auto wanted = incoming.delta.wantPhotoIds;
        incoming.delta = SyncDelta();
        if (large)
            lanReleaseFreedMemory();
        lanApplyKeys(deps.secrets, incoming.keys);
        lanApplyPrefs(db, incoming.prefs);
        const auto row = lanPeerRow(db, sender);
        const QDateTime since =
            (!resendAll && row && row->lastSyncedAt) ? *row->lastSyncedAt : QDateTime::fromSecsSinceEpoch(0);
        LanJson out = lanMessage();
        SyncPagePosition from = resume ? *resume : SyncService::firstPage(since);
        // A mark never runs ahead of this side's clock.
        from.until = std::min(from.until, QDateTime::fromSecsSinceEpoch(Clock::nowSeconds()));
        from.since = std::min(from.since, from.until);
        std::optional<SyncPagePosition> next;
        {
            SyncPage page = SyncService(db).collectPage(
                from, wanted,
                paged ? std::optional<SyncPageLimits>(SyncPageLimits{deps.pageRows}) : std::nullopt);
            next = page.next;
            out["delta"] = std::move(page.delta).toJson();
        }
        if (paged) {
            out["paging"] = kLanPagingVersion;
            if (next)
                out["next"] = next->toJson();
        }
        // The mark moves with the last page; a sender that cannot apply it asks for everything again.
        if (row && !next)
            lanUpdateSynced(db, sender, lanPeerUrl(request.remoteAddress, incoming.listenerPort), from.until);
        out["api_keys"] = lanCollectKeys(deps.secrets);
        out["active_prefs"] = lanCollectPrefs(db);
        out["row_failure_count"] = report.failures.size();
        out["sent_at"] = Clock::nowSeconds();
        QByteArray body = lanSealMessage(key, std::move(out));
        respond({200, std::move(body)});
    }
};

namespace {

// Whether work on the run must be sent to its thread (a handle held on another thread).
bool lanRunElsewhere(const LanListenerRun& run) {
    return run.home && run.home->thread() != QThread::currentThread() && run.home->thread()->isRunning();
}

} // namespace

LanSyncListenerHandle::LanSyncListenerHandle(std::shared_ptr<LanListenerRun> run)
    : m_run(std::move(run)) {}

LanSyncListenerHandle::~LanSyncListenerHandle() {
    if (!m_run)
        return;
    if (lanRunElsewhere(*m_run)) {
        // The run's timers and sockets end on their own thread, with the run's last reference.
        QObject* home = m_run->home;
        QMetaObject::invokeMethod(
            home,
            [run = std::move(m_run), home]() mutable {
                run->close();
                run.reset();
                home->deleteLater();
            },
            Qt::QueuedConnection);
        return;
    }
    m_run->close();
    QObject* home = std::exchange(m_run->home, nullptr);
    m_run.reset();
    delete home;
}

quint16 LanSyncListenerHandle::port() const {
    return m_port;
}

const std::vector<LanAddress>& LanSyncListenerHandle::addresses() const {
    return m_run->addresses;
}

QString LanSyncListenerHandle::code() const {
    return m_run->currentCode();
}

QList<QHostAddress> LanSyncListenerHandle::boundAddresses() const {
    return m_run->closed ? QList<QHostAddress>{} : m_run->bound;
}

bool LanSyncListenerHandle::pairingLocked() const {
    return m_run->locked();
}

std::optional<TransferResult> LanSyncListenerHandle::versionRefusal() const {
    const TransferResult why = m_run->versionRefusal;
    return why == TransferResult::success ? std::nullopt : std::optional<TransferResult>(why);
}

std::optional<TransferResult> LanSyncListenerHandle::keyringRefusal() const {
    const TransferResult why = m_run->keyringRefusal;
    return why == TransferResult::success ? std::nullopt : std::optional<TransferResult>(why);
}

void LanSyncListenerHandle::close() {
    if (m_run->closed)
        return;
    if (lanRunElsewhere(*m_run)) {
        // Queued: a later start on the same thread runs after this close, and the caller never
        // waits for a pairing the run is applying.
        QMetaObject::invokeMethod(
            m_run->home, [run = m_run] { run->close(); }, Qt::QueuedConnection);
        return;
    }
    m_run->close();
}

LanSyncService::LanSyncService(LanSyncDeps deps)
    : m_deps(std::move(deps)) {}

SyncDelta LanSyncService::applyAnswer(GardenDatabase& db, nlohmann::ordered_json& reply) {
    LanIncoming incoming = lanReadIncoming(reply);
    peerRowFailureCount = lanRowFailureCount(reply);
    // Only the parsed rows are kept while they are applied.
    reply = LanJson();
    enterDevice();
    lastIssues = SyncService(db).applyDelta(incoming.delta).failures;
    lanApplyKeys(m_deps.secrets, incoming.keys);
    lanApplyPrefs(db, incoming.prefs);
    return std::move(incoming.delta);
}

void LanSyncService::enterDevice() const {
    if (m_deps.enterDevice)
        m_deps.enterDevice();
}

std::optional<SyncPeer> LanSyncService::peerRow(const QString& deviceId) {
    return lanPeerRow(*m_deps.db, deviceId);
}

std::unique_ptr<LanSyncListenerHandle>
LanSyncService::startListener(std::function<void(const QString&)> onPaired, std::function<void()> onChanged) {
    auto run = std::make_shared<LanListenerRun>();
    run->deps = m_deps;
    run->deviceId = DeviceIdentityRepository(*m_deps.db).currentId();
    run->drawCode();
    run->onPaired = std::move(onPaired);
    run->onChanged = std::move(onChanged);
    run->nonces = std::make_unique<LanNonceCache>(m_deps.preferences);
    std::weak_ptr<LanListenerRun> weak = run;
    run->server = std::make_unique<LanHttpServer>(
        // The request is moved on, never copied: its body must have one owner to be read in place.
        [weak](LanHttpServer::Request request, LanHttpServer::Responder respond) {
            if (auto self = weak.lock(); self && !self->closed)
                self->handle(std::move(request), respond);
            else
                respond({503, {}, {}});
        });
    run->server->deadlineMs = m_deps.requestDeadlineMs;
    run->server->admit = [weak](const LanHttpServer::Request& head) {
        if (auto self = weak.lock(); self && !self->closed)
            return self->admit(head);
        return LanHttpServer::Admission{0, false, 503};
    };

    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    const QList<QHostAddress> addresses =
        m_deps.bindAddresses.isEmpty() ? LanAddress::bindable(interfaces) : m_deps.bindAddresses;
    // The port of the last run first, so paired devices find this one where they left it.
    bool bound = false;
    if (m_deps.preferences)
        if (const auto text = m_deps.preferences->getString(kPreferredPortKey)) {
            bool ok = false;
            const int preferred = text->toInt(&ok);
            bound = ok && preferred > 0 && preferred < 65536 &&
                    run->server->listen(addresses, quint16(preferred));
        }
    for (int attempt = 0; !bound && attempt < 25; ++attempt) {
        const QByteArray raw = LanSyncCrypto::randomBytes(2);
        const quint16 port = quint16(4000 + ((quint8(raw[0]) << 8) | quint8(raw[1])) % 1000);
        bound = run->server->listen(addresses, port);
        if (bound && m_deps.preferences)
            m_deps.preferences->setString(kPreferredPortKey, QString::number(port));
    }
    if (!bound && !run->server->listen(addresses, 0))
        throw std::runtime_error("No port could be bound for the sync listener");

    if (m_deps.dnsSd && run->deviceId.size() >= 8) {
        try {
            run->registration = m_deps.dnsSd->registerService(
                QStringLiteral("Verdamira-") + run->deviceId.left(8), kServiceType, run->server->port(),
                {{QStringLiteral("deviceId"), run->deviceId.toUtf8()}});
        } catch (const std::exception&) {
            // Serves unadvertised.
        }
    }
    run->bound = run->server->boundAddresses();
    run->addresses = LanAddress::offered(interfaces, run->bound);
    run->home = new QObject();
    run->rotation = std::make_unique<QTimer>();
    QObject::connect(run->rotation.get(), &QTimer::timeout, [weak] {
        if (auto self = weak.lock(); self && !self->closed)
            self->rotate();
    });
    run->rotation->start(m_deps.codeLifetimeMs);
    auto handle = std::make_unique<LanSyncListenerHandle>(run);
    handle->m_port = run->server->port();
    return handle;
}

TransferResult LanSyncService::pair(const QString& code, const QString& host, int port,
                                    std::optional<int> listenerPort) {
    lastError.reset();
    lastIssues.clear();
    peerRowFailureCount = 0;
    GardenDatabase& db = *m_deps.db;
    const QString baseUrl = QStringLiteral("http://%1:%2").arg(host).arg(port);
    if (port < 1 || port > 65535)
        return TransferResult::networkError;
    // Nothing of the data is sent unless the secret can be kept here afterwards; the other side is
    // still told, so that it stops waiting.
    const bool canKeep = SyncPeerSecretStore(m_deps.secrets).canWrite();
    QByteArray salt;
    try {
        const auto answer =
            LanSyncTransport::send(host, quint16(port), "GET", "/sync-handshake", {}, {}, 5'000);
        if (answer.status == 503 && answer.body == kNoKeyringAnswer)
            return canKeep ? TransferResult::peerNoKeyring : TransferResult::noKeyring;
        if (answer.status != 200)
            throw std::invalid_argument("The handshake answered " + std::to_string(answer.status));
        const LanJson json = lanParseObject(answer.body);
        const auto decoded =
            QByteArray::fromBase64Encoding(QByteArray::fromStdString(json.value("salt", std::string())),
                                           QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || (*decoded).isEmpty())
            throw std::invalid_argument("The handshake holds no salt");
        salt = *decoded;
    } catch (const std::exception& error) {
        CrashLog::instance().log(QStringLiteral("LanSyncService.pair: handshake failed"),
                                 QStringLiteral("GET ") + baseUrl + QStringLiteral("/sync-handshake: ") +
                                     QString::fromUtf8(error.what()),
                                 captureStackTrace());
        const auto* transport = dynamic_cast<const LanTransportError*>(&error);
        if (!canKeep)
            return TransferResult::noKeyring;
        return transport ? lanClassify(*transport) : TransferResult::networkError;
    }
    const QByteArray key = LanSyncCrypto::deriveKey(code, salt);
    const QString ownId = DeviceIdentityRepository(db).currentId();
    if (!canKeep) {
        tellKeyringMissing(host, quint16(port), key, ownId);
        return TransferResult::noKeyring;
    }
    enterDevice();
    const QString secret = QString::fromLatin1(LanSyncCrypto::randomBytes(32).toBase64());
    const SyncPagePosition from = SyncService::firstPage(QDateTime::fromSecsSinceEpoch(0));
    std::optional<SyncPagePosition> ourNext;
    QByteArray body;
    {
        // Only the sealed text is kept while the other side works.
        LanJson plaintext = lanMessage();
        plaintext["device_id"] = ownId.toStdString();
        plaintext["device_label"] = nullptr;
        plaintext["secret"] = secret.toStdString();
        {
            SyncPage mine = SyncService(db).collectPage(from, std::nullopt, SyncPageLimits{m_deps.pageRows});
            ourNext = mine.next;
            if (ourNext) {
                // The rest follows once paired; what the user is asked about is the whole: every
                // record and every deletion.
                mine.delta.tombstones = SyncService(db).tombstonesSince(from.since);
                plaintext["more"] = true;
                plaintext["record_count"] = SyncService(db).rowsSince(from.since);
            }
            plaintext["delta"] = std::move(mine.delta).toJson();
        }
        plaintext["paging"] = kLanPagingVersion;
        plaintext["api_keys"] = lanCollectKeys(m_deps.secrets);
        plaintext["active_prefs"] = lanCollectPrefs(db);
        if (listenerPort)
            plaintext["listener_port"] = *listenerPort;
        plaintext["sent_at"] = Clock::nowSeconds();
        body = lanSealMessage(key, std::move(plaintext));
    }
    if (afterCollect)
        afterCollect();
    LanSyncTransport::Answer answer;
    try {
        answer =
            LanSyncTransport::send(host, quint16(port), "POST", "/sync-pair",
                                   {{"Content-Type", "application/json"},
                                    {LanSyncCrypto::kPairingProofHeader, LanSyncCrypto::pairingProof(key)}},
                                   std::exchange(body, {}), kLongWaitMs);
    } catch (const LanTransportError& error) {
        CrashLog::instance().log(QStringLiteral("LanSyncService.pair: POST failed"),
                                 QString::fromUtf8(error.what()), captureStackTrace());
        return lanClassify(error);
    }
    if (answer.status == 503 && answer.body == kNoKeyringAnswer)
        return TransferResult::peerNoKeyring;
    if (const auto refused = lanVersionRefusalIn(answer.status, answer.body))
        return *refused;
    switch (answer.status) {
    case 200:
        break;
    case 400:
        return TransferResult::badCode;
    case 403:
        return TransferResult::declined;
    case 429:
        return TransferResult::pairingLocked;
    default:
        CrashLog::instance().log(QStringLiteral("LanSyncService.pair: unexpected POST status"),
                                 QStringLiteral("POST ") + baseUrl + QStringLiteral("/sync-pair returned ") +
                                     QString::number(answer.status),
                                 captureStackTrace());
        return TransferResult::networkError;
    }
    LanJson reply;
    if (const auto unopened = lanOpenAnswer(key, std::exchange(answer.body, {}), reply, lastError))
        return *unopened;
    std::optional<QString> peerId;
    bool morePages = false;
    try {
        peerId = lanRequiredText(reply, "device_id");
        const auto label = lanOptionalText(reply, "device_label");
        // The other side has stored this device: keep the pairing even if its data cannot be
        // applied, with no last synced time, so that the next exchange trades everything.
        SyncPeerSecretStore(m_deps.secrets).write(*peerId, secret);
        lanWritePeer(db, *peerId, label, baseUrl, true, std::nullopt);
        SyncPageBook book(db);
        book.forget(*peerId);
        const auto theirNext =
            lanPagingVersion(reply) >= kLanPagingVersion ? lanPagePosition(reply, "next") : std::nullopt;
        applyAnswer(db, reply); // the peer's rows it returns are dropped at once
        if (ourNext)
            book.write(*peerId, SyncPageBook::Direction::outgoing, *ourNext);
        else
            lanUpdateSynced(db, *peerId, std::nullopt, from.until);
        if (theirNext)
            book.write(*peerId, SyncPageBook::Direction::incoming, *theirNext);
        morePages = ourNext || theirNext;
    } catch (const std::exception& error) {
        lastError = QString::fromUtf8(error.what());
        qDebug().noquote() << "LanSync pair apply failed: " + *lastError + u'\n' + captureStackTrace();
        return TransferResult::applyFailed;
    }
    if (!morePages)
        return TransferResult::success;
    // The rest of either side's rows, page by page, as a sync does.
    const auto peer = peerRow(*peerId);
    if (!peer)
        return TransferResult::success;
    std::vector<SyncRowFailure> issues = std::move(lastIssues);
    const int peerFailures = peerRowFailureCount;
    const TransferResult rest = syncWith(*peer, listenerPort);
    lastIssues.insert(lastIssues.begin(), issues.begin(), issues.end());
    peerRowFailureCount += peerFailures;
    return rest;
}

void LanSyncService::tellKeyringMissing(const QString& host, quint16 port, const QByteArray& key,
                                        const QString& ownId) {
    // Sealed under the code, so that only the device the user is pairing with takes it; it holds
    // no secret and no data, and its answer changes nothing here.
    const LanJson notice{
        {"device_id", ownId.toStdString()}, {"keyring_missing", true}, {"sent_at", Clock::nowSeconds()}};
    try {
        LanSyncTransport::send(host, port, "POST", "/sync-pair", {{"Content-Type", "application/json"}},
                               LanSyncCrypto::sealToText(key, notice), 5'000);
    } catch (const std::exception&) {
    }
}

TransferResult LanSyncService::syncWith(const SyncPeer& peer, std::optional<int> listenerPort,
                                        const std::optional<QString>& overrideUrl) {
    lastError.reset();
    lastIssues.clear();
    peerRowFailureCount = 0;
    const std::optional<QString> url = overrideUrl ? overrideUrl : peer.lastUrl;
    if (!url || url->isEmpty())
        return TransferResult::networkError;
    QByteArray key;
    try {
        const auto secret = SyncPeerSecretStore(m_deps.secrets).read(peer.deviceId);
        if (!secret)
            return m_deps.secrets.hasKeyring() ? TransferResult::networkError : TransferResult::noKeyring;
        key = lanSecretKey(*secret);
    } catch (const std::exception&) {
        return TransferResult::networkError;
    }
    // A large change goes a page at a time, and files of photos thirty at a time: exchanges repeat
    // while either side holds back rows or still wants files (the files, twenty rounds at most).
    // Once a side's delta has gone to its last page, a new one it starts (rows changed meanwhile,
    // or changed again by what arrived) waits for the next sync, so that two sides that keep
    // changing each other's rows never hold one sync open.
    std::optional<QStringList> peerWants;
    bool oursDone = false;
    bool theirsDone = false;
    for (int fileRounds = 0, pages = 0; fileRounds < 20 && pages < kMaxPagesPerSync;) {
        const auto current = peerRow(peer.deviceId).value_or(peer);
        bool oursLeft = false;
        bool theirsLeft = false;
        bool filesLeft = false;
        const TransferResult result =
            exchangeOnce(current, *url, key, listenerPort, oursLeft, theirsLeft, filesLeft, peerWants);
        if (result != TransferResult::success)
            return result;
        oursDone = oursDone || !oursLeft;
        theirsDone = theirsDone || !theirsLeft;
        const bool pagesLeft = (oursLeft && !oursDone) || (theirsLeft && !theirsDone);
        if (!pagesLeft && !filesLeft)
            return result;
        if (pagesLeft)
            ++pages;
        else
            ++fileRounds;
    }
    return TransferResult::success;
}

TransferResult LanSyncService::exchangeOnce(const SyncPeer& peer, const QString& url, const QByteArray& key,
                                            std::optional<int> listenerPort, bool& oursLeft, bool& theirsLeft,
                                            bool& filesLeft, std::optional<QStringList>& peerWants) {
    GardenDatabase& db = *m_deps.db;
    QString host;
    quint16 port = 0;
    if (!lanParseUrl(url, host, port))
        return TransferResult::networkError;
    const QString ownId = DeviceIdentityRepository(db).currentId();
    const QDateTime since = peer.lastSyncedAt.value_or(QDateTime::fromSecsSinceEpoch(0));
    enterDevice();
    SyncPageBook book(db);
    // Where this side's pages stand, if a paged delta of the same mark is under way, and where the
    // peer's ended.
    std::optional<SyncPagePosition> ours = book.read(peer.deviceId, SyncPageBook::Direction::outgoing);
    if (ours && ours->since != since)
        ours.reset();
    const std::optional<SyncPagePosition> theirs =
        book.read(peer.deviceId, SyncPageBook::Direction::incoming);
    const SyncPagePosition from = ours ? *ours : SyncService::firstPage(since);
    std::optional<SyncPagePosition> ourNext;
    bool sentFiles = false;
    bool wantFiles = false;
    QByteArray body;
    {
        LanJson plaintext = lanMessage();
        {
            SyncPage mine = SyncService(db).collectPage(from, peerWants, SyncPageLimits{m_deps.pageRows});
            ourNext = mine.next;
            sentFiles = !mine.delta.photoBlobs.empty();
            wantFiles = mine.delta.wantPhotoIds && !mine.delta.wantPhotoIds->isEmpty();
            plaintext["delta"] = std::move(mine.delta).toJson();
        }
        plaintext["api_keys"] = lanCollectKeys(m_deps.secrets);
        plaintext["active_prefs"] = lanCollectPrefs(db);
        if (listenerPort)
            plaintext["listener_port"] = *listenerPort;
        // Everything, once: not again on the later pages of the same sync.
        if (!peer.lastSyncedAt && !ours && !theirs)
            plaintext["resend_all"] = true;
        plaintext["paging"] = kLanPagingVersion;
        if (ourNext)
            plaintext["more"] = true;
        if (theirs)
            plaintext["continue"] = theirs->toJson();
        plaintext["sent_at"] = Clock::nowSeconds();
        body = lanSealMessage(key, std::move(plaintext));
    }
    if (afterCollect)
        afterCollect();
    LanSyncTransport::Answer answer;
    try {
        answer = LanSyncTransport::send(
            host, port, "POST", "/sync-exchange",
            {{"Content-Type", "application/json"}, {"X-Verdamira-Sender-Device-Id", ownId.toUtf8()}},
            std::exchange(body, {}), kLongWaitMs);
    } catch (const LanTransportError& error) {
        // Halfway through the peer's pages, the same page is asked for again; otherwise the
        // peer may have moved its mark past an answer that never arrived.
        if (lanAnswerMayBeLost(error) && !theirs)
            lanForgetSynced(db, peer.deviceId);
        return lanClassify(error);
    }
    if (const auto refused = lanVersionRefusalIn(answer.status, answer.body))
        return *refused;
    if (answer.status != 200)
        return TransferResult::networkError;
    LanJson reply;
    if (const auto unopened = lanOpenAnswer(key, std::exchange(answer.body, {}), reply, lastError)) {
        lanForgetSynced(db, peer.deviceId);
        return *unopened;
    }
    const bool answeredWants = peerWants && !peerWants->isEmpty();
    try {
        // A peer that sends each delta whole has none held back.
        const bool paged = lanPagingVersion(reply) >= kLanPagingVersion;
        const auto theirNext = paged ? lanPagePosition(reply, "next") : std::nullopt;
        const SyncDelta delta = applyAnswer(db, reply);
        if (ourNext) {
            book.write(peer.deviceId, SyncPageBook::Direction::outgoing, *ourNext);
        } else {
            book.forget(peer.deviceId, SyncPageBook::Direction::outgoing);
            lanUpdateSynced(db, peer.deviceId, url, from.until);
        }
        if (theirNext)
            book.write(peer.deviceId, SyncPageBook::Direction::incoming, *theirNext);
        else
            book.forget(peer.deviceId, SyncPageBook::Direction::incoming);
        oursLeft = ourNext.has_value();
        theirsLeft = theirNext.has_value();
        peerWants = delta.wantPhotoIds;
        // Files the peer asks for once this side's files went, or first asks for now (its last page).
        const bool theyWant = peerWants && !peerWants->isEmpty() && (sentFiles || !answeredWants);
        const bool weWant = wantFiles && !delta.photoBlobs.empty();
        filesLeft = theyWant || weWant;
    } catch (const std::exception& error) {
        lastError = QString::fromUtf8(error.what());
        qDebug().noquote() << "LanSync exchange apply failed: " + *lastError + u'\n' + captureStackTrace();
        try {
            lanForgetSynced(db, peer.deviceId);
        } catch (const std::exception&) {
        }
        return TransferResult::applyFailed;
    }
    return TransferResult::success;
}

TransferResult LanSyncService::syncPreferringLastUrl(const SyncPeer& peer,
                                                     const std::optional<DiscoveredPeer>& discovered,
                                                     std::optional<int> listenerPort) {
    return syncPreferring(peer, discovered, listenerPort, true);
}

TransferResult LanSyncService::syncAfterDiscovery(const SyncPeer& peer,
                                                  const std::optional<DiscoveredPeer>& discovered,
                                                  std::optional<int> listenerPort) {
    return syncPreferring(peer, discovered, listenerPort, false);
}

TransferResult LanSyncService::syncPreferring(const SyncPeer& peer,
                                              const std::optional<DiscoveredPeer>& discovered,
                                              std::optional<int> listenerPort, bool browseAgain) {
    const auto findPeer = [&]() -> std::optional<DiscoveredPeer> {
        if (discovered || !browseAgain)
            return discovered;
        for (auto& found : discoverPeers(2000))
            if (found.peer.deviceId == peer.deviceId)
                return found;
        return std::nullopt;
    };
    if (!peer.lastUrl || peer.lastUrl->isEmpty()) {
        const auto found = findPeer();
        return found ? syncWith(peer, listenerPort, found->url) : TransferResult::networkError;
    }
    const TransferResult first = syncWith(peer, listenerPort);
    if (first != TransferResult::networkError && first != TransferResult::peerNotListening)
        return first;
    const auto found = findPeer();
    return found ? syncWith(peer, listenerPort, found->url) : first;
}

std::vector<DiscoveredPeer> LanSyncService::discoverPeers(int waitMs) {
    std::vector<DiscoveredPeer> out;
    const auto rows = m_deps.db->select(QStringLiteral("SELECT * FROM sync_peers"));
    if (rows.empty() || !m_deps.dnsSd)
        return out;
    std::vector<DnsSdService> services;
    try {
        services = m_deps.dnsSd->browse(kServiceType, waitMs);
    } catch (const std::exception&) {
    }
    for (const DnsSdService& service : services) {
        const QString deviceId = QString::fromUtf8(service.txt.value(QStringLiteral("deviceId")));
        if (deviceId.isEmpty() || service.host.isEmpty() || service.port == 0)
            continue;
        for (const auto& row : rows) {
            SyncPeer peer = SyncPeer::fromResult(row);
            if (peer.deviceId != deviceId)
                continue;
            const QString url = QStringLiteral("http://%1:%2").arg(service.host).arg(service.port);
            auto seen = std::find_if(out.begin(), out.end(),
                                     [&](const DiscoveredPeer& d) { return d.peer.deviceId == deviceId; });
            if (seen != out.end())
                seen->url = url;
            else
                out.push_back({peer, url});
        }
    }
    return out;
}

} // namespace vd
