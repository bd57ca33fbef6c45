#include "data/services/sync/lan_sync_crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace vd {

namespace {

using LanCipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

LanCipherContext newLanCipherContext() {
    LanCipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        throw std::runtime_error("No cipher context");
    return context;
}

const unsigned char* lanBytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

unsigned char* lanBytes(QByteArray& data) {
    return reinterpret_cast<unsigned char*>(data.data());
}

QByteArray lanBase64Member(const nlohmann::ordered_json& envelope, const char* name) {
    const auto it = envelope.find(name);
    if (it == envelope.end() || !it->is_string())
        throw std::invalid_argument(std::string("The envelope lacks \"") + name + "\"");
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(it->get<std::string>()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw std::invalid_argument(std::string("The envelope's \"") + name + "\" is not base64");
    return *decoded;
}

} // namespace

QByteArray LanSyncCrypto::randomBytes(int count) {
    QByteArray out(count, '\0');
    if (count > 0 && RAND_bytes(lanBytes(out), count) != 1)
        throw std::runtime_error("The secure random generator failed");
    return out;
}

QString LanSyncCrypto::newPairingCode() {
    // Rejection sampling keeps every code equally likely.
    constexpr quint32 kLimit = 0xFFFFFFFFu - (0xFFFFFFFFu % 1'000'000u);
    for (;;) {
        const QByteArray raw = randomBytes(4);
        quint32 value = 0;
        for (char c : raw)
            value = (value << 8) | quint8(c);
        if (value < kLimit)
            return QStringLiteral("%1").arg(value % 1'000'000u, 6, 10, QLatin1Char('0'));
    }
}

QByteArray LanSyncCrypto::pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                                       int length) {
    QByteArray out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), lanBytes(salt), int(salt.size()),
                          iterations, EVP_sha256(), length, lanBytes(out)) != 1)
        throw std::runtime_error("Key derivation failed");
    return out;
}

QByteArray LanSyncCrypto::deriveKey(const QString& code, const QByteArray& salt, int iterations) {
    return pbkdf2Sha256(code.toUtf8(), salt, iterations, kKeyBytes);
}

LanSyncCrypto::Sealed LanSyncCrypto::encrypt(const QByteArray& key, const QByteArray& nonce,
                                             const QByteArray& plaintext, const QByteArray& aad) {
    if (key.size() != kKeyBytes)
        throw std::invalid_argument("An AES-256 key has 32 bytes");
    auto context = newLanCipherContext();
    int length = 0;
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, int(nonce.size()), nullptr) != 1 ||
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, lanBytes(key), lanBytes(nonce)) != 1)
        throw std::runtime_error("Encryption could not start");
    if (!aad.isEmpty() &&
        EVP_EncryptUpdate(context.get(), nullptr, &length, lanBytes(aad), int(aad.size())) != 1)
        throw std::runtime_error("Encryption failed");
    Sealed sealed{nonce, QByteArray(plaintext.size(), '\0'), QByteArray(kTagBytes, '\0')};
    if (!plaintext.isEmpty() && EVP_EncryptUpdate(context.get(), lanBytes(sealed.ciphertext), &length,
                                                  lanBytes(plaintext), int(plaintext.size())) != 1)
        throw std::runtime_error("Encryption failed");
    int tail = 0;
    if (EVP_EncryptFinal_ex(context.get(), nullptr, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, lanBytes(sealed.tag)) != 1)
        throw std::runtime_error("Encryption failed");
    return sealed;
}

QByteArray LanSyncCrypto::decrypt(const QByteArray& key, const Sealed& sealed, const QByteArray& aad) {
    if (key.size() != kKeyBytes)
        throw std::invalid_argument("An AES-256 key has 32 bytes");
    if (sealed.nonce.isEmpty() || sealed.tag.size() != kTagBytes)
        throw std::invalid_argument("The envelope's nonce or tag has the wrong length");
    auto context = newLanCipherContext();
    int length = 0;
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, int(sealed.nonce.size()), nullptr) != 1 ||
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, lanBytes(key), lanBytes(sealed.nonce)) != 1)
        throw std::runtime_error("Decryption could not start");
    if (!aad.isEmpty() &&
        EVP_DecryptUpdate(context.get(), nullptr, &length, lanBytes(aad), int(aad.size())) != 1)
        throw EnvelopeAuthError();
    QByteArray plaintext(sealed.ciphertext.size(), '\0');
    if (!sealed.ciphertext.isEmpty() &&
        EVP_DecryptUpdate(context.get(), lanBytes(plaintext), &length, lanBytes(sealed.ciphertext),
                          int(sealed.ciphertext.size())) != 1)
        throw EnvelopeAuthError();
    QByteArray tag = sealed.tag;
    int tail = 0;
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, lanBytes(tag)) != 1 ||
        EVP_DecryptFinal_ex(context.get(), nullptr, &tail) != 1)
        throw EnvelopeAuthError();
    return plaintext;
}

nlohmann::ordered_json LanSyncCrypto::seal(const QByteArray& key, const nlohmann::ordered_json& plaintext) {
    const Sealed sealed = encrypt(key, randomBytes(kNonceBytes), QByteArray::fromStdString(plaintext.dump()));
    return nlohmann::ordered_json{{"nonce", sealed.nonce.toBase64().toStdString()},
                                  {"ciphertext", sealed.ciphertext.toBase64().toStdString()},
                                  {"tag", sealed.tag.toBase64().toStdString()}};
}

LanSyncCrypto::Sealed LanSyncCrypto::envelopeParts(const nlohmann::ordered_json& envelope) {
    if (!envelope.is_object())
        throw std::invalid_argument("The envelope is not a JSON object");
    Sealed sealed{lanBase64Member(envelope, "nonce"), lanBase64Member(envelope, "ciphertext"),
                  lanBase64Member(envelope, "tag")};
    if (sealed.nonce.size() != kNonceBytes || sealed.tag.size() != kTagBytes)
        throw std::invalid_argument("The envelope's nonce or tag has the wrong length");
    return sealed;
}

QByteArray LanSyncCrypto::sealToText(const QByteArray& key, const nlohmann::ordered_json& plaintext) {
    Sealed sealed;
    {
        const std::string text = plaintext.dump();
        sealed = encrypt(key, randomBytes(kNonceBytes),
                         QByteArray::fromRawData(text.data(), qsizetype(text.size())));
    }
    QByteArray out = "{\"nonce\":\"" + sealed.nonce.toBase64() + "\",\"ciphertext\":\"";
    out += sealed.ciphertext.toBase64();
    sealed.ciphertext.clear();
    out += "\",\"tag\":\"" + sealed.tag.toBase64() + "\"}";
    return out;
}

nlohmann::ordered_json LanSyncCrypto::open(const QByteArray& key, const nlohmann::ordered_json& envelope) {
    return open(key, envelopeParts(envelope));
}

nlohmann::ordered_json LanSyncCrypto::open(const QByteArray& key, const Sealed& parts) {
    const QByteArray plaintext = decrypt(key, parts);
    // Only an authenticated plaintext is parsed.
    auto json = nlohmann::ordered_json::parse(plaintext.constData(), plaintext.constData() + plaintext.size(),
                                              nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw std::invalid_argument("The sealed message is not a JSON object");
    return json;
}

} // namespace vd
