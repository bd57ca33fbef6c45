/*
 * Checks which models are tried for a question, and in what order. The list comes from a manifest
 * fetched over HTTP followed by the built-in names, and for Groq it is then narrowed by the live
 * model list that the user's key can read. Both fetched lists are cached in the preferences with
 * the time of the check, so the tests steer the outcome through the local server's routes, the
 * stored strings and a fixed clock.
 */
#include "data/services/assistant/llm_model_config_service.h"

#include "platform/clock.h"
#include "support/captured_crash_log.h"
#include "support/fake_plugins.h"
#include "support/local_http_server.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using Json = nlohmann::ordered_json;
using test::LocalHttpServer;

const QDateTime kModelsNow = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
const QString kManifestPathText = QString::fromLatin1(LlmModelConfigService::kManifestPath);
const QString kModelsPathText = QString::fromLatin1(LlmModelConfigService::kGroqModelsPath);
const QString kModelsKey = QStringLiteral("gsk-model-list-key-0001");
const QStringList kGroqBuiltIn{QStringLiteral("openai/gpt-oss-120b"), QStringLiteral("openai/gpt-oss-20b")};
const QStringList kOpenAiBuiltIn{QStringLiteral("gpt-5.6-luna"), QStringLiteral("gpt-5.6-terra"),
                                 QStringLiteral("gpt-4o-mini")};

QByteArray groqModelList(const Json& models) {
    return QByteArray::fromStdString(Json{{"object", "list"}, {"data", models}}.dump());
}

Json groqModel(const std::string& id, bool active, std::optional<qint64> window = std::nullopt) {
    Json m{{"id", id}, {"object", "model"}, {"active", active}};
    if (window)
        m["context_window"] = *window;
    return m;
}

class LlmModelConfigTest : public ::testing::Test {
protected:
    // By default a Groq question also asks the live model list; passing std::nullopt leaves that
    // step out and shows the manifest's order alone. Each call makes a new service, so a second
    // call can only know what was kept outside the object.
    QStringList attempts(LlmProvider provider, std::optional<QString> key = kModelsKey) {
        return LlmModelConfigService().attemptsFor(provider, key);
    }
    // The override is made here and not in the fixture's members, so a test that never calls this
    // runs without a manifest address of its own.
    void serveManifest(const QByteArray& body, int status = 200) {
        manifestScope = server.serve(QString::fromLatin1(LlmModelConfigService::kManifestService));
        server.on(kManifestPathText, {.status = status, .body = body});
    }
    void serveModels(const QByteArray& body, int status = 200) {
        server.on(kModelsPathText, {.status = status, .body = body});
    }
    // A missing entry reads as an empty QString, so absence has to be checked with hasStored.
    QString stored(const char* key) const {
        return platform.preferences->strings.value(QString::fromLatin1(key));
    }
    bool hasStored(const char* key) const {
        return platform.preferences->strings.contains(QString::fromLatin1(key));
    }

    test::FakePlatform platform;
    test::CapturedCrashLog crashLog;
    // Declared before the two scopes and so destroyed after them: the overrides end while the
    // server they point to still exists.
    LocalHttpServer server;
    std::unique_ptr<ScopedServiceOverride> groqScope = server.serve(QStringLiteral("groqApi"));
    std::unique_ptr<ScopedServiceOverride> manifestScope;
    // Tests move time with emplace, which destroys the running ScopedClock before it builds the
    // next, so two never exist at once.
    std::optional<ScopedClock> clock{std::in_place, kModelsNow};
};

TEST_F(LlmModelConfigTest, OfflineWithoutACacheTheBuiltInListsServe) {
    ScopedServiceOverride manifestDown(QString::fromLatin1(LlmModelConfigService::kManifestService),
                                       QUrl(QStringLiteral("http://127.0.0.1:1")));
    ScopedServiceOverride groqDown(QStringLiteral("groqApi"), QUrl(QStringLiteral("http://127.0.0.1:1")));
    EXPECT_EQ(attempts(LlmProvider::groq), kGroqBuiltIn);
    EXPECT_EQ(attempts(LlmProvider::openai), kOpenAiBuiltIn);
    EXPECT_TRUE(crashLog.text().contains(LlmModelConfigService::kManifestLabel));
    EXPECT_TRUE(crashLog.text().contains(LlmModelConfigService::kGroqModelsLabel));
    EXPECT_FALSE(hasStored(LlmModelConfigService::kManifestCheckedAtKey)) << "the next call tries again";
    EXPECT_FALSE(crashLog.text().contains(kModelsKey));
}

TEST_F(LlmModelConfigTest, WithoutAManifestAddressNothingIsFetched) {
    serveModels(groqModelList(Json::array()));
    EXPECT_EQ(attempts(LlmProvider::openai), kOpenAiBuiltIn);
    EXPECT_EQ(server.count(kManifestPathText), 0);
    EXPECT_EQ(server.count(), 0) << "an OpenAI question never asks Groq's model list";
    EXPECT_FALSE(hasStored(LlmModelConfigService::kManifestCheckedAtKey));
}

TEST_F(LlmModelConfigTest, TheManifestLeadsAndIsCachedForADay) {
    serveManifest(
        R"({"groq":{"default":" openai/gpt-oss-20b ","fallbacks":["openai/gpt-oss-120b","new-model"]},)"
        R"("openai":{"default":"gpt-next"},"other":1})");
    // The default's outer spaces are gone. The built-in names would follow the manifest's, but
    // both are already in it, so the list stays at three.
    EXPECT_EQ(attempts(LlmProvider::groq, std::nullopt),
              (QStringList{"openai/gpt-oss-20b", "openai/gpt-oss-120b", "new-model"}));
    // Without fallbacks, "gpt-next" is followed by the three built-in names. This question is
    // served from the cache, hence one request below.
    EXPECT_EQ(attempts(LlmProvider::openai), QStringList{"gpt-next"} + kOpenAiBuiltIn);
    EXPECT_EQ(server.count(kManifestPathText), 1);
    EXPECT_EQ(stored(LlmModelConfigService::kManifestCheckedAtKey),
              QString::number(kModelsNow.toSecsSinceEpoch()));
    // At exactly 86,400 seconds the cache is stale; at 86,399, as the next test shows, it still
    // serves.
    clock.emplace(kModelsNow.addSecs(86'400));
    attempts(LlmProvider::openai);
    EXPECT_EQ(server.count(kManifestPathText), 2);
}

TEST_F(LlmModelConfigTest, AManifestLackingAProviderIsNoManifestForADay) {
    serveManifest(R"({"groq":{"default":"x"}})");
    EXPECT_EQ(attempts(LlmProvider::groq, std::nullopt), kGroqBuiltIn);
    // The missing openai half voids the whole document, Groq's "x" included. That verdict is
    // cached as the text null, so an unusable manifest is not fetched again with each question.
    EXPECT_EQ(stored(LlmModelConfigService::kManifestResultKey), "null");
    clock.emplace(kModelsNow.addSecs(86'399));
    EXPECT_EQ(attempts(LlmProvider::openai), kOpenAiBuiltIn);
    EXPECT_EQ(server.count(kManifestPathText), 1);
}

TEST_F(LlmModelConfigTest, AStaleCacheServesWhileTheManifestHostIsDown) {
    platform.preferences->strings[LlmModelConfigService::kManifestCheckedAtKey] =
        QString::number(kModelsNow.toSecsSinceEpoch() - 10 * 86'400);
    platform.preferences->strings[LlmModelConfigService::kManifestResultKey] =
        R"({"groq":{"default":"cached-groq","fallbacks":[]},"openai":{"default":"cached-openai","fallbacks":[]}})";
    serveManifest("", 503);
    EXPECT_EQ(attempts(LlmProvider::openai), QStringList{"cached-openai"} + kOpenAiBuiltIn);
    EXPECT_TRUE(crashLog.text().contains(LlmModelConfigService::kManifestLabel));
    // The old check time stays, so the list remains stale and the next question tries the host
    // again.
    EXPECT_EQ(stored(LlmModelConfigService::kManifestCheckedAtKey),
              QString::number(kModelsNow.toSecsSinceEpoch() - 10 * 86'400));
}

TEST_F(LlmModelConfigTest, ManifestDocumentsFollowTheirRules) {
    struct Case {
        const char* name;
        const char* document;
        std::optional<ProviderModelList> groq;
    };
    // A bad fallback costs only itself, and fallbacks that are no list count as empty. A default
    // that is blank or no text voids the manifest, although its openai half is sound. Parsing
    // keeps the space in "b ".
    const std::vector<Case> cases{
        {"fallbacks with a number and a blank",
         R"({"groq":{"default":"a","fallbacks":[1," ","b "]},"openai":{"default":"o"}})",
         ProviderModelList{"a", {"b "}}},
        {"fallbacks not a list", R"({"groq":{"default":"a","fallbacks":"b"},"openai":{"default":"o"}})",
         ProviderModelList{"a", {}}},
        {"a blank default", R"({"groq":{"default":"  "},"openai":{"default":"o"}})", std::nullopt},
        {"a default that is no text", R"({"groq":{"default":5},"openai":{"default":"o"}})", std::nullopt},
        {"not an object", R"([1])", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto manifest = LlmModelConfigService::parseManifest(Json::parse(c.document));
        ASSERT_EQ(manifest.has_value(), c.groq.has_value());
        if (!manifest)
            continue;
        EXPECT_EQ(manifest->groq, *c.groq);
        // What goes into the cache must read back as an equal manifest, or the cached day would
        // offer other models than the fetch did.
        EXPECT_EQ(
            LlmModelConfigService::decodeManifestCache(QString::fromStdString(manifest->toJson().dump())),
            manifest);
    }
    EXPECT_FALSE(LlmModelConfigService::decodeManifestCache(QStringLiteral("{broken")));
    EXPECT_FALSE(LlmModelConfigService::decodeManifestCache(std::nullopt));
}

TEST_F(LlmModelConfigTest, AttemptsAreAtMostFive) {
    serveManifest(
        R"({"groq":{"default":"g1","fallbacks":["g2","g3","g4","g5","g6"]},"openai":{"default":"o"}})");
    // The list is cut to its first five, so g6 and the built-in names fall off the end.
    EXPECT_EQ(attempts(LlmProvider::groq, std::nullopt), (QStringList{"g1", "g2", "g3", "g4", "g5"}));
}

TEST_F(LlmModelConfigTest, GroqsLiveListKeepsTheActiveAttemptsOrPicksTheWidestModels) {
    struct Case {
        const char* name;
        Json models;
        QStringList attempts;
    };
    // No manifest is served, so the attempts to filter are the two built-in names, and those
    // active in the live list stay. If none is, the active chat models are sorted by window,
    // widest first, and three are taken: windows 1, 4, 3, 2 give b, c, d. A model without a window
    // sorts last, and an inactive one is out even at 200,000. With nothing left to pick, the
    // built-in list stands.
    const std::vector<Case> cases{
        {"one attempt active",
         Json::array({groqModel("openai/gpt-oss-20b", true), groqModel("openai/gpt-oss-120b", false)}),
         {"openai/gpt-oss-20b"}},
        {"none active: the widest chat models",
         Json::array({groqModel("whisper-large-v3", true, 448), groqModel("m-none", true),
                      groqModel("m-8k", true, 8192), groqModel("m-128k", true, 131072),
                      groqModel("openai/gpt-oss-120b", false, 200000),
                      groqModel("llama-guard-4", true, 999999)}),
         {"m-128k", "m-8k", "m-none"}},
        {"more than three to pick",
         Json::array({groqModel("a", true, 1), groqModel("b", true, 4), groqModel("c", true, 3),
                      groqModel("d", true, 2)}),
         {"b", "c", "d"}},
        {"an empty list", Json::array(), kGroqBuiltIn},
        {"nothing usable", Json::array({groqModel("x", false, 5), groqModel("tts-1", true, 9)}),
         kGroqBuiltIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the list stored by the first case, for the same key, would answer the later
        // ones as well.
        platform.preferences->strings.clear();
        serveModels(groqModelList(c.models));
        EXPECT_EQ(attempts(LlmProvider::groq), c.attempts);
    }
}

TEST_F(LlmModelConfigTest, TheLiveListIsAskedWithTheKeyAndCachedPerKey) {
    serveModels(groqModelList(Json::array({groqModel("openai/gpt-oss-20b", true, 131072)})));
    // The key is trimmed before use: the header carries it bare, and the unpadded key in the next
    // question finds the same cache entry.
    EXPECT_EQ(attempts(LlmProvider::groq, "  " + kModelsKey + " "), QStringList{"openai/gpt-oss-20b"});
    EXPECT_EQ(server.lastRequest()->header("authorization"), "Bearer " + kModelsKey.toUtf8());
    EXPECT_TRUE(server.lastRequest()->rawQuery.isEmpty());
    attempts(LlmProvider::groq);
    EXPECT_EQ(server.count(kModelsPathText), 1);
    attempts(LlmProvider::groq, QStringLiteral("gsk-another-key"));
    EXPECT_EQ(server.count(kModelsPathText), 2) << "a new key asks again at once";
    EXPECT_EQ(stored(LlmModelConfigService::kGroqKeyHashKey),
              QString::number(LlmModelConfigService::keyFingerprint(QStringLiteral("gsk-another-key"))));
    for (const QString& value : platform.preferences->strings) {
        EXPECT_FALSE(value.contains(kModelsKey));
        EXPECT_FALSE(value.contains(QStringLiteral("gsk-another-key")));
    }
    EXPECT_EQ(attempts(LlmProvider::groq, QStringLiteral("   ")), kGroqBuiltIn);
    EXPECT_EQ(server.count(kModelsPathText), 2) << "a blank key asks nothing";
}

TEST_F(LlmModelConfigTest, ARefusedKeyLeavesTheAttemptsAndStoresNothing) {
    serveModels(R"({"error":{"message":"Invalid API Key","type":"invalid_request_error"}})", 401);
    EXPECT_EQ(attempts(LlmProvider::groq), kGroqBuiltIn);
    // With nothing stored on a 401, the next question asks again and does not live with the
    // refusal for a day.
    EXPECT_FALSE(hasStored(LlmModelConfigService::kGroqCheckedAtKey));
    EXPECT_FALSE(hasStored(LlmModelConfigService::kGroqModelsKey));
}

TEST_F(LlmModelConfigTest, TheSameKeysCacheServesWhileGroqIsDown) {
    serveModels(groqModelList(Json::array({groqModel("openai/gpt-oss-20b", true)})));
    attempts(LlmProvider::groq);
    // Three days on, the list is stale and a fetch is tried. When it fails with 502 the old list
    // serves again, but only for the key it was fetched with.
    clock.emplace(kModelsNow.addSecs(3 * 86'400));
    serveModels("", 502);
    EXPECT_EQ(attempts(LlmProvider::groq), QStringList{"openai/gpt-oss-20b"});
    EXPECT_EQ(attempts(LlmProvider::groq, QStringLiteral("gsk-other")), kGroqBuiltIn);
    EXPECT_TRUE(crashLog.text().contains(LlmModelConfigService::kGroqModelsLabel));
}

TEST(LlmModelConfigHelpersTest, FingerprintsAndFilters) {
    // Fingerprints are kept in the preferences, so these values must not change: another result
    // for the same key would no longer match the stored one. The last text includes a surrogate
    // pair.
    EXPECT_EQ(LlmModelConfigService::keyFingerprint(QString()), 1u);
    EXPECT_EQ(LlmModelConfigService::keyFingerprint(QStringLiteral("a")), 170824770u);
    EXPECT_EQ(LlmModelConfigService::keyFingerprint(QStringLiteral("clé-ñ-🌱")), 983118238u);
    // The match ignores case, as playai-TTS shows, and looks inside words, as Safeguard-1 shows.
    for (const char* id : {"whisper-large-v3", "playai-TTS", "meta-llama/llama-guard-4", "Safeguard-1",
                           "omni-moderation", "nomic-embed-text"})
        EXPECT_TRUE(LlmModelConfigService::looksNonChat(QString::fromLatin1(id))) << id;
    EXPECT_FALSE(LlmModelConfigService::looksNonChat(QStringLiteral("llama-3.3-70b-versatile")));
    EXPECT_EQ(LlmModelConfigService::dedupe({"a", "b", "a", "c", "b"}), (QStringList{"a", "b", "c"}));
    // The id is trimmed and the window 8192.9 becomes 8192. Entries without a usable id, or that
    // are no objects, are skipped; an active flag given as the text "true" counts as false.
    const auto models = LlmModelConfigService::decodeGroqModelsCache(
        QStringLiteral(R"([{"id":" m ","active":true,"context_window":8192.9},{"id":""},{"active":true},7,)"
                       R"({"id":"n","active":"true"}])"));
    ASSERT_TRUE(models);
    EXPECT_EQ(*models, (std::vector<GroqModel>{{"m", true, 8192}, {"n", false, std::nullopt}}));
    // Valid JSON that is no list gives no value, not an empty list.
    EXPECT_FALSE(LlmModelConfigService::decodeGroqModelsCache(QStringLiteral("null")));
    EXPECT_FALSE(LlmModelConfigService::decodeGroqModelsCache(QStringLiteral("{}")));
    EXPECT_FALSE(LlmModelConfigService::parseGroqModels(Json::parse(R"({"data":{}})")));
}

} // namespace
} // namespace vd
