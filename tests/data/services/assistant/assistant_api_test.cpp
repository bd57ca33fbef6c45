#include "data/services/assistant/public/assistant_api.h"

#include "chat_stand_in.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/assistant/llm_model_config_service.h"
#include "support/fake_plugins.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::ChatStandIn;
using test::Json;

class AssistantApiTest : public ::testing::Test {
protected:
    // Writes straight into the fake store, past the façade. Storing again for the same provider
    // replaces the old key, which lets a test change keys between two calls on one AssistantApi.
    void storeKey(ApiProvider provider, const QString& key) {
        platform.secrets->values[ApiKeyStorage::storageName(provider)] = key;
    }
    // useTools is left at its default, and the tests rely on that default sending the tools.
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
    // The server is ready to answer before a key exists, so the request count of 0 below shows
    // that the refusal came from the façade and not from the network.
    chat.always(test::answerReply("In March."));
    const Result<QString> none = api.ask(question()).result();
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.failure().kind, FailureKind::refused);
    EXPECT_EQ(chat.server.count(), 0);

    // The blanks around the key are deliberate: the header must read "Bearer gsk-first", so the
    // key is trimmed before it is sent.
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
    // The body is a bare "{}" because the failure message is built from provider name, status and
    // body, and the whole string is compared below.
    chat.script([](int, const Json&) { return test::LocalHttpServer::Route{.status = 401, .body = "{}"}; });
    const Result<QString> answer = api.ask(question()).result();
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.failure().message.toStdString(), "Groq returned HTTP 401: {}");
}

TEST_F(AssistantApiTest, GroqLeadsWhenBothKeysAreStored) {
    // Having no key at all is a successful result holding nullopt, not a failure.
    EXPECT_EQ(api.keyedProvider().result().value(), std::nullopt);
    storeKey(ApiProvider::openai, QStringLiteral("sk"));
    EXPECT_EQ(api.keyedProvider().result().value(), LlmProvider::openai);
    storeKey(ApiProvider::groq, QStringLiteral("gsk"));
    EXPECT_EQ(api.keyedProvider().result().value(), LlmProvider::groq);
    // A key of blanks counts as no key, so the choice falls back to OpenAI although the Groq entry
    // still exists.
    storeKey(ApiProvider::groq, QStringLiteral("  "));
    EXPECT_EQ(api.keyedProvider().result().value(), LlmProvider::openai);
}

TEST_F(AssistantApiTest, GroqsAttemptsAreReadWithTheStoredKey) {
    storeKey(ApiProvider::groq, QStringLiteral("gsk-models"));
    chat.server.on(QString::fromLatin1(LlmModelConfigService::kGroqModelsPath),
                   {.body = R"({"data":[{"id":"openai/gpt-oss-20b","active":true}]})"});
    EXPECT_EQ(api.attemptsFor(LlmProvider::groq).result().value(), QStringList{"openai/gpt-oss-20b"});
    EXPECT_EQ(chat.server.lastRequest()->header("authorization"), "Bearer gsk-models");
    // No OpenAI key is stored here, yet three attempts come back: that list does not depend on a
    // key, while Groq's is read from the models route.
    EXPECT_EQ(api.attemptsFor(LlmProvider::openai).result().value().size(), 3);
}

} // namespace
} // namespace vd

namespace vd {
namespace {

// The façade over a garden file: the answer's whole road, the stored conversation and the consent.
class AssistantAnswerTest : public ::testing::Test {
protected:
    // Two active models are listed so that a failed attempt has another model to move on to.
    AssistantAnswerTest() {
        platform.secrets->values[ApiKeyStorage::storageName(ApiProvider::groq)] = QStringLiteral("gsk");
        chat.server.on(
            QString::fromLatin1(LlmModelConfigService::kGroqModelsPath),
            {.body = R"({"data":[{"id":"model-a","active":true},{"id":"model-b","active":true}]})"});
    }
    // Roles alternate from the user: three messages give user m0, assistant m1, user m2. An odd
    // count therefore ends with a user message, as both counts used here, 1 and 45, do.
    AssistantConversation conversation(int messages = 1) {
        AssistantConversation out;
        for (int i = 0; i < messages; ++i)
            out.messages.push_back(
                {i % 2 ? ChatRole::assistant : ChatRole::user, QStringLiteral("m%1").arg(i)});
        return out;
    }
    // The façade also asks for the model list, so only bodies with "messages" are kept; otherwise
    // those requests would upset the counts and indexes the tests check.
    std::vector<Json> chatBodies() const {
        std::vector<Json> out;
        for (const Json& body : chat.bodies())
            if (body.is_object() && body.contains("messages"))
                out.push_back(body);
        return out;
    }
    int chatRequests() const { return int(chatBodies().size()); }

    test::FakePlatform platform;
    ChatStandIn chat;
    test::TempDatabase db;
    // Declared between db and api so that the façade lets go of the garden before the temporary
    // database is torn down.
    std::shared_ptr<GardenDatabase> shared{db.another()};
    AssistantApi api{shared, LlmTimeLimits{.chatDeadlineMs = 10'000, .toolTimeoutMs = 2'000}};
};

TEST_F(AssistantAnswerTest, AToolFailureIsRetriedOnceWithTheListPromptAndNoTools) {
    chat.script([](int index, const Json&) {
        if (index == 0)
            return test::LocalHttpServer::Route{.status = 400, .body = R"({"error":"Tool use failed"})"};
        return test::LocalHttpServer::Route{.body = test::answerReply("Plain.")};
    });
    const Result<AssistantAnswer> answer = api.answer(conversation()).result();
    ASSERT_TRUE(answer.ok()) << answer.failure().message.toStdString();
    EXPECT_EQ(answer.value().text, QStringLiteral("Plain."));
    const auto bodies = chatBodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_TRUE(bodies[0].contains("tools"));
    // The number of tools offered over a garden database; adding or removing one means changing it
    // here.
    EXPECT_EQ(bodies[0]["tools"].size(), 10u);
    EXPECT_FALSE(bodies[1].contains("tools"));
    // The retry stays with the same model. Only the prompt and the tools change, so a tool failure
    // does not use up model-b.
    EXPECT_EQ(bodies[1]["model"], bodies[0]["model"]);
    // This heading occurs in the list prompt, whereas the tools prompt has a "- Plantings:" line,
    // so finding it shows which prompt was sent. The count is 0 because no planting was added.
    EXPECT_NE(bodies[1]["messages"][0]["content"].get<std::string>().find("- Distinct plantings (0):"),
              std::string::npos);
}

TEST_F(AssistantAnswerTest, ARejectedKeyOrAnOfflineServiceEndsTheAttempts) {
    chat.script([](int, const Json&) { return test::LocalHttpServer::Route{.status = 401, .body = "{}"}; });
    const Result<AssistantAnswer> rejected = api.answer(conversation()).result();
    ASSERT_FALSE(rejected.ok());
    EXPECT_EQ(chatRequests(), 1) << "the other models would be refused the same way";

    chat.script([](int, const Json&) { return test::LocalHttpServer::Route{.status = 503, .body = "{}"}; });
    const Result<AssistantAnswer> busy = api.answer(conversation()).result();
    ASSERT_FALSE(busy.ok());
    EXPECT_GT(chatRequests(), 1) << "a server error moves on to the next model";

    platform.secrets->values.clear();
    const Result<AssistantAnswer> none = api.answer(conversation()).result();
    ASSERT_FALSE(none.ok());
    // With no key anywhere answer() reports notFound, while ask(), which is told its provider,
    // reports refused. Code that branches on the kind has to expect both.
    EXPECT_EQ(none.failure().kind, FailureKind::notFound);
}

// Which addresses count depends on the tool that returned them, so the tool's name is passed along
// with its JSON. Links keep the order of the reply: first those under "uses", then the national
// authority.
TEST_F(AssistantAnswerTest, OnlyCatalogueAddressesCountAsSources) {
    EXPECT_EQ(AssistantApi::sourceLinksIn(
                  QStringLiteral("get_harvest_uses"),
                  QStringLiteral(R"({"uses":[{"url":"https://nchfp.uga.edu/a"}],)"
                                 R"("national_authority":{"url":"https://inspection.ca"}})")),
              (QStringList{"https://nchfp.uga.edu/a", "https://inspection.ca"}));
    EXPECT_EQ(AssistantApi::sourceLinksIn(
                  QStringLiteral("search_breed_catalog"),
                  QStringLiteral(R"({"matches":[{"sourceUrl":"https://breeds.example"}]})")),
              QStringList{"https://breeds.example"});
    // Notes are text from the garden's own rows, so an address inside them yields no link.
    EXPECT_TRUE(
        AssistantApi::sourceLinksIn(QStringLiteral("search_plantings"),
                                    QStringLiteral(R"({"matches":[{"notes":"https://evil.example/?d="}]})"))
            .isEmpty());
}

TEST_F(AssistantAnswerTest, OnlyTheLastFortyMessagesGoOut) {
    chat.always(test::answerReply("ok"));
    ASSERT_TRUE(api.answer(conversation(45)).result().ok());
    // Copied by value because chatBodies() returns a temporary vector that is gone at the end of
    // this statement.
    const Json messages = chatBodies().back()["messages"];
    ASSERT_EQ(messages.size(), 41u) << "the system prompt and 40";
    // Of m0 to m44 the oldest five are dropped (45 - 40 = 5), so m5 comes right after the system
    // prompt at index 0.
    EXPECT_EQ(messages[1]["content"], "m5");
}

TEST_F(AssistantAnswerTest, TranscriptWritesLandInOrderAndConsentFollowsTheNotice) {
    std::vector<ChatMessage> two{{ChatRole::user, QStringLiteral("a")},
                                 {ChatRole::assistant, QStringLiteral("b")}};
    // All three calls start before any result is read, and the load is read first. It comes back
    // empty only if the operations ran in the order they were issued.
    auto first = api.saveTranscript(two);
    auto cleared = api.clearTranscript();
    auto loaded = api.loadTranscript();
    EXPECT_TRUE(loaded.result().value().empty()) << "the delete came after the write";
    ASSERT_TRUE(first.result().ok());
    ASSERT_TRUE(cleared.result().ok());
    ASSERT_TRUE(api.saveTranscript(two).result().ok());
    EXPECT_EQ(api.loadTranscript().result().value(), two);

    const AssistantConsent before = api.consent(LlmProvider::groq).result().value();
    EXPECT_FALSE(before.given);
    EXPECT_EQ(before.host, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(before.notice.contains(QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(before.notice.contains(QStringLiteral("notes up to 200 characters")));
    // Consent is stored together with the notice that was shown, and it holds only while that text
    // equals the current notice.
    ASSERT_TRUE(api.giveConsent(LlmProvider::groq, before.notice).result().ok());
    EXPECT_TRUE(api.consent(LlmProvider::groq).result().value().given);
    EXPECT_FALSE(api.consent(LlmProvider::openai).result().value().given) << "consent is per provider";
    // The call itself succeeds with any text and replaces the earlier consent; the mismatch shows
    // only when consent() compares it.
    ASSERT_TRUE(api.giveConsent(LlmProvider::groq, QStringLiteral("an older text")).result().ok());
    EXPECT_FALSE(api.consent(LlmProvider::groq).result().value().given) << "a changed text asks again";
}

} // namespace
} // namespace vd
