#include "data/services/sync/lan_transfer_sender.h"

#include "data/helpers/crash_log.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/sync/lan_sync_crypto.h"
#include "data/services/sync/lan_sync_transport.h"
#include "data/services/sync/public/pair_link.h"

namespace vd {

using SenderJson = nlohmann::ordered_json;

TransferResult LanTransferSender::send(const Payload& payload, const QString& code, const QString& host,
                                       int port) {
    lastError.reset();
    const QString baseUrl = QStringLiteral("http://%1:%2").arg(host).arg(port);
    if (port < 1 || port > 65535 || !isLocalNetworkAddress(host))
        return TransferResult::networkError;
    QByteArray salt;
    try {
        const auto answer = LanSyncTransport::send(host, quint16(port), "GET", "/handshake", {}, {}, 5'000);
        if (answer.status != 200)
            throw std::invalid_argument("The handshake answered " + std::to_string(answer.status));
        const auto json = SenderJson::parse(answer.body.constData(),
                                            answer.body.constData() + answer.body.size(), nullptr, false);
        if (json.is_discarded() || !json.is_object() || !json.contains("salt") || !json["salt"].is_string())
            throw std::invalid_argument("The handshake holds no salt");
        const auto decoded =
            QByteArray::fromBase64Encoding(QByteArray::fromStdString(json["salt"].get<std::string>()),
                                           QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || (*decoded).isEmpty())
            throw std::invalid_argument("The handshake holds no salt");
        salt = *decoded;
    } catch (const std::exception& error) {
        CrashLog::instance().log(QStringLiteral("LanTransferSender handshake failed"),
                                 QStringLiteral("GET ") + baseUrl + QStringLiteral("/handshake: ") +
                                     QString::fromUtf8(error.what()),
                                 captureStackTrace());
        return TransferResult::networkError;
    }
    const QByteArray key = LanSyncCrypto::deriveKey(code, salt);
    QByteArray body = LanSyncCrypto::sealToText(key, payload());
    LanSyncTransport::Answer answer;
    try {
        answer =
            LanSyncTransport::send(host, quint16(port), "POST", "/transfer",
                                   {{"Content-Type", "application/json"}}, std::exchange(body, {}), kWaitMs);
    } catch (const std::exception& error) {
        CrashLog::instance().log(QStringLiteral("LanTransferSender error before/during POST"),
                                 QString::fromUtf8(error.what()), captureStackTrace());
        return TransferResult::networkError;
    }
    switch (answer.status) {
    case 200:
        return TransferResult::sent;
    case 400:
        return TransferResult::badCode;
    case 422: {
        const auto json = SenderJson::parse(answer.body.constData(),
                                            answer.body.constData() + answer.body.size(), nullptr, false);
        if (json.is_object() && json.contains("error") && json["error"].is_string())
            lastError = QString::fromStdString(json["error"].get<std::string>());
        return TransferResult::applyFailed;
    }
    default:
        CrashLog::instance().log(QStringLiteral("LanTransferSender unexpected status"),
                                 QStringLiteral("POST ") + baseUrl + QStringLiteral("/transfer returned ") +
                                     QString::number(answer.status),
                                 captureStackTrace());
        return TransferResult::networkError;
    }
}

SenderJson KeyTransferSender::bundle() {
    SenderJson keys = SenderJson::object();
    ApiKeyStorage storage(m_secrets);
    for (const ApiProvider provider : enumValues<ApiProvider>()) {
        try {
            const auto key = storage.read(provider);
            if (key && !key->trimmed().isEmpty())
                keys[enumName(provider).toStdString()] = key->trimmed().toStdString();
        } catch (const std::exception&) {
            // An unreadable key stays behind; the others travel.
        }
    }
    return SenderJson{{"keys", keys}};
}

TransferResult KeyTransferSender::send(const QString& code, const QString& host, int port) {
    LanTransferSender sender;
    const TransferResult result = sender.send([this] { return bundle(); }, code, host, port);
    lastError = sender.lastError;
    return result;
}

} // namespace vd
