#include "data/services/apiary/public/hive_deep_link.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

const QString kTagHiveId = QStringLiteral("0b6f3c1e-2a4d-4f5b-9c8e-7d6a5b4c3d2e");

TEST(HiveTagLinkTest, TheBuiltLinkParsesBack) {
    const QString link = buildHiveTagUrl(kTagHiveId);
    EXPECT_EQ(link, QStringLiteral("https://verdamira.brackenhollow.com/h/") + kTagHiveId);
    EXPECT_EQ(parseHiveDeepLink(link), kTagHiveId);
}

TEST(HiveTagLinkTest, OnlyHiveLinksOnTheLinkHostGiveAnId) {
    const QString base = QStringLiteral("https://verdamira.brackenhollow.com/h/");
    struct Case {
        QString uri;
        bool parsed;
    };
    const Case cases[] = {
        {base + kTagHiveId + QStringLiteral("/"), true},
        {base + kTagHiveId + QStringLiteral("?from=tag"), true},
        {QStringLiteral("https://verdamira.brackenhollow.com//h//") + kTagHiveId, true},
        {base + kTagHiveId.toUpper(), true},
        {QStringLiteral("http://verdamira.brackenhollow.com/h/") + kTagHiveId, false},
        {QStringLiteral("https://other.example/h/") + kTagHiveId, false},
        {QStringLiteral("https://verdamira.brackenhollow.com/H/") + kTagHiveId, false},
        {base + QString(kTagHiveId).remove(u'-'), false},
        {base + QStringLiteral("{") + kTagHiveId + QStringLiteral("}"), false},
        {base + kTagHiveId + QStringLiteral("0"), false},
        {base + kTagHiveId + QStringLiteral("/more"), false},
        {QStringLiteral("https://verdamira.brackenhollow.com/h"), false},
    };
    for (const Case& c : cases) {
        const auto id = parseHiveDeepLink(c.uri);
        EXPECT_EQ(id.has_value(), c.parsed) << c.uri.toStdString();
        if (id) {
            EXPECT_EQ(*id, kTagHiveId);
        }
    }
}

} // namespace
} // namespace vd
