#include "data/services/sync/public/pair_link.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(PairLinkTest, ParsesOnlyWholePairingLinks) {
    struct Case {
        const char* text;
        std::optional<ParsedPair> expected;
    };
    const Case cases[] = {
        {"verdamira://pair?ip=192.168.1.20&port=4123&code=482913",
         ParsedPair{"192.168.1.20", 4123, "482913"}},
        {"  verdamira://pair?code=AB12CD&port=4000&ip=10.0.0.5  ", ParsedPair{"10.0.0.5", 4000, "AB12CD"}},
        {"verdamira://pair?ip=192.168.1.20&port=4123&code=48291", std::nullopt},   // 5 characters
        {"verdamira://pair?ip=192.168.1.20&port=4123&code=4829131", std::nullopt}, // 7 characters
        {"verdamira://pair?ip=&port=4123&code=482913", std::nullopt},
        {"verdamira://pair?ip=192.168.1.20&port=x&code=482913", std::nullopt},
        {"verdamira://pair?ip=192.168.1.20&port=65535&code=482913",
         ParsedPair{"192.168.1.20", 65535, "482913"}},
        // Ports a socket cannot take: 69659 would reach port 4123 while the dialog showed 69659.
        {"verdamira://pair?ip=192.168.1.20&port=69659&code=482913", std::nullopt},
        {"verdamira://pair?ip=192.168.1.20&port=0&code=482913", std::nullopt},
        {"verdamira://pair?ip=192.168.1.20&port=-4123&code=482913", std::nullopt},
        {"verdamira://other?ip=192.168.1.20&port=4123&code=482913", std::nullopt},
        {"https://pair?ip=192.168.1.20&port=4123&code=482913", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsePairUri(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(PairLinkTest, OnlyLocalNetworkAddressesArePairable) {
    for (const char* ip : {"192.168.1.20", "10.1.2.3", "172.16.0.1", "172.31.255.254", "169.254.10.1",
                           "127.0.0.1", "fe80::1", "fd12:3456::1", "::1"})
        EXPECT_TRUE(isLocalNetworkAddress(QString::fromLatin1(ip))) << ip;
    for (const char* ip : {"8.8.8.8", "172.32.0.1", "172.15.255.255", "192.169.0.1", "2001:db8::1",
                           "example.com", "192.168.1.20.evil.test", ""})
        EXPECT_FALSE(isLocalNetworkAddress(QString::fromLatin1(ip))) << ip;
}

// The dialog names where the data goes as the sender will read the address, not as the link
// spells it.
TEST(PairLinkTest, TheTargetIsTheAddressTheSenderReads) {
    struct Case {
        const char* ip;
        const char* shown;
    };
    const Case cases[] = {
        {"192.168.1.20", "192.168.1.20:8765"},       {"012.0.0.1", "10.0.0.1:8765"},
        {"0xc0.168.1.20", "192.168.1.20:8765"},      {"fe80::1", "[fe80::1]:8765"},
        {"FD12:3456:0:0::1", "[fd12:3456::1]:8765"}, {"::ffff:10.0.0.1", "10.0.0.1:8765"},
        {"not-an-address", "not-an-address:8765"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pairTargetText({QString::fromLatin1(c.ip), 8765, QStringLiteral("ABC123")}),
                  QString::fromLatin1(c.shown))
            << c.ip;
}

} // namespace
} // namespace vd

namespace vd {
namespace {

TEST(PairLinkTest, BuiltLinksParseBackAndOddLinksDoNot) {
    const QString link = buildPairUri(QStringLiteral("012345"), QStringLiteral("192.168.1.20"), 4512);
    EXPECT_EQ(link, QStringLiteral("verdamira://pair?ip=192.168.1.20&port=4512&code=012345"));
    EXPECT_EQ(parsePairUri(link),
              (ParsedPair{QStringLiteral("192.168.1.20"), 4512, QStringLiteral("012345")}));
    EXPECT_EQ(parsePairUri(QStringLiteral("  ") + link + QStringLiteral("\n")), parsePairUri(link));
    EXPECT_TRUE(parsePairUri(QStringLiteral("VERDAMIRA://PAIR?ip=10.0.0.2&port=1&code=abcdef")));
    // Values that need escaping survive the trip.
    const QString odd = buildPairUri(QStringLiteral("a&b=c "), QStringLiteral("fe80::1%eth0"), 9);
    EXPECT_EQ(parsePairUri(odd), (ParsedPair{QStringLiteral("fe80::1%eth0"), 9, QStringLiteral("a&b=c ")}));
    for (const char* text :
         {"verdamira://pair?ip=1.2.3.4&port=1&code=12345", "verdamira://pair?ip=1.2.3.4&port=1&code=1234567",
          "verdamira://pair?ip=&port=1&code=123456", "verdamira://pair?ip=1.2.3.4&code=123456",
          "verdamira://pair?ip=1.2.3.4&port=x&code=123456", "http://pair?ip=1.2.3.4&port=1&code=123456",
          "verdamira://pairing?ip=1.2.3.4&port=1&code=123456"})
        EXPECT_FALSE(parsePairUri(QString::fromLatin1(text))) << text;
}

} // namespace
} // namespace vd
