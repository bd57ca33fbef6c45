#include "data/services/assistant/assistant_api.h"

#include "chat_stand_in.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/assistant/llm_model_config_service.h"
#include "support/fake_plugins.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::ChatStandIn;
using test::Json;

class AssistantApiTest : public ::testing::Test {
protected:
    void storeKey(ApiProvider provider, const QString& key) {
        platform.secrets->values[ApiKeyStorage::storageName(provider)] = key;
    }
    AssistantQuestion question(LlmProvider provider = LlmProvider::groq) {
        return {.provider = provider,
                .model = QStringLiteral("m1"),
                .systemPrompt = QStringLiteral("sys"),
                .messages = {{ChatRole::user, QStringLiteral("When do I sow peas?")}}};
    }

    test::FakePlatform platform;
    ChatStandIn chat;
    AssistantApi api{{test::searchTool()}, [](const QString&, const Json&, const HttpCancelToken&) {
                         return QStringLiteral("none");
                     }};
};

TEST_F(AssistantApiTest, AsksWithTheKeyStoredNowAndRefusesWithoutOne) {
    chat.always(test::answerReply("In March."));
    const Result<QString> none = api.ask(question()).result();
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.failure().kind, FailureKind::refused);
    EXPECT_EQ(chat.server.count(), 0);

    storeKey(ApiProvider::groq, QStringLiteral(" gsk-first "));
    const Result<QString> answer = api.ask(question()).result();
    ASSERT_TRUE(answer.ok()) << answer.failure().message.toStdString();
    EXPECT_EQ(answer.value(), QStringLiteral("In March."));
    EXPECT_EQ(chat.server.lastRequest()->header("authorization"), "Bearer gsk-first");
    EXPECT_TRUE(chat.bodies().back().contains("tools"));

    storeKey(ApiProvider::groq, QStringLiteral("gsk-second"));
    AssistantQuestion plain = question();
    plain.useTools = false;
    ASSERT_TRUE(api.ask(plain).result().ok());
    EXPECT_EQ(chat.server.lastRequest()->header("authorization"), "Bearer gsk-second") << "never cached";
    EXPECT_FALSE(chat.bodies().back().contains("tools"));
}

TEST_F(AssistantApiTest, AFailedQuestionIsAFailureNotAThrow) {
    storeKey(ApiProvider::groq, QStringLiteral("gsk"));
    chat.script([](int, const Json&) { return test::LocalHttpServer::Route{.status = 401, .body = "{}"}; });
    const Result<QString> answer = api.ask(question()).result();
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.failure().message.toStdString(), "Groq returned HTTP 401: {}");
}

TEST_F(AssistantApiTest, GroqLeadsWhenBothKeysAreStored) {
    EXPECT_EQ(api.keyedProvider().result().value(), std::nullopt);
    storeKey(ApiProvider::openai, QStringLiteral("sk"));
    EXPECT_EQ(api.keyedProvider().result().value(), LlmProvider::openai);
    storeKey(ApiProvider::groq, QStringLiteral("gsk"));
    EXPECT_EQ(api.keyedProvider().result().value(), LlmProvider::groq);
    storeKey(ApiProvider::groq, QStringLiteral("  "));
    EXPECT_EQ(api.keyedProvider().result().value(), LlmProvider::openai);
}

TEST_F(AssistantApiTest, GroqsAttemptsAreReadWithTheStoredKey) {
    storeKey(ApiProvider::groq, QStringLiteral("gsk-models"));
    chat.server.on(QString::fromLatin1(LlmModelConfigService::kGroqModelsPath),
                   {.body = R"({"data":[{"id":"openai/gpt-oss-20b","active":true}]})"});
    EXPECT_EQ(api.attemptsFor(LlmProvider::groq).result().value(), QStringList{"openai/gpt-oss-20b"});
    EXPECT_EQ(chat.server.lastRequest()->header("authorization"), "Bearer gsk-models");
    EXPECT_EQ(api.attemptsFor(LlmProvider::openai).result().value().size(), 3);
}

} // namespace
} // namespace vd
