/*
 * Seals JSON documents with AES-256-GCM into a base64 envelope, opens them again, and makes the
 * pairing code, key and proof. Sealing goes from document to compact text, which is then encrypted
 * and base64-encoded in its own buffer. Opening goes the other way: EnvelopeScanner finds the
 * members, the ciphertext is decoded over the body, decrypt() checks the tag, MessageMeasure
 * counts the plaintext and MessageBuilder builds it. That order matters: the plaintext is parsed
 * only after it authenticates, and built only after its size is known. Calls share no state beyond
 * constants.
 */
#include "data/services/sync/lan_sync_crypto.h"

#include <QMessageAuthenticationCode>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vd {

namespace {

using LanCipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Throws instead of returning null, so callers use the context unchecked; the unique_ptr frees it
// on every exit, including the throws of the callers.
LanCipherContext newLanCipherContext() {
    LanCipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        throw std::runtime_error("No cipher context");
    return context;
}

const unsigned char* lanBytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// The non-const overload goes through data(), which detaches a shared array first, so writing
// through the pointer does not reach other copies. The const one above uses constData() and copies
// nothing.
unsigned char* lanBytes(QByteArray& data) {
    return reinterpret_cast<unsigned char*>(data.data());
}

// A member that is absent and one that is not a string are reported alike, as lacking. Decoding is
// strict: a character outside the alphabet fails instead of being skipped.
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

// The value of one base64 digit, or -1.
int lanBase64Digit(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Decodes standard base64 (with its padding) from [from, from + size) to `out`, which may be the
// same memory or earlier in it: each output byte lands before the input it came from. The
// number of bytes written, or -1 for text that is not base64.
qsizetype lanDecodeBase64(const char* from, qsizetype size, char* out) {
    // Padding is required, so the length must be a multiple of four. Empty text passes and decodes
    // to 0 bytes.
    if (size % 4 != 0)
        return -1;
    qsizetype written = 0;
    for (qsizetype i = 0; i < size; i += 4) {
        const bool last = i + 4 == size;
        // Only the last group may be padded. An "=" anywhere else reaches lanBase64Digit() as an
        // ordinary character and is refused. For "QQ==" pads is 2, the digits are 16 and 16, group
        // is 0x410000, and one byte, 0x41, is written.
        const int pads = last ? (from[i + 3] == '=') + (from[i + 2] == '=' && from[i + 3] == '=') : 0;
        int digits[4];
        for (int k = 0; k < 4 - pads; ++k)
            if ((digits[k] = lanBase64Digit(from[i + k])) < 0)
                return -1;
        // All four characters are read into `group` before the first byte is written, which is
        // what lets `out` overlap the input. Digits that padding leaves unset are not read.
        const quint32 group = (quint32(digits[0]) << 18) | (quint32(digits[1]) << 12) |
                              (pads < 2 ? quint32(digits[2]) << 6 : 0) | (pads < 1 ? quint32(digits[3]) : 0);
        out[written++] = char(group >> 16);
        if (pads < 2)
            out[written++] = char(group >> 8);
        if (pads < 1)
            out[written++] = char(group);
    }
    return written;
}

// The members of a flat JSON object whose values are texts without escapes (as an envelope's
// base64 is), found where they lie in `text`; any other shape is refused. Other scalar members
// are passed over.
class EnvelopeScanner {
public:
    // Keeps pointers into `text` and no copy of it, so the array must outlive the scanner and stay
    // unchanged during scan().
    explicit EnvelopeScanner(const QByteArray& text)
        : m_at(text.constData())
        , m_end(text.constData() + text.size()) {}

    // A view into the scanned text, without its quotes; it is valid only as long as that text's
    // memory is.
    struct Text {
        const char* begin = nullptr;
        qsizetype size = 0;
    };
    // Calls `member` with each text member; throws std::invalid_argument for anything else.
    template <class F> void scan(F&& member) {
        space();
        expect('{');
        space();
        if (peek() == '}') {
            ++m_at;
            return finish();
        }
        // After a comma the loop demands another key, so a trailing comma as in {"a":"b",} is
        // refused. A repeated key is reported each time it occurs; what that means is left to
        // `member`.
        for (;;) {
            space();
            const Text key = text();
            space();
            expect(':');
            space();
            if (peek() == '"')
                member(QByteArray::fromRawData(key.begin, key.size), text());
            else
                scalar();
            space();
            if (peek() == ',') {
                ++m_at;
                continue;
            }
            expect('}');
            return finish();
        }
    }

private:
    [[noreturn]] static void bad() {
        throw std::invalid_argument("The envelope is not a JSON object of texts");
    }
    // The byte is widened as unsigned, so 0xFF reads as 255 and cannot be mistaken for the -1 that
    // marks the end.
    int peek() const { return m_at < m_end ? static_cast<unsigned char>(*m_at) : -1; }
    void space() {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r'))
            ++m_at;
    }
    void expect(char c) {
        if (peek() != static_cast<unsigned char>(c))
            bad();
        ++m_at;
    }
    Text text() {
        expect('"');
        const char* begin = m_at;
        const void* quote = std::memchr(m_at, '"', std::size_t(m_end - m_at));
        if (!quote)
            bad();
        m_at = static_cast<const char*>(quote);
        // With no backslash before it, the first quote found must be the closing one. In "a\"b"
        // the search stops at the escaped quote, and the backslash in front of it causes the
        // refusal.
        if (std::memchr(begin, '\\', std::size_t(m_at - begin)))
            bad();
        ++m_at;
        return {begin, qsizetype(m_at - 1 - begin)};
    }
    // A number, true, false or null: its characters, never a nested value.
    void scalar() {
        const char* begin = m_at;
        // strchr() also matches the terminator of its search string, so a NUL byte has to be
        // excluded by hand. "{" and "[" are not in the set: a nested value consumes nothing here
        // and is refused below.
        while (m_at < m_end && *m_at != '\0' && std::strchr("0123456789+-.eEtruefalsn", *m_at))
            ++m_at;
        if (m_at == begin)
            bad();
    }
    // Only white space may follow the closing brace; other trailing text makes the whole envelope
    // invalid.
    void finish() {
        space();
        if (m_at != m_end)
            bad();
    }

    const char* m_at;
    const char* m_end;
};

// Counts what an opened message holds without building it; false (with why) past a limit.
class MessageMeasure : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    std::string failure;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        // A row: an object in a list under "delta" -> "tables".
        if (m_path.size() == 4 && m_path[0].second.empty() && m_path[1].second == "delta" &&
            m_path[2].second == "tables" && m_path[3].first && ++m_rows > LanSyncCrypto::kMaxRowsPerMessage)
            return tooLarge("rows");
        return value() && enter(false);
    }
    bool start_array(std::size_t) override { return value() && enter(true); }
    // Called before the value the key belongs to. Other depths skip the copy, since their keys
    // play no part in recognising a row.
    bool key(string_t& k) override {
        if (m_path.size() == 1 || m_path.size() == 2)
            m_pendingKey = k;
        return true;
    }
    bool end_object() override {
        m_path.pop_back();
        return true;
    }
    bool end_array() override {
        m_path.pop_back();
        return true;
    }
    // Reached for malformed JSON, not when a handler stops the parse, so the text set by
    // tooLarge() is not overwritten.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        failure = "The sealed message is not a JSON object";
        return false;
    }

private:
    // Objects and lists count as one value each, besides what they contain. Keys are not counted,
    // but the value of a repeated key is, although MessageBuilder will later drop it.
    bool value() { return ++m_values <= LanSyncCrypto::kMaxValuesPerMessage || tooLarge("values"); }
    bool enter(bool array) {
        // Tested before the push: with kMaxDepth at 16, sixteen containers may be open at once and
        // the seventeenth is refused.
        if (int(m_path.size()) >= LanSyncCrypto::kMaxDepth)
            return tooLarge("levels of nesting");
        // Keys are kept only where a row's path is told apart: the root's and the delta's.
        m_path.emplace_back(array, m_path.size() == 1 || m_path.size() == 2 ? m_pendingKey : std::string());
        // Cleared so that the elements of a list do not take over the key of the list itself.
        m_pendingKey.clear();
        return true;
    }
    // open() recognises a limit by the opening words of this text, "The message holds more".
    // Change them here and there together, or a message that is too large is reported as merely
    // malformed.
    bool tooLarge(const char* what) {
        failure = std::string("The message holds more ") + what + " than one exchange takes";
        return false;
    }
    std::vector<std::pair<bool, std::string>> m_path; // (is a list, the key it was under)
    std::string m_pendingKey;
    qint64 m_rows = 0;
    qint64 m_values = 0;
};

// Builds the document of an opened message, as nlohmann's parser does (a repeated key keeps its
// last value) but without its copies: an object's members are gathered first and moved into it
// once it ends, so that a member already built is never copied when the object grows (its parser
// copies every earlier member whenever an object's storage grows, the whole delta among them).
class MessageBuilder : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    using Json = nlohmann::ordered_json;
    // Receives the one value that is completed while no container is open; null until then.
    Json root;

    bool null() override { return add(Json()); }
    bool boolean(bool v) override { return add(Json(v)); }
    bool number_integer(number_integer_t v) override { return add(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return add(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return add(Json(v)); }
    // Copied, not moved: the lexer's text has room to spare.
    bool string(string_t& v) override { return add(Json(v)); }
    bool binary(binary_t& v) override { return add(Json::binary(v)); }
    bool start_object(std::size_t) override {
        m_frames.emplace_back();
        m_frames.back().object = true;
        return true;
    }
    // Kept in the innermost frame, so a container nested under this key can read keys of its own
    // without overwriting it.
    bool key(string_t& k) override {
        m_frames.back().key = k;
        return true;
    }
    bool end_object() override {
        Frame frame = std::move(m_frames.back());
        // Popped before add() is called, because add() puts the finished object into whatever
        // frame is then on top, its parent.
        m_frames.pop_back();
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        // The reserve is needed for correctness too: `at` holds views of the names stored in
        // `members`, and a reallocation would leave them dangling.
        members.reserve(frame.members.size());
        // A repeated key is found by a hash in a large object, by a look along a small one.
        const bool large = frame.members.size() > 16;
        std::unordered_map<std::string_view, std::size_t> at;
        for (auto& [name, value] : frame.members) {
            // members.size() stands for "not met before"; a smaller number is the position of the
            // earlier member of that name.
            std::size_t found = members.size();
            if (large) {
                if (const auto it = at.find(name); it != at.end())
                    found = it->second;
            } else {
                // Goes through begin() because this map's operator[] looks up a key, not a
                // position.
                for (std::size_t i = 0; i < members.size(); ++i)
                    if (members.begin()[std::ptrdiff_t(i)].first == name)
                        found = i;
            }
            if (found < members.size()) {
                // The last value wins but stays in the first one's place: {"a":1,"b":2,"a":3}
                // becomes {"a":3,"b":2}.
                members.begin()[std::ptrdiff_t(found)].second = std::move(value);
                continue;
            }
            members.emplace_back(std::move(name), std::move(value));
            // The view is taken from the stored name, since `name` was moved from on the line
            // above.
            if (large)
                at.emplace(members.back().first, members.size() - 1); // reserved: never moves
        }
        return add(std::move(object));
    }
    bool start_array(std::size_t) override {
        m_frames.emplace_back();
        return true;
    }
    bool end_array() override {
        Json array = std::move(m_frames.back().array);
        m_frames.pop_back();
        // The frame's array starts as null and turns into a list at the first push_back(), so null
        // here means that the list was empty.
        return add(array.is_null() ? Json::array() : std::move(array));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Frame {
        bool object = false;
        std::vector<std::pair<std::string, Json>> members;
        std::string key;
        Json array; // a list's values (moved, never copied, as it grows)
    };
    // Every finished value passes through here: it becomes the root, a member under the key read
    // last, or the next element of a list. Moving the key out is fine because the parser reads a
    // new one before the next member.
    bool add(Json&& value) {
        if (m_frames.empty()) {
            root = std::move(value);
            return true;
        }
        Frame& top = m_frames.back();
        if (top.object)
            top.members.emplace_back(std::move(top.key), std::move(value));
        else
            top.array.push_back(std::move(value));
        return true;
    }
    std::vector<Frame> m_frames;
};

} // namespace

QByteArray LanSyncCrypto::randomBytes(int count) {
    QByteArray out(count, '\0');
    // A count of zero skips the generator and gives an empty array.
    if (count > 0 && RAND_bytes(lanBytes(out), count) != 1)
        throw std::runtime_error("The secure random generator failed");
    return out;
}

// kLimit comes to 4,294,000,000, the highest multiple of a million within reach, so each code
// matches exactly 4,294 accepted values. About one draw in 4,400 lies above it and is drawn again.
// A value of 1,000,042 gives "000042".
QString LanSyncCrypto::newPairingCode() {
    // Rejection sampling keeps every code equally likely.
    constexpr quint32 kLimit = 0xFFFFFFFFu - (0xFFFFFFFFu % 1'000'000u);
    for (;;) {
        const QByteArray raw = randomBytes(4);
        quint32 value = 0;
        // Without the cast to quint8 a byte of 0x80 or more could be sign-extended and overwrite
        // the bits gathered before it.
        for (char c : raw)
            value = (value << 8) | quint8(c);
        if (value < kLimit)
            return QStringLiteral("%1").arg(value % 1'000'000u, 6, 10, QLatin1Char('0'));
    }
}

namespace {

constexpr int kChallengeBytes = 16;

// The fixed prefix sets this MAC apart from a plain MAC of the same challenge under the same key.
// Maker and checker must use identical bytes, so changing it invalidates proofs made with the old
// one.
QByteArray lanProofMac(const QByteArray& key, const QByteArray& challenge) {
    return QMessageAuthenticationCode::hash(QByteArrayLiteral("verdamira-pairing-proof:") + challenge, key,
                                            QCryptographicHash::Sha256);
}

} // namespace

// "." is not a base64 character, so provenChallenge() can split at the first one. A proof has 24 +
// 1 + 44 = 69 characters.
QByteArray LanSyncCrypto::pairingProof(const QByteArray& key) {
    const QByteArray challenge = randomBytes(kChallengeBytes);
    return challenge.toBase64() + '.' + lanProofMac(key, challenge).toBase64();
}

std::optional<QByteArray> LanSyncCrypto::provenChallenge(const QByteArray& key, const QByteArray& proof) {
    const qsizetype dot = proof.indexOf('.');
    // indexOf() gives -1 without a dot and 0 for an empty challenge; both are refused. The size
    // limit comes before any decoding, so that a long header costs little.
    if (dot <= 0 || proof.size() > 256)
        return std::nullopt;
    const auto challenge =
        QByteArray::fromBase64Encoding(proof.left(dot), QByteArray::AbortOnBase64DecodingErrors);
    const auto mac =
        QByteArray::fromBase64Encoding(proof.mid(dot + 1), QByteArray::AbortOnBase64DecodingErrors);
    if (!challenge || !mac || challenge.decoded.size() != kChallengeBytes)
        return std::nullopt;
    const QByteArray expected = lanProofMac(key, challenge.decoded);
    // The lengths are compared first because CRYPTO_memcmp() reads the same count from both sides.
    // Its running time does not depend on where the bytes differ, so timing does not reveal how
    // much of a guess was right.
    if (mac.decoded.size() != expected.size() ||
        CRYPTO_memcmp(mac.decoded.constData(), expected.constData(), std::size_t(expected.size())) != 0)
        return std::nullopt;
    return challenge.decoded;
}

QByteArray LanSyncCrypto::pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                                       int length) {
    // Allocated at full length beforehand, since OpenSSL writes exactly `length` bytes through the
    // pointer.
    QByteArray out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), lanBytes(salt), int(salt.size()),
                          iterations, EVP_sha256(), length, lanBytes(out)) != 1)
        throw std::runtime_error("Key derivation failed");
    return out;
}

// Both sides arrive at the same key only from the same code, salt and iteration count. The result
// has the 32 bytes that the cipher functions below insist on.
QByteArray LanSyncCrypto::deriveKey(const QString& code, const QByteArray& salt, int iterations) {
    return pbkdf2Sha256(code.toUtf8(), salt, iterations, kKeyBytes);
}

namespace {

// AES-256-GCM over `size` bytes at `data`, written over them (GCM keeps the length); the tag.
QByteArray lanEncryptInPlace(const QByteArray& key, const QByteArray& nonce, const QByteArray& aad,
                             unsigned char* data, qsizetype size) {
    // OpenSSL gets only a pointer and reads 32 bytes from it, so a shorter key would be read past
    // its end.
    if (key.size() != LanSyncCrypto::kKeyBytes)
        throw std::invalid_argument("An AES-256 key has 32 bytes");
    auto context = newLanCipherContext();
    int length = 0;
    // Initialised in two steps: the cipher has to be chosen before the nonce length can be set,
    // and the length has to be set before the nonce is loaded.
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, int(nonce.size()), nullptr) != 1 ||
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, lanBytes(key), lanBytes(nonce)) != 1)
        throw std::runtime_error("Encryption could not start");
    // A null output buffer marks these bytes as associated data, authenticated but not encrypted.
    // They must go in before the text.
    if (!aad.isEmpty() &&
        EVP_EncryptUpdate(context.get(), nullptr, &length, lanBytes(aad), int(aad.size())) != 1)
        throw std::runtime_error("Encryption failed");
    if (size > 0 && EVP_EncryptUpdate(context.get(), data, &length, data, int(size)) != 1)
        throw std::runtime_error("Encryption failed");
    QByteArray tag(LanSyncCrypto::kTagBytes, '\0');
    int tail = 0;
    // The tag exists only after the final call. GCM leaves no bytes over for that call to write,
    // hence its null buffer.
    if (EVP_EncryptFinal_ex(context.get(), nullptr, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, LanSyncCrypto::kTagBytes, lanBytes(tag)) !=
            1)
        throw std::runtime_error("Encryption failed");
    return tag;
}

// A stream that writes into a byte array, which grows where it lies (a large block is remapped,
// not copied), so that a document's text is never held twice while it is written.
class LanTextSink : public std::streambuf {
public:
    // Sets up no buffer of its own, so single characters arrive through overflow() and blocks
    // through xsputn(). `out` must outlive the sink.
    explicit LanTextSink(QByteArray& out)
        : m_out(out) {}

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            room(1);
            m_out.append(traits_type::to_char_type(c));
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        room(qsizetype(n));
        m_out.append(s, qsizetype(n));
        return n;
    }

private:
    // Grows by reserving, which reallocates in place, rather than by appending, which copies.
    void room(qsizetype more) {
        // At least doubles the capacity, so a long text needs few reallocations: from nothing the
        // first request is for 4096 bytes, and from a capacity of 4096 the next is for 12288.
        if (m_out.capacity() - m_out.size() < more)
            m_out.reserve(std::max<qsizetype>(m_out.size() + more, 2 * m_out.capacity() + 4096));
    }
    QByteArray& m_out;
};

// The compact text of a document, as dump() writes it.
QByteArray lanDocumentText(const nlohmann::ordered_json& document) {
    QByteArray text;
    LanTextSink sink(text);
    std::ostream stream(&sink);
    // A fresh stream has width 0, which nlohmann takes as no indentation; a width set on it would
    // turn the output into pretty-printed text.
    stream << document;
    return text;
}

// The envelope's text of `text`, made in its own memory: the text is encrypted where it lies,
// then the memory grows to the envelope's length and the ciphertext is encoded into it from its
// end backwards (each group's digits land at or after the bytes they encode, which are read first).
QByteArray lanSealText(const QByteArray& key, QByteArray&& text) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Takes the bytes away from the caller's array, so that unless someone else shares them the
    // encryption below works in place without a copy.
    QByteArray out = std::exchange(text, QByteArray());
    const qsizetype size = out.size();
    const QByteArray nonce = LanSyncCrypto::randomBytes(LanSyncCrypto::kNonceBytes);
    const QByteArray tag = lanEncryptInPlace(key, nonce, {}, lanBytes(out), size);
    const QByteArray front = "{\"nonce\":\"" + nonce.toBase64() + "\",\"ciphertext\":\"";
    const QByteArray back = "\",\"tag\":\"" + tag.toBase64() + "\"}";
    // Rounds up: 4 bytes make 2 groups and 8 digits, the second group holding one byte as two
    // digits and "==". No bytes make no groups and an empty ciphertext.
    const qsizetype groups = (size + 2) / 3;
    out.resize(front.size() + groups * 4 + back.size());
    // Taken after the resize, which may have moved the memory.
    unsigned char* data = lanBytes(out);
    // `front` is 42 characters long, so group 1 reads bytes 3 to 5 and writes 46 to 49. Its output
    // can only cover bytes of groups already encoded; going forwards would destroy input not yet
    // read.
    for (qsizetype g = groups - 1; g >= 0; --g) {
        const qsizetype at = g * 3;
        const int count = int(std::min<qsizetype>(3, size - at));
        const quint32 bits = (quint32(data[at]) << 16) | (count > 1 ? quint32(data[at + 1]) << 8 : 0) |
                             (count > 2 ? quint32(data[at + 2]) : 0);
        char* digits = out.data() + front.size() + g * 4;
        digits[0] = kDigits[(bits >> 18) & 63];
        digits[1] = kDigits[(bits >> 12) & 63];
        digits[2] = count > 1 ? kDigits[(bits >> 6) & 63] : '=';
        digits[3] = count > 2 ? kDigits[bits & 63] : '=';
    }
    // Copied in last, because until the loop ends this region still holds the first bytes of the
    // ciphertext.
    std::memcpy(out.data(), front.constData(), std::size_t(front.size()));
    std::memcpy(out.data() + front.size() + groups * 4, back.constData(), std::size_t(back.size()));
    return out;
}

} // namespace

// The nonce is the caller's to choose, and GCM requires that it is not used twice under one key.
// seal() and lanSealText() draw a random one for each message.
LanSyncCrypto::Sealed LanSyncCrypto::encrypt(const QByteArray& key, const QByteArray& nonce,
                                             const QByteArray& plaintext, const QByteArray& aad) {
    Sealed sealed{nonce, plaintext, {}};
    // The copy still shares its bytes with `plaintext`; it gets its own here, so the caller's text
    // survives the encryption in place.
    sealed.ciphertext.detach();
    sealed.tag = lanEncryptInPlace(key, nonce, aad, lanBytes(sealed.ciphertext), sealed.ciphertext.size());
    return sealed;
}

QByteArray LanSyncCrypto::decrypt(const QByteArray& key, const Sealed& sealed, const QByteArray& aad) {
    // The copy shares its bytes until the overload below writes to them, at which point they are
    // detached and the caller's envelope stays intact.
    Sealed copy = sealed;
    return decrypt(key, std::move(copy), aad);
}

QByteArray LanSyncCrypto::decrypt(const QByteArray& key, Sealed&& sealed, const QByteArray& aad) {
    if (key.size() != kKeyBytes)
        throw std::invalid_argument("An AES-256 key has 32 bytes");
    // Any nonce length but zero is accepted here; envelopeParts() is stricter and demands 12
    // bytes.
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
    // GCM decrypts in place: the plaintext takes the ciphertext's memory.
    QByteArray plaintext = std::move(sealed.ciphertext);
    if (!plaintext.isEmpty() && EVP_DecryptUpdate(context.get(), lanBytes(plaintext), &length,
                                                  lanBytes(plaintext), int(plaintext.size())) != 1)
        throw EnvelopeAuthError();
    // A copy, because the control call takes a non-const pointer.
    QByteArray tag = sealed.tag;
    int tail = 0;
    // The expected tag is set before the final call, which does the comparison. Until that
    // succeeds the bytes in `plaintext` are unverified and must not leave this function; an empty
    // message is checked in the same way.
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, lanBytes(tag)) != 1 ||
        EVP_DecryptFinal_ex(context.get(), nullptr, &tail) != 1)
        throw EnvelopeAuthError();
    return plaintext;
}

// Gives the envelope as a document, holding the text, the ciphertext and its base64 along the way.
// sealToText() writes the same members without those copies.
nlohmann::ordered_json LanSyncCrypto::seal(const QByteArray& key, const nlohmann::ordered_json& plaintext) {
    const Sealed sealed = encrypt(key, randomBytes(kNonceBytes), QByteArray::fromStdString(plaintext.dump()));
    return nlohmann::ordered_json{{"nonce", sealed.nonce.toBase64().toStdString()},
                                  {"ciphertext", sealed.ciphertext.toBase64().toStdString()},
                                  {"tag", sealed.tag.toBase64().toStdString()}};
}

LanSyncCrypto::Sealed LanSyncCrypto::envelopeParts(const nlohmann::ordered_json& envelope) {
    if (!envelope.is_object())
        throw std::invalid_argument("The envelope is not a JSON object");
    // Braces evaluate from left to right, so of several bad members the nonce is reported first.
    Sealed sealed{lanBase64Member(envelope, "nonce"), lanBase64Member(envelope, "ciphertext"),
                  lanBase64Member(envelope, "tag")};
    if (sealed.nonce.size() != kNonceBytes || sealed.tag.size() != kTagBytes)
        throw std::invalid_argument("The envelope's nonce or tag has the wrong length");
    return sealed;
}

QByteArray LanSyncCrypto::sealToText(const QByteArray& key, const nlohmann::ordered_json& plaintext) {
    return lanSealText(key, lanDocumentText(plaintext));
}

QByteArray LanSyncCrypto::sealToText(const QByteArray& key, nlohmann::ordered_json&& plaintext) {
    // Goes through documentText() so that the document is already freed when encryption starts.
    return sealText(key, documentText(std::move(plaintext)));
}

// Binding to an rvalue reference moves nothing by itself, so the caller's document is emptied by
// the assignment below.
QByteArray LanSyncCrypto::documentText(nlohmann::ordered_json&& plaintext) {
    QByteArray text = lanDocumentText(plaintext);
    // Only the text is held from here.
    plaintext = nlohmann::ordered_json();
    return text;
}

QByteArray LanSyncCrypto::sealText(const QByteArray& key, QByteArray&& text) {
    return lanSealText(key, std::move(text));
}

nlohmann::ordered_json LanSyncCrypto::open(const QByteArray& key, const nlohmann::ordered_json& envelope) {
    return open(key, envelopeParts(envelope));
}

LanSyncCrypto::Sealed LanSyncCrypto::envelopeParts(QByteArray&& text) {
    // Owns the text from here on. `ciphertext` will point into this memory, so `body` must not be
    // changed or moved until the offset has been taken.
    QByteArray body = std::exchange(text, QByteArray());
    Sealed sealed;
    bool seen[3] = {false, false, false};
    EnvelopeScanner::Text ciphertext;
    EnvelopeScanner(body).scan([&](const QByteArray& name, const EnvelopeScanner::Text& value) {
        // Decodes into a buffer as long as the encoded text, which is more than enough, and cuts
        // it to the result: 16 characters become 12 bytes.
        const auto small = [&](const char* member) {
            QByteArray out(value.size, '\0');
            const qsizetype n = lanDecodeBase64(value.begin, value.size, out.data());
            if (n < 0)
                throw std::invalid_argument(std::string("The envelope's \"") + member + "\" is not base64");
            out.truncate(n);
            return out;
        };
        if (name == "nonce") {
            sealed.nonce = small("nonce");
            seen[0] = true;
        } else if (name == "tag") {
            sealed.tag = small("tag");
            seen[2] = true;
        } else if (name == "ciphertext") {
            // Only the place is noted. Decoding now would overwrite text that the scanner has yet
            // to read. If a member is repeated, the last one counts.
            ciphertext = value;
            seen[1] = true;
        }
    });
    static constexpr const char* names[] = {"nonce", "ciphertext", "tag"};
    for (int i = 0; i < 3; ++i) {
        if (!seen[i])
            throw std::invalid_argument(std::string("The envelope lacks \"") + names[i] + "\"");
    }
    if (sealed.nonce.size() != kNonceBytes || sealed.tag.size() != kTagBytes)
        throw std::invalid_argument("The envelope's nonce or tag has the wrong length");
    // The ciphertext is decoded into the body's own memory, so a large message is held once.
    const qsizetype offset = ciphertext.begin - body.constData();
    // data() moves the bytes to new memory if they are shared, which is why the place was saved as
    // an offset and not as a pointer.
    char* start = body.data();
    // Writes from the start of the body over the other members; the nonce and the tag already have
    // memory of their own.
    const qsizetype n = lanDecodeBase64(start + offset, ciphertext.size, start);
    if (n < 0)
        throw std::invalid_argument("The envelope's \"ciphertext\" is not base64");
    body.truncate(n);
    // The encoding's spare quarter goes back (a large block shrinks where it lies).
    body.squeeze();
    sealed.ciphertext = std::move(body);
    return sealed;
}

nlohmann::ordered_json LanSyncCrypto::open(const QByteArray& key, const Sealed& parts) {
    Sealed copy = parts;
    return open(key, std::move(copy));
}

nlohmann::ordered_json LanSyncCrypto::open(const QByteArray& key, Sealed&& parts) {
    // Throws when the tag does not match, so nothing below runs on altered bytes.
    const QByteArray plaintext = decrypt(key, std::move(parts));
    // Only an authenticated plaintext is parsed, and only once its size is known to be bounded.
    MessageMeasure measure;
    // The returned flag can be ignored, as every way of stopping this pass leaves a text in
    // `failure`.
    nlohmann::ordered_json::sax_parse(plaintext.constData(), plaintext.constData() + plaintext.size(),
                                      &measure);
    if (!measure.failure.empty()) {
        if (measure.failure.rfind("The message holds more", 0) == 0)
            throw MessageTooLarge(measure.failure);
        throw std::invalid_argument(measure.failure);
    }
    MessageBuilder builder;
    // The measuring pass accepts any JSON value, so a plaintext such as [1] gets this far and is
    // refused by the is_object() test.
    if (!nlohmann::ordered_json::sax_parse(plaintext.constData(), plaintext.constData() + plaintext.size(),
                                           &builder) ||
        !builder.root.is_object())
        throw std::invalid_argument("The sealed message is not a JSON object");
    // A member of a local is not moved implicitly on return; without std::move the whole document
    // would be copied.
    return std::move(builder.root);
}

} // namespace vd
