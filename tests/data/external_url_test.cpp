#include "data/external_url.h"

#include <gtest/gtest.h>

using vd::ExternalUrl;

TEST(ExternalUrl, OnlyAbsoluteWebAddressesAreOpenable) {
    const std::pair<const char*, bool> cases[] = {
        {"https://extension.example.org/tomatoes", true},
        {"http://example.org/guide?x=1", true},
        {"  HTTPS://Example.org/a  ", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,hi", false},
        {"ftp://example.org/file", false},
        {"verdamira://planting/1", false},
        {"/relative/path", false},
        {"example.org/no-scheme", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(ExternalUrl::isOpenable(QString::fromLatin1(text)), ok) << text;
}
