#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace vd {

// A message past one of the limits of an opened message (LanSyncCrypto::kMaxRowsPerMessage, …).
class MessageTooLarge : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// An envelope that did not authenticate: a wrong key or altered bytes. Kept apart from every
// other failure (a missing member, bad base64), which callers answer differently.
class EnvelopeAuthError : public std::runtime_error {
public:
    EnvelopeAuthError()
        : std::runtime_error("The sealed message did not authenticate") {}
};

// The sealed envelope of the local-network sync: {"nonce", "ciphertext", "tag"}, each standard
// base64, AES-256-GCM without associated data over the UTF-8 text of a JSON object.
class LanSyncCrypto {
public:
    static constexpr int kKeyBytes = 32;
    static constexpr int kSaltBytes = 16;
    static constexpr int kNonceBytes = 12;
    static constexpr int kTagBytes = 16;
    static constexpr int kPairingIterations = 100'000;

    // From the platform's secure generator; throws when it cannot deliver.
    static QByteArray randomBytes(int count);
    // Six decimal digits, left-padded with "0".
    static QString newPairingCode();
    // PBKDF2-HMAC-SHA256 of the code's UTF-8 bytes.
    static QByteArray deriveKey(const QString& code, const QByteArray& salt,
                                int iterations = kPairingIterations);
    static QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                                   int length);

    // A pairing request's proof that its sender holds the code, sent in a header so that the
    // listener can check it before reading the body: a fresh challenge and its HMAC-SHA256 under
    // the pairing key, each base64, joined by ".".
    static constexpr char kPairingProofHeader[] = "X-Verdamira-Pairing-Proof";
    static QByteArray pairingProof(const QByteArray& key);
    // The challenge of a proof that `key` made; none when it is malformed or made under another key.
    static std::optional<QByteArray> provenChallenge(const QByteArray& key, const QByteArray& proof);

    // Raw AES-256-GCM; open() throws EnvelopeAuthError when the tag does not match.
    struct Sealed {
        QByteArray nonce;
        QByteArray ciphertext;
        QByteArray tag;
    };
    static Sealed encrypt(const QByteArray& key, const QByteArray& nonce, const QByteArray& plaintext,
                          const QByteArray& aad = {});
    static QByteArray decrypt(const QByteArray& key, const Sealed& sealed, const QByteArray& aad = {});
    // The same in the ciphertext's own memory.
    static QByteArray decrypt(const QByteArray& key, Sealed&& sealed, const QByteArray& aad = {});

    static nlohmann::ordered_json seal(const QByteArray& key, const nlohmann::ordered_json& plaintext);
    // The envelope's JSON text, written without holding a second copy of the large members.
    static QByteArray sealToText(const QByteArray& key, const nlohmann::ordered_json& plaintext);
    // The same, letting go of the document once it is text.
    static QByteArray sealToText(const QByteArray& key, nlohmann::ordered_json&& plaintext);
    // The two steps of it: the document's compact text (as dump() writes it), letting go of the
    // document; then the envelope of that text, made in the text's own memory.
    static QByteArray documentText(nlohmann::ordered_json&& plaintext);
    static QByteArray sealText(const QByteArray& key, QByteArray&& text);
    // The envelope's nonce (for the replay check) without opening it; std::invalid_argument when
    // the envelope is malformed.
    static Sealed envelopeParts(const nlohmann::ordered_json& envelope);
    // The same from the envelope's text, read as a stream: only its three texts are kept, and
    // anything nested is refused before more of it is read.
    static Sealed envelopeParts(QByteArray&& text);
    // The plaintext object; EnvelopeAuthError for a failed tag, std::invalid_argument for anything
    // malformed.
    static nlohmann::ordered_json open(const QByteArray& key, const nlohmann::ordered_json& envelope);
    static nlohmann::ordered_json open(const QByteArray& key, const Sealed& parts);
    static nlohmann::ordered_json open(const QByteArray& key, Sealed&& parts);

    // What one opened message may hold, checked by a streaming pass over the plaintext before it
    // is built into a document: the rows of its delta's tables, its values, its nesting. A bigger
    // change is sent over several exchanges (a page holds at most half these rows).
    static constexpr qint64 kMaxRowsPerMessage = 50'000;
    // Each value (a row counts as one) costs over a hundred bytes in the document: this keeps what
    // one message takes in memory under a hundred megabytes, whoever sends it.
    static constexpr qint64 kMaxValuesPerMessage = 600'000;
    static constexpr int kMaxDepth = 16;
};

} // namespace vd
