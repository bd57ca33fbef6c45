#include "data/services/sync/lan_sync_crypto.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

TEST(LanSyncCryptoTest, Pbkdf2MatchesTheRfcVectorsAndThePairingDerivation) {
    struct Case {
        QByteArray password;
        QByteArray salt;
        int iterations;
        int length;
        const char* expected;
    };
    const Case cases[] = {
        // RFC 7914 section 11.
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c7"
         "1b8"
         "45b1e30bd509112041d3a19783"},
        {"Password", "NaCl", 80000, 64,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51c9b3176a2"
         "72b"
         "debba1d078478f62b397f33c8d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanSyncCrypto::pbkdf2Sha256(c.password, c.salt, c.iterations, c.length).toHex(),
                  QByteArray(c.expected))
            << c.password.constData();
    // A six-digit code over the 16-byte salt 00..0f at the listener's 100,000 rounds.
    QByteArray salt;
    for (int i = 0; i < 16; ++i)
        salt.append(char(i));
    EXPECT_EQ(LanSyncCrypto::deriveKey(QStringLiteral("012345"), salt).toHex(),
              QByteArray("0825716b28c1be87289cac90b660eab900797124d932599078c9bd06a5080574"));
}

TEST(LanSyncCryptoTest, GcmMatchesTheNistVectorsAndAFlippedBitFailsToAuthenticate) {
    struct Case {
        const char* key;
        const char* nonce;
        const char* plaintext;
        const char* aad;
        const char* ciphertext;
        const char* tag;
    };
    const Case cases[] = {
        {"0000000000000000000000000000000000000000000000000000000000000000", "000000000000000000000000", "",
         "", "", "530f8afbc74536b9a963b4f1c4cb738b"},
        {"0000000000000000000000000000000000000000000000000000000000000000", "000000000000000000000000",
         "00000000000000000000000000000000", "", "cea7403d4d606b6e074ec5d3baf39d18",
         "d0d1c8a799996bf0265b98b5d48ab919"},
        {"feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308", "cafebabefacedbaddecaf888",
         "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525b16"
         "aedf5"
         "aa0de657ba637b39",
         "feedfacedeadbeeffeedfacedeadbeefabaddad2",
         "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838c5f"
         "61e6"
         "393ba7a0abcc9f662",
         "76fc6ece0f4e1768cddf8853bb2d551b"},
    };
    for (const auto& c : cases) {
        const auto sealed = LanSyncCrypto::encrypt(hex(c.key), hex(c.nonce), hex(c.plaintext), hex(c.aad));
        EXPECT_EQ(sealed.ciphertext.toHex(), QByteArray(c.ciphertext));
        EXPECT_EQ(sealed.tag.toHex(), QByteArray(c.tag));
        EXPECT_EQ(LanSyncCrypto::decrypt(hex(c.key), sealed, hex(c.aad)), hex(c.plaintext));
        auto flippedTag = sealed;
        flippedTag.tag[0] = char(flippedTag.tag[0] ^ 1);
        EXPECT_THROW(LanSyncCrypto::decrypt(hex(c.key), flippedTag, hex(c.aad)), EnvelopeAuthError);
        if (!sealed.ciphertext.isEmpty()) {
            auto flippedText = sealed;
            flippedText.ciphertext[3] = char(flippedText.ciphertext[3] ^ 0x80);
            EXPECT_THROW(LanSyncCrypto::decrypt(hex(c.key), flippedText, hex(c.aad)), EnvelopeAuthError);
        }
    }
}

TEST(LanSyncCryptoTest, EnvelopesOpenUnderTheirKeyOnlyAndMalformedOnesAreNotAuthFailures) {
    const QByteArray key = LanSyncCrypto::randomBytes(32);
    const nlohmann::ordered_json message{{"delta", {{"a", 1}}}, {"text", "grün"}};
    const auto envelope = LanSyncCrypto::seal(key, message);
    EXPECT_EQ(LanSyncCrypto::open(key, envelope), message);
    EXPECT_EQ(LanSyncCrypto::envelopeParts(envelope).nonce.size(), 12);
    EXPECT_NE(LanSyncCrypto::seal(key, message)["nonce"], envelope["nonce"]);
    EXPECT_THROW(LanSyncCrypto::open(LanSyncCrypto::randomBytes(32), envelope), EnvelopeAuthError);
    auto missing = envelope;
    missing.erase("tag");
    EXPECT_THROW(LanSyncCrypto::open(key, missing), std::invalid_argument);
    auto notBase64 = envelope;
    notBase64["ciphertext"] = "***";
    EXPECT_THROW(LanSyncCrypto::open(key, notBase64), std::invalid_argument);
}

// A message's envelope opens to the document nlohmann's own parser reads from the same text
// (numbers of each kind, escapes, nesting, a repeated key keeping its last value, in a small and
// a large object), and an envelope made from a document carries its compact text in standard
// base64, whatever its length leaves over a group of three bytes.
TEST(LanSyncCryptoTest, SealedTextsOpenToTheDocumentsNlohmannReads) {
    QByteArray large = "{";
    for (int i = 0; i < 40; ++i)
        large += "\"k" + QByteArray::number(i % 30) + "\":" + QByteArray::number(i) + ",";
    large += "\"end\":[]}";
    const QByteArray texts[] = {
        "{}",
        R"({"a":1})",
        R"({"a":12})",
        R"({"ab":12})",
        R"({"n":-7,"u":18446744073709551615,"f":2.5e-3,"t":true,"z":null,"s":"gr\u00fcn \"quoted\"\n"})",
        R"({"delta":{"tables":{"crops":[{"id":"a","name":"x"},{"id":"b","tags":[[1,2],[],{}]}]}},"k":{}})",
        R"({"a":1,"b":2,"a":3,"rows":[{"x":1,"x":{"y":2}}]})",
        large,
    };
    const QByteArray key = LanSyncCrypto::randomBytes(32);
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const auto expected = nlohmann::ordered_json::parse(text.toStdString());
        QByteArray fromText = LanSyncCrypto::sealText(key, QByteArray(text));
        EXPECT_EQ(LanSyncCrypto::open(key, LanSyncCrypto::envelopeParts(std::move(fromText))), expected);

        const QByteArray fromDocument = LanSyncCrypto::sealToText(key, expected);
        const auto envelope = nlohmann::ordered_json::parse(fromDocument.toStdString());
        const auto ciphertext = QByteArray::fromBase64Encoding(
            QByteArray::fromStdString(envelope["ciphertext"].get<std::string>()),
            QByteArray::AbortOnBase64DecodingErrors);
        ASSERT_TRUE(ciphertext);
        LanSyncCrypto::Sealed sealed = LanSyncCrypto::envelopeParts(envelope);
        EXPECT_EQ(sealed.ciphertext, *ciphertext);
        EXPECT_EQ(LanSyncCrypto::decrypt(key, sealed), QByteArray::fromStdString(expected.dump()));
    }
}

TEST(LanSyncCryptoTest, PairingCodesAreSixDigits) {
    for (int i = 0; i < 200; ++i) {
        const QString code = LanSyncCrypto::newPairingCode();
        ASSERT_EQ(code.size(), 6);
        for (QChar c : code)
            ASSERT_TRUE(c.isDigit()) << code.toStdString();
    }
}

} // namespace
} // namespace vd
