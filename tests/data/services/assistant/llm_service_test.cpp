/*
 * Drives the chat client against a local HTTP server and checks both ends: what the caller gets
 * back and what was sent. A test scripts the replies, asks through the fixture, then reads the
 * recorded requests. Each request carries the conversation so far, so the last body shows the tool
 * answers of all rounds. Tools run through a recording executor, so a refused call shows as an
 * empty record plus an error text for the model. Cases that share the server clear its requests
 * first where they count or read them.
 */
#include "data/services/assistant/llm_service.h"

#include "chat_stand_in.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vd {
namespace {

using test::ChatStandIn;
using test::Json;
using test::LocalHttpServer;
using test::RecordingExecutor;

const QString kKey = QStringLiteral("gsk-test-key-0001");
const std::vector<ChatMessage> kQuestion{{ChatRole::user, QStringLiteral("How are my tomatoes?")}};

class LlmServiceTest : public ::testing::Test {
protected:
    QString ask(const LlmChatOptions& options = {}, const std::vector<ChatMessage>& messages = kQuestion) {
        return LlmService().chat(kKey, messages, QStringLiteral("m1"), LlmProvider::groq,
                                 QStringLiteral("You help gardeners."), options);
    }
    LlmChatOptions withTools() { return {.tools = {test::searchTool()}, .toolExecutor = tools.executor()}; }
    // The text of the error `ask` throws.
    std::string failureOf(const LlmChatOptions& options = {}) {
        // The text "(no failure)" matches no expected error, so a question that succeeds against
        // expectation fails the comparison.
        try {
            ask(options);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no failure)";
    }
    // The tool messages of one request body.
    static std::vector<Json> toolMessages(const Json& body) {
        std::vector<Json> out;
        for (const Json& message : body["messages"])
            if (message["role"] == "tool")
                out.push_back(message);
        return out;
    }

    ChatStandIn chat;
    RecordingExecutor tools;
};

TEST_F(LlmServiceTest, WithoutToolsOneRequestAnswersAndToolCallsAreNotActedOn) {
    struct Case {
        const char* name;
        bool tools;
        bool executor;
    };
    // A tool list and an executor are needed together. If either is missing, the request offers no
    // tools, the temperature is 0.7, and tool calls in the reply are passed over in favour of its
    // text.
    for (const Case c :
         {Case{"no tools", false, true}, Case{"no executor", true, false}, Case{"neither", false, false}}) {
        SCOPED_TRACE(c.name);
        chat.server.clearRequests();
        chat.always(test::toolReply(Json::array({test::toolCall("c1", "search_plantings", "{}")}), "Fine."));
        LlmChatOptions options;
        if (c.tools)
            options.tools = {test::searchTool()};
        if (c.executor)
            options.toolExecutor = tools.executor();
        EXPECT_EQ(ask(options), QStringLiteral("Fine."));
        const auto bodies = chat.bodies();
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0]["temperature"], 0.7);
        EXPECT_FALSE(bodies[0].contains("tools"));
        EXPECT_TRUE(tools.calls().empty());
    }
    // The same calls without a text beside them leave nothing to answer with, so the question
    // fails and the tool still does not run.
    chat.always(test::toolReply(Json::array({test::toolCall("c1", "search_plantings", "{}")})));
    EXPECT_EQ(failureOf(), "Assistant returned empty content (model: m1)");
}

TEST_F(LlmServiceTest, AModelAskingForToolsEveryTimeGetsFiveRoundsThenMustAnswer) {
    chat.script([](int index, const Json&) {
        const std::string id = "call-" + std::to_string(index);
        return LocalHttpServer::Route{
            .body = test::toolReply(
                Json::array({test::toolCall(id, "search_plantings", R"({"query":"tomato"})")}),
                "Here is what I found.")};
    });
    EXPECT_EQ(ask(withTools()), QStringLiteral("Here is what I found."));
    const auto bodies = chat.bodies();
    // Five requests offer tools and a last one does not. Request i holds i tool answers, one for
    // each round before it, so the sixth holds five.
    ASSERT_EQ(bodies.size(), 6u);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bodies[i]["temperature"], 0.3);
        EXPECT_EQ(bodies[i].contains("tools"), i < 5);
        EXPECT_EQ(bodies[i]["max_completion_tokens"], 4096);
        EXPECT_EQ(toolMessages(bodies[i]).size(), i);
    }
    // The last request ends with an instruction to answer. The script sends tool calls even then;
    // they are not run, which keeps the record at five, and the text beside them becomes the
    // answer.
    const Json& last = bodies[5]["messages"].back();
    EXPECT_EQ(last, (Json{{"role", "user"}, {"content", LlmService::kAnswerNow.toStdString()}}));
    EXPECT_EQ(tools.calls().size(), 5u);
    // The model's own message goes back as it came, before the answers of its calls.
    const Json& echoed = bodies[1]["messages"][2];
    // Entries 0 and 1 are the system prompt and the question, so the model's message is entry 2
    // and the tool's answer entry 3, tied to it by the id call-0.
    EXPECT_EQ(echoed["role"], "assistant");
    EXPECT_EQ(echoed["tool_calls"][0]["id"], "call-0");
    EXPECT_EQ(bodies[1]["messages"][3],
              (Json{{"role", "tool"}, {"tool_call_id", "call-0"}, {"content", "3 tomato plantings"}}));
}

// The arguments as the model sent them: what the tool gets, or the text the model reads instead.
TEST_F(LlmServiceTest, ArgumentsReachTheToolOnlyWhenTheyAreSound) {
    struct Case {
        const char* name;
        Json arguments; // the "arguments" member; null leaves it out
        std::optional<Json> toolGets;
        std::string modelReads; // when the tool is not called
    };
    const std::string bad = "error: bad arguments for tool 'search_plantings'";
    // The frame around the letters takes 12 characters, so 1988 of them reach 2000 exactly. The
    // limit is on the raw argument text, not on the query inside it.
    const std::string longText(2000 - 12, 'a'); // with {"query":"…"}, 2000 in all
    // JSON that is no object, or no arguments at all, becomes an empty object and the tool still
    // runs, even though query is required. A wrong type for a text, null included, is refused, and
    // text that does not parse is refused with a message of its own. Arguments sent as a ready
    // object are accepted too.
    const std::vector<Case> cases{
        {"an object", R"({"query":"tomato","limit":3})", Json{{"query", "tomato"}, {"limit", 3}}, {}},
        {"an array", "[1,2]", Json::object(), {}},
        {"a number", "7", Json::object(), {}},
        {"missing", nullptr, Json::object(), {}},
        {"an object, not a text", Json{{"query", "kale"}}, Json{{"query", "kale"}}, {}},
        {"2000 characters", R"({"query":")" + longText + R"("})", Json{{"query", longText}}, {}},
        {"2001 characters", R"({"query":")" + longText + R"(a"})", std::nullopt, bad},
        {"not JSON", "{query: tomato", std::nullopt,
         "error: malformed arguments for tool 'search_plantings'"},
        {"a number for a text", R"({"query":5})", std::nullopt, bad},
        {"null for a text", R"({"query":null})", std::nullopt, bad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat.server.clearRequests();
        tools.clear();
        // Each question here makes two requests, one that gets the tool call and one that gets the
        // answer, so parity picks the right reply even if the index counts on from an earlier
        // case.
        chat.script([&](int index, const Json&) {
            return LocalHttpServer::Route{
                .body =
                    index % 2 == 0
                        ? test::toolReply(Json::array({test::toolCall("c", "search_plantings", c.arguments)}))
                        : test::answerReply("ok")};
        });
        ASSERT_EQ(ask(withTools()), QStringLiteral("ok"));
        const auto calls = tools.calls();
        // The comparison of calls[0] below needs the element to exist, so a wrong count has to
        // stop the test here.
        ASSERT_EQ(calls.size(), c.toolGets ? 1u : 0u);
        const auto answers = toolMessages(chat.bodies().back());
        ASSERT_EQ(answers.size(), 1u);
        if (c.toolGets)
            EXPECT_EQ(calls[0].arguments, *c.toolGets);
        else
            EXPECT_EQ(answers[0]["content"], c.modelReads);
    }
}

TEST_F(LlmServiceTest, ToolAnswersAreCutAfterFourThousandCharactersAndCallsWithoutIdStillAnswer) {
    struct Case {
        int length;
        std::string expected;
    };
    // 4000 characters pass whole. At 4001 the last is dropped and a note is added on top of the
    // 4000, which lets the model see that the answer is incomplete.
    for (const Case& c :
         {Case{4000, std::string(4000, 'x')}, Case{4001, std::string(4000, 'x') + "\n…(truncated)"}}) {
        SCOPED_TRACE(c.length);
        chat.server.clearRequests();
        tools.answer = [&](const QString&, const Json&) { return QString(c.length, QLatin1Char('x')); };
        Json call = test::toolCall("c", "search_plantings", R"({"query":"x"})");
        // A call without an id is still run and answered; its answer then carries an empty
        // tool_call_id.
        call.erase("id");
        chat.script([call](int index, const Json&) {
            return LocalHttpServer::Route{.body = index % 2 == 0 ? test::toolReply(Json::array({call}))
                                                                 : test::answerReply("ok")};
        });
        ASSERT_EQ(ask(withTools()), QStringLiteral("ok"));
        const auto answers = toolMessages(chat.bodies().back());
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0]["tool_call_id"], "");
        EXPECT_EQ(answers[0]["content"], c.expected);
    }
}

TEST_F(LlmServiceTest, FailedAnswersNameWhatWentWrong) {
    // 37 characters repeated 20 times make 740, cut to 500, so the body is longer than the 300
    // characters that the error quotes.
    const QByteArray refusal = QByteArray("Your key was refused by the service. ").repeated(20).left(500);
    struct Case {
        const char* name;
        LocalHttpServer::Route route;
        std::string error;
        std::optional<int> status;
    };
    // The failures fall into two groups. A rejected status is named together with the start of the
    // body, even an empty one. A 200 with an unusable body gets a message for the step that
    // failed, from the empty body through the outer shape, choices, choice and message to the
    // content, and the error still reports status 200.
    const std::vector<Case> cases{
        {"401 with a long body",
         {.status = 401, .body = refusal},
         "Groq returned HTTP 401: " + refusal.left(300).toStdString(),
         401},
        {"429 without a body", {.status = 429}, "Groq returned HTTP 429: ", 429},
        {"a JSON array", {.body = "[]"}, "Unexpected response shape: []", 200},
        {"an empty 200", {.body = ""}, "Empty response from Groq", 200},
        {"no choices", {.body = R"({"choices":[]})"}, "No choices in response", 200},
        {"choices not a list", {.body = R"({"choices":{"message":{}}})"}, "No choices in response", 200},
        {"a choice that is a number", {.body = R"({"choices":[1]})"}, "Bad choice shape", 200},
        {"a message that is a text", {.body = R"({"choices":[{"message":"hi"}]})"}, "Bad message shape", 200},
        {"no content",
         {.body = R"({"choices":[{"message":{"role":"assistant"}}]})"},
         "Assistant returned empty content (model: m1)",
         200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat.script([route = c.route](int, const Json&) { return route; });
        try {
            ask();
            ADD_FAILURE() << "no failure";
        } catch (const HttpError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
            EXPECT_EQ(e.status(), c.status);
            // A refused key must read as one (a rejected status), not as an unreadable answer.
            EXPECT_EQ(e.kind(), c.status == 200 ? HttpError::Kind::badBody : HttpError::Kind::badResponse);
        }
    }
    // Only a part is compared, because the rest of the message is worded by the JSON library.
    chat.always("{not json");
    EXPECT_THAT(failureOf(), ::testing::HasSubstr("parse error"));
}

TEST_F(LlmServiceTest, RequestBodiesAreExactlyTheseBytes) {
    chat.script([](int index, const Json&) {
        return LocalHttpServer::Route{
            .body = index == 0 ? test::toolReply(Json::array(
                                     {test::toolCall("c1", "search_plantings", R"({"query":"bean"})")}))
                               : test::answerReply("Two beds of beans.")};
    });
    const std::vector<ChatMessage> conversation{{ChatRole::user, QStringLiteral("Hi")},
                                                {ChatRole::assistant, QStringLiteral("Hello! \"Ask\" me.")},
                                                {ChatRole::user, QStringLiteral("Beans — où?")}};
    EXPECT_EQ(ask(withTools(), conversation), QStringLiteral("Two beds of beans."));
    const auto requests = chat.server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // Left without its closing bracket, since the first request closes the list there while the
    // second goes on with the assistant and tool messages.
    const QByteArray history =
        R"([{"role":"system","content":"You help gardeners."},{"role":"user","content":"Hi"},)"
        R"({"role":"assistant","content":"Hello! \"Ask\" me."},{"role":"user","content":"Beans — où?"})";
    // Compared as bytes, so the order of members counts as well, and the dash and the accented
    // letter must travel as plain UTF-8 and not as escapes.
    EXPECT_EQ(
        requests[0].body,
        R"({"model":"m1","messages":)" + history +
            R"(],"temperature":0.3,"max_completion_tokens":4096,"tools":[{"type":"function","function":)"
            R"({"name":"search_plantings","description":"Find plantings by name.","parameters":)"
            R"({"type":"object","properties":{"query":{"type":"string","description":"Text to look for"},)"
            R"("limit":{"type":"integer"}},"required":["query"]}}}]})");
    // Cut before the temperature, so only the model name and the messages are compared. The
    // model's message goes back with its null content and with its arguments still an escaped
    // text.
    EXPECT_EQ(requests[1].body.left(requests[1].body.indexOf(R"(,"temperature")")),
              R"({"model":"m1","messages":)" + history +
                  R"(,{"role":"assistant","content":null,"tool_calls":[{"id":"c1","type":"function",)"
                  R"("function":{"name":"search_plantings","arguments":"{\"query\":\"bean\"}"}}]},)"
                  R"({"role":"tool","tool_call_id":"c1","content":"3 tomato plantings"}])");

    chat.server.clearRequests();
    chat.always(test::answerReply("Plain."));
    // Without tools the tools member is absent, not an empty list.
    EXPECT_EQ(ask({}, {{ChatRole::user, QStringLiteral("Hi")}}), QStringLiteral("Plain."));
    EXPECT_EQ(chat.server.lastRequest()->body,
              R"({"model":"m1","messages":[{"role":"system","content":"You help gardeners."},)"
              R"({"role":"user","content":"Hi"}],"temperature":0.7,"max_completion_tokens":4096})");
}

TEST_F(LlmServiceTest, TheKeyTravelsOnlyInTheAuthorizationHeader) {
    chat.always(test::answerReply("ok"));
    ask();
    const auto request = chat.server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->path, test::kGroqChatPath);
    // The query and the body are checked as well as the header, since a key in an address can end
    // up in logs along the way.
    EXPECT_TRUE(request->rawQuery.isEmpty());
    EXPECT_EQ(request->header("authorization"), "Bearer " + kKey.toUtf8());
    EXPECT_EQ(request->header("content-type"), "application/json");
    EXPECT_EQ(request->header("accept"), "application/json");
    EXPECT_FALSE(request->body.contains(kKey.toUtf8()));
}

TEST_F(LlmServiceTest, AnAddressThatIsNotHttpsIsRefusedBeforeAnythingIsSent) {
    chat.always(test::answerReply("ok"));
    // Plain http is refused even for the name localhost. The error is a std::invalid_argument and
    // not an HttpError, as no exchange has taken place.
    for (const char* address : {"http://api.example.com", "ftp://127.0.0.1:1", "http://localhost:1"}) {
        SCOPED_TRACE(address);
        ScopedServiceOverride insecure(QStringLiteral("groqApi"), QUrl(QString::fromLatin1(address)));
        EXPECT_THROW(ask(), std::invalid_argument);
    }
    EXPECT_EQ(chat.server.count(), 0);
    EXPECT_TRUE(LlmService::isSecureAddress(QUrl(QStringLiteral("https://api.groq.com"))));
    // The local server's own address has to pass, or no test in this fixture could ask anything.
    EXPECT_TRUE(LlmService::isSecureAddress(chat.server.url()));
}

TEST_F(LlmServiceTest, AnOverlongAnswerIsCut) {
    chat.always(test::answerReply(std::string(20'000, 'y')));
    // 20,000 characters stay whole. At 20,001 the last is dropped and the note added, so a cut
    // answer ends up slightly longer than the limit.
    EXPECT_EQ(ask().size(), 20'000);
    chat.always(test::answerReply(std::string(20'001, 'y')));
    EXPECT_EQ(ask(), QString(20'000, QLatin1Char('y')) + QStringLiteral("\n…(cut)"));
}

TEST_F(LlmServiceTest, AFailingToolBecomesTextForTheModel) {
    // The exception must not end the question: its text goes to the model as the tool's answer,
    // and the second reply still reaches the caller.
    tools.answer = [](const QString&, const Json&) -> QString {
        throw std::runtime_error("database is locked");
    };
    chat.script([](int index, const Json&) {
        return LocalHttpServer::Route{
            .body = index == 0 ? test::toolReply(Json::array({test::toolCall("c", "search_plantings", "{}")}))
                               : test::answerReply("Sorry.")};
    });
    EXPECT_EQ(ask(withTools()), QStringLiteral("Sorry."));
    EXPECT_EQ(toolMessages(chat.bodies().back())[0]["content"],
              "error: tool 'search_plantings' failed: database is locked");
}

TEST_F(LlmServiceTest, OpenAiIsAskedAtItsOwnPath) {
    LocalHttpServer openai;
    // The override is held by this object, so it has to stay in scope until the question is done.
    auto scope = openai.serve(QStringLiteral("openaiApi"));
    openai.on(QStringLiteral("/v1/chat/completions"), {.body = test::answerReply("From OpenAI.")});
    EXPECT_EQ(
        LlmService().chat(kKey, kQuestion, QStringLiteral("gpt"), LlmProvider::openai, QStringLiteral("s")),
        QStringLiteral("From OpenAI."));
    EXPECT_EQ(openai.count(QStringLiteral("/v1/chat/completions")), 1);
    // Groq's server is running at the same time, so the zero shows that the provider argument
    // picked the service.
    EXPECT_EQ(chat.server.count(), 0);
}

} // namespace
} // namespace vd
