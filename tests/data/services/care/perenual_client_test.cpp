#include "data/services/care/perenual_client.h"

#include "data/helpers/cache_store.h"
#include "data/helpers/friendly_error.h"
#include "platform/http_error.h"
#include "platform/service_settings.h"
#include "support/local_http_server.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

constexpr const char* kList = R"({"data":[{"id":42,"common_name":"Tomato"},{"id":7}]})";
constexpr const char* kDetails = R"({"common_name":"Tomato","scientific_name":["Solanum lycopersicum"],
    "cycle":"Annual","watering":"Frequent","sunlight":["full sun","part shade"],
    "hardiness":{"min":"10","max":"12"},"care_level":"Medium","origin":[],"edible_fruit":true,
    "description":"A <b>warm</b> season crop."})";

class PerenualClientTest : public ::testing::Test {
protected:
    PerenualLookup lookup(const QString& name = QStringLiteral("Solanum lycopersicum")) {
        return PerenualClient().lookup(temp.db(), QStringLiteral("secret-key-9"), name);
    }
    // The friendly text of the failure the lookup raised.
    QString failure() {
        try {
            lookup();
        } catch (...) {
            return friendlyError(std::current_exception(), QStringLiteral("care info"));
        }
        return QStringLiteral("<no failure>");
    }
    test::TempDatabase temp;
    test::LocalHttpServer server;
    std::unique_ptr<ScopedServiceOverride> scope =
        server.serve(QString::fromLatin1(PerenualClient::kService));
};

TEST_F(PerenualClientTest, ListThenDetailsAreCachedAndASecondLookupAsksNothing) {
    server.on(QStringLiteral("/api/v2/species-list"), {.body = kList});
    server.on(QStringLiteral("/api/v2/species/details/42"), {.body = kDetails});
    const auto first = lookup();
    ASSERT_TRUE(first.details);
    EXPECT_FALSE(first.fromCache);
    EXPECT_EQ(server.count(), 2);
    EXPECT_EQ(server.lastRequest()->query.queryItemValue(QStringLiteral("key")),
              QStringLiteral("secret-key-9"));
    EXPECT_TRUE(CacheStore(temp.db()).read(QStringLiteral("perenual.solanum lycopersicum")));
    const auto second = lookup(QStringLiteral("SOLANUM LYCOPERSICUM"));
    ASSERT_TRUE(second.details);
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(server.count(), 2) << "the cached answer is used without a request";
    const auto rows = PerenualClient::detailRows(*second.details);
    QStringList labels;
    for (const auto& [label, value] : rows)
        labels << label;
    EXPECT_EQ(labels, (QStringList{"Common name", "Scientific", "Cycle", "Watering", "Sunlight", "Hardiness",
                                   "Care level", "Edible"}));
    EXPECT_EQ(rows[4].second, QStringLiteral("full sun, part shade"));
    EXPECT_EQ(rows[5].second, QStringLiteral("USDA 10 – 12"));
}

TEST_F(PerenualClientTest, AnEmptyListIsANoteNotAFailure) {
    server.on(QStringLiteral("/api/v2/species-list"), {.body = R"({"data":[]})"});
    const auto found = lookup(QStringLiteral("Cucumis sativus"));
    EXPECT_FALSE(found.details);
    EXPECT_EQ(found.noResult, QStringLiteral("No Perenual care guide found for \"Cucumis sativus\"."));
}

TEST_F(PerenualClientTest, FailuresReadAsFriendlyTextsWithoutTheKey) {
    const QString base = QStringLiteral("Couldn't load care info");
    for (const auto& [route, suffix] : std::vector<std::pair<test::LocalHttpServer::Route, QString>>{
             {{.status = 401, .body = "{}"},
              " — the service rejected the request. Check your API key in Settings."},
             {{.status = 404, .body = "{}"}, " — the service had nothing for that."},
             {{.status = 500, .body = "{}"}, " — the service is having trouble right now. Try again later."},
             {{.body = "not json"}, ". Please try again."},
             {{.body = R"({"data":[{"name":"no id"}]})"}, ". Please try again."}}) {
        server.on(QStringLiteral("/api/v2/species-list"), route);
        const QString text = failure();
        EXPECT_EQ(text, base + suffix) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("secret-key-9")));
    }
    ServiceSettings::setLimitsOverride(QString::fromLatin1(PerenualClient::kService),
                                       {.connectTimeoutMs = 500, .receiveTimeoutMs = 300, .deadlineMs = 600});
    server.on(QStringLiteral("/api/v2/species-list"), {.body = kList, .delayMs = 3000});
    EXPECT_EQ(failure(),
              base + QStringLiteral(" — the request timed out. Check your connection and try again."));
    ServiceSettings::clearLimitsOverride(QString::fromLatin1(PerenualClient::kService));
    EXPECT_FALSE(CacheStore(temp.db()).read(QStringLiteral("perenual.solanum lycopersicum")));
}

TEST(PerenualNames, QueryNameAndCultivarStripping) {
    EXPECT_EQ(PerenualClient::queryName(QStringLiteral("Cucumber"), QStringLiteral("Cucumis sativus"),
                                        std::nullopt),
              QStringLiteral("Cucumis sativus"));
    EXPECT_EQ(PerenualClient::queryName(QStringLiteral("Pepper"), QStringLiteral("  "),
                                        QStringLiteral("Capsicum annuum (Jalapeño)")),
              QStringLiteral("Capsicum annuum"));
    EXPECT_EQ(PerenualClient::queryName(QStringLiteral(" Basil "), std::nullopt, std::nullopt),
              QStringLiteral("Basil"));
    for (const auto& [in, out] :
         std::vector<std::pair<QString, QString>>{{"Solanum lycopersicum 'Roma'", "Solanum lycopersicum"},
                                                  {"Malus domestica ‘Gala’", "Malus domestica"},
                                                  {"Vitis “Concord”", "Vitis"},
                                                  {"Plain name", "Plain name"}})
        EXPECT_EQ(PerenualClient::stripCultivar(in), out);
    EXPECT_EQ(PerenualClient::cacheKey(QStringLiteral("Cucumis Sativus")),
              QStringLiteral("perenual.cucumis sativus"));
}

} // namespace
} // namespace vd
