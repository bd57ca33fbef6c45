#include "data/services/sync/lan_transfer_receiver.h"

#include "data/services/api_keys/api_key_storage.h"
#include "data/services/sync/lan_http_server.h"
#include "data/services/sync/lan_sync_crypto.h"

#include <QNetworkInterface>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace vd {

using ReceiverJson = nlohmann::ordered_json;

namespace {

int receiverKindRank(LanAddressKind kind) {
    switch (kind) {
    case LanAddressKind::usbTether:
        return 0;
    case LanAddressKind::privateLan:
        return 1;
    case LanAddressKind::loopback:
        return 2;
    case LanAddressKind::other:
        break;
    }
    return 3;
}

QByteArray receiverJsonBody(const ReceiverJson& json) {
    return QByteArray::fromStdString(json.dump());
}

} // namespace

LanReceiverHandle::~LanReceiverHandle() {
    // The answer to the one transfer may still be on its way out.
    if (m_server)
        m_server.release()->deleteWhenIdle();
}

QList<QHostAddress> LanReceiverHandle::boundAddresses() const {
    return m_server && !m_result ? m_server->boundAddresses() : QList<QHostAddress>{};
}

void LanReceiverHandle::cancel() {
    finish(TransferResult::cancelled);
}

void LanReceiverHandle::finish(TransferResult result) {
    if (m_result)
        return;
    m_result = result;
    if (m_server)
        m_server->stopAccepting();
    Q_EMIT done(result);
}

void LanTransferReceiver::sortAddresses(std::vector<LanAddress>& addresses) {
    std::stable_sort(addresses.begin(), addresses.end(), [](const LanAddress& a, const LanAddress& b) {
        return receiverKindRank(a.kind) < receiverKindRank(b.kind);
    });
}

std::unique_ptr<LanReceiverHandle> LanTransferReceiver::start(Apply apply, const Options& options) {
    std::unique_ptr<LanReceiverHandle> handle(new LanReceiverHandle());
    LanReceiverHandle* self = handle.get();
    self->m_salt = LanSyncCrypto::randomBytes(LanSyncCrypto::kSaltBytes);
    self->m_code = LanSyncCrypto::newPairingCode();
    self->m_key = LanSyncCrypto::deriveKey(self->m_code, self->m_salt);
    QPointer<LanReceiverHandle> guard(self);
    self->m_server = std::make_unique<LanHttpServer>([guard, apply = std::move(apply)](
                                                         LanHttpServer::Request request,
                                                         LanHttpServer::Responder respond) {
        if (!guard || guard->m_result) {
            respond({503, {}, {}});
            return;
        }
        LanReceiverHandle& h = *guard;
        if (request.method == "GET" && request.path == "/handshake") {
            respond({200, receiverJsonBody({{"version", 1}, {"salt", h.m_salt.toBase64().toStdString()}})});
            return;
        }
        if (request.method != "POST" || request.path != "/transfer") {
            respond({404, {}, {}});
            return;
        }
        ReceiverJson plaintext;
        try {
            const QByteArray body = std::exchange(request.body, {});
            const auto envelope =
                ReceiverJson::parse(body.constData(), body.constData() + body.size(), nullptr, false);
            if (envelope.is_discarded() || !envelope.is_object())
                throw std::invalid_argument("The body is not a JSON object");
            plaintext = LanSyncCrypto::open(h.m_key, LanSyncCrypto::envelopeParts(envelope));
        } catch (const EnvelopeAuthError&) {
            respond({400, {}, {}});
            h.finish(TransferResult::badCode);
            return;
        } catch (const std::exception&) {
            respond({500, {}, {}});
            return;
        }
        // An authenticated transfer counts for itself even if the lifetime ends meanwhile.
        h.m_applying = true;
        ApplyOutcome outcome;
        try {
            outcome = apply(plaintext);
        } catch (const std::exception& error) {
            outcome = {0, QString::fromUtf8(error.what())};
        }
        if (!guard)
            return;
        guard->m_applying = false;
        if (outcome.error) {
            respond({422, receiverJsonBody({{"error", outcome.error->toStdString()}})});
            guard->finish(TransferResult::applyFailed);
        } else {
            respond({200, receiverJsonBody({{"applied", outcome.applied}})});
            guard->finish(TransferResult::success);
        }
    });
    self->m_server->deadlineMs = options.requestDeadlineMs;
    self->m_server->maxBodyBytes = kMaxBodyBytes;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    const QList<QHostAddress> addresses =
        options.bindAddresses.isEmpty() ? LanAddress::bindable(interfaces) : options.bindAddresses;
    bool bound = false;
    for (int attempt = 0; !bound && attempt < 10; ++attempt) {
        const QByteArray raw = LanSyncCrypto::randomBytes(2);
        bound = self->m_server->listen(addresses,
                                       quint16(4000 + ((quint8(raw[0]) << 8) | quint8(raw[1])) % 1000));
    }
    if (!bound && !self->m_server->listen(addresses, 0))
        throw std::runtime_error("No port could be bound for the receiver");
    self->m_port = self->m_server->port();
    self->m_addresses = LanAddress::offered(interfaces, self->m_server->boundAddresses());
    sortAddresses(self->m_addresses);
    auto* lifetime = new QTimer(self);
    lifetime->setSingleShot(true);
    QObject::connect(lifetime, &QTimer::timeout, self, [self] {
        // A transfer being applied ends with its own result.
        if (!self->m_applying)
            self->finish(TransferResult::timeout);
    });
    lifetime->start(options.lifetimeMs);
    return handle;
}

ApplyOutcome KeyTransferReceiver::apply(const ReceiverJson& bundle) {
    std::vector<std::pair<ApiProvider, QString>> writes;
    int applied = 0;
    try {
        const auto keys = bundle.find("keys");
        if (!bundle.is_object() || keys == bundle.end() || !keys->is_object())
            throw std::invalid_argument("\"keys\" is not an object");
        for (const auto& [name, value] : keys->items()) {
            if (!value.is_string())
                throw std::invalid_argument("the key of \"" + name + "\" is not a text");
            const auto provider = enumFromName<ApiProvider>(QString::fromStdString(name));
            const QString key = QString::fromStdString(value.get<std::string>()).trimmed();
            if (!provider || key.isEmpty())
                continue;
            ++applied;
            writes.emplace_back(*provider, key);
        }
    } catch (const std::exception& error) {
        return {0, QStringLiteral("Bad key bundle: ") + QString::fromUtf8(error.what())};
    }
    ApiKeyStorage storage(m_secrets);
    for (const auto& [provider, key] : writes)
        storage.write(provider, key);
    return {applied, std::nullopt};
}

std::unique_ptr<LanReceiverHandle> KeyTransferReceiver::start(const LanTransferReceiver::Options& options) {
    return LanTransferReceiver::start(
        [self = *this](const ReceiverJson& plaintext) mutable { return self.apply(plaintext); }, options);
}

} // namespace vd
