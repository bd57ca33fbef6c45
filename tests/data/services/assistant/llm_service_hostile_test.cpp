// Replies a hostile or broken service might send: each ends in a clear error or a refusal the
// model reads, within the call's bounds, and nothing of it reaches the caller as an answer.

#include "data/services/assistant/llm_service.h"

#include "chat_stand_in.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace vd {
namespace {

using test::ChatStandIn;
using test::Json;
using test::LocalHttpServer;
using test::RecordingExecutor;

const std::vector<ChatMessage> kHostileQuestion{{ChatRole::user, QStringLiteral("What needs water?")}};

// This process's resident memory in kB.
qint64 residentKb() {
    // The result is 0 if the file cannot be opened or has no such line. It is read whole because
    // /proc files report size 0, which makes QFile see the end at once.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Asks one fixed question of a service that replies as each test scripts it. The helpers are used
// in order: toolsThenAnswer sets the replies, ask runs the question, and toolAnswers reads from
// the last recorded request what the model was told.
class LlmHostileReplyTest : public ::testing::Test {
protected:
    QString ask(const LlmChatOptions& options = {}, LlmTimeLimits limits = {}) {
        return LlmService(limits).chat(QStringLiteral("gsk-hostile"), kHostileQuestion, QStringLiteral("m1"),
                                       LlmProvider::groq, QStringLiteral("sys"), options);
    }
    LlmChatOptions withTools() { return {.tools = {test::searchTool()}, .toolExecutor = tools.executor()}; }
    // The first reply asks for `calls`; the second answers.
    void toolsThenAnswer(const Json& calls) {
        chat.script([calls](int index, const Json&) {
            return LocalHttpServer::Route{.body =
                                              index == 0 ? test::toolReply(calls) : test::answerReply("ok")};
        });
    }
    std::vector<Json> toolAnswers() const {
        std::vector<Json> out;
        // Kept in a local because the loop refers into it; looping over the call's result directly
        // could leave the range pointing into a destroyed vector. The last body carries the whole
        // conversation, so the answers of earlier rounds are in it too.
        const auto bodies = chat.bodies();
        for (const Json& message : bodies.back()["messages"])
            if (message["role"] == "tool")
                out.push_back(message["content"]);
        return out;
    }

    ChatStandIn chat;
    RecordingExecutor tools;
};

TEST_F(LlmHostileReplyTest, AHugeBodyEndsWhileArrivingAndHoldsLittleMemory) {
    const QByteArray filler(64 * 1024, 'x');
    struct Case {
        const char* name;
        LocalHttpServer::Route route;
    };
    // The cases differ in what the client can know: no end at all, a length announced but not
    // sent, and a large body sent in full.
    const std::vector<Case> cases{
        {"an endless body", {.body = filler, .endless = true}},
        {"a false length of 50 MB", {.body = "{}", .declaredLength = 50LL * 1024 * 1024}},
        {"3 MB in full", {.body = "\"" + QByteArray(3 * 1024 * 1024, 'y') + "\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat.script([route = c.route](int, const Json&) { return route; });
        // Read anew for each case, so that growth left by an earlier one is not counted. The bound
        // below is 64 * 1024 kB, which is 64 MB.
        const qint64 before = residentKb();
        QElapsedTimer clock;
        clock.start();
        try {
            ask();
            ADD_FAILURE() << "an answer came back";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.kind(), HttpError::Kind::badBody) << e.what();
        }
        EXPECT_LT(clock.elapsed(), 10'000);
        // The stand-in server lives in this process and its send buffers count too (more of them
        // on a busy machine); a client that kept reading would pass this within a second.
        EXPECT_LT(residentKb() - before, 64 * 1024);
    }
}

TEST_F(LlmHostileReplyTest, ABodyTricklingPastTheDeadlineEndsTheQuestion) {
    // Data keeps arriving, so a limit that restarts with each piece would not end this; the
    // deadline has to cover the question as a whole.
    chat.script([](int, const Json&) {
        return LocalHttpServer::Route{.body = test::answerReply(std::string(400, 'z')), .trickleMs = 20};
    });
    QElapsedTimer clock;
    clock.start();
    try {
        ask({}, {.chatDeadlineMs = 1200});
        ADD_FAILURE() << "an answer came back";
    } catch (const TimeoutError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), LlmService::kTookTooLong);
    }
    // The lower bound shows that the deadline ended the question and not something earlier; it
    // lies 100 ms under the limit to allow for coarse timers.
    EXPECT_GE(clock.elapsed(), 1100);
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(LlmHostileReplyTest, OnlyTenToolCallsOfOneReplyRun) {
    Json calls = Json::array();
    for (int i = 0; i < 11; ++i)
        calls.push_back(test::toolCall("c" + std::to_string(i), "search_plantings", R"({"query":"a"})"));
    toolsThenAnswer(calls);
    EXPECT_EQ(ask(withTools()), QStringLiteral("ok"));
    EXPECT_EQ(tools.calls().size(), 10u);
    const auto answers = toolAnswers();
    // Each call gets an answer, run or not: calls 0 to 9 reach the tool, and the eleventh is
    // answered with the refusal text.
    ASSERT_EQ(answers.size(), 11u);
    EXPECT_EQ(answers[9], "3 tomato plantings");
    EXPECT_EQ(answers[10], LlmService::kTooManyToolCalls.toStdString());

    // Thousands of calls would swell every later request: such a reply is refused whole.
    Json flood = Json::array();
    for (int i = 0; i < 5000; ++i)
        flood.push_back(Json::object());
    chat.always(test::toolReply(flood));
    EXPECT_THROW(ask(withTools()), HttpError);
}

TEST_F(LlmHostileReplyTest, ArgumentsOfAMegabyteNeverReachTheTool) {
    // This is valid JSON with a text for the query, so its size alone is the reason for the
    // refusal. The model reads that refusal and the question goes on.
    const std::string huge = R"({"query":")" + std::string(1024 * 1024, 'q') + R"("})";
    toolsThenAnswer(Json::array({test::toolCall("c", "search_plantings", huge)}));
    EXPECT_EQ(ask(withTools()), QStringLiteral("ok"));
    EXPECT_TRUE(tools.calls().empty());
    EXPECT_EQ(toolAnswers(), std::vector<Json>{"error: bad arguments for tool 'search_plantings'"});
}

TEST_F(LlmHostileReplyTest, ToolCallsThatAreNotAListAreNotActedOn) {
    // A single call object stands where a list belongs. The message has no content either, so
    // there is nothing to answer with, and the count of one shows that no second round began.
    chat.always(test::chatReply(
        Json{{"role", "assistant"}, {"tool_calls", test::toolCall("c", "search_plantings", "{}")}}));
    EXPECT_THROW(ask(withTools()), HttpError);
    EXPECT_TRUE(tools.calls().empty());
    EXPECT_EQ(chat.server.count(), 1);
}

TEST_F(LlmHostileReplyTest, OnlyTheToolsOfferedAreCalled) {
    // Names are matched exactly: "SEARCH_PLANTINGS" differs from the offered tool only in case and
    // is still unknown. The refusal quotes the name as it was sent, even an empty one.
    const std::vector<std::string> names{"../../etc/passwd", "search_plantings'; DROP TABLE plantings;--", "",
                                         "SEARCH_PLANTINGS"};
    Json calls = Json::array();
    for (const std::string& name : names)
        calls.push_back(test::toolCall("c", name, "{}"));
    toolsThenAnswer(calls);
    EXPECT_EQ(ask(withTools()), QStringLiteral("ok"));
    EXPECT_TRUE(tools.calls().empty());
    const auto answers = toolAnswers();
    ASSERT_EQ(answers.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(answers[i], "error: unknown tool '" + names[i] + "'");
}

TEST_F(LlmHostileReplyTest, ARedirectElsewhereIsRefusedAndTheKeyStaysHome) {
    LocalHttpServer elsewhere;
    elsewhere.on(test::kGroqChatPath, {.body = test::answerReply("Redirected.")});
    // Clients commonly turn a POST into a GET after a 302 but repeat it with its body after a 307,
    // so both are tried. The zero count at the end shows that neither was followed, so the
    // Authorization header did not travel on.
    for (const int status : {302, 307}) {
        SCOPED_TRACE(status);
        chat.script([&](int, const Json&) {
            return LocalHttpServer::redirect(elsewhere.url(test::kGroqChatPath).toEncoded(), status);
        });
        try {
            ask();
            ADD_FAILURE() << "an answer came back";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.kind(), HttpError::Kind::badResponse);
            EXPECT_EQ(e.status(), status);
        }
    }
    EXPECT_EQ(elsewhere.count(), 0);
}

TEST_F(LlmHostileReplyTest, DeeplyNestedJsonIsRefusedBeforeItIsWalked) {
    // The nesting sits in a member the answer does not need, beside a content that would do. Code
    // that walks or dumps such a value recursively could run out of stack, so the reply is refused
    // despite its "x".
    const QByteArray deep = R"({"choices":[{"message":{"content":"x","extra":)" + QByteArray(200'000, '[') +
                            QByteArray(200'000, ']') + "}}]}";
    chat.always(deep);
    EXPECT_THROW(ask(withTools()), HttpError);
}

// A tool that holds on past its limit: the model reads a time-out, the tool is told to stop at
// once, and its late answer goes nowhere.
TEST_F(LlmHostileReplyTest, ASlowToolTimesOutAndIsToldToStop) {
    // The limit's clock starts before the tool runs: no stop before 5 s since the question began,
    // and none later than 100 ms past 5 s of the tool's own running.
    std::atomic<qint64> stopAskedAfterMs{-1};
    std::atomic<qint64> stopAskedSinceAskMs{-1};
    QElapsedTimer sinceAsk;
    const LlmToolExecutor slow = [&](const QString&, const Json&, const HttpCancelToken& cancel) {
        QElapsedTimer clock;
        clock.start();
        while (!cancel.isCancelled() && clock.elapsed() < 6000)
            QThread::msleep(2);
        stopAskedAfterMs = clock.elapsed();
        stopAskedSinceAskMs = sinceAsk.elapsed();
        return QStringLiteral("late answer");
    };
    toolsThenAnswer(Json::array({test::toolCall("c", "search_plantings", "{}")}));
    sinceAsk.start();
    EXPECT_EQ(ask({.tools = {test::searchTool()}, .toolExecutor = slow}), QStringLiteral("ok"));
    EXPECT_EQ(toolAnswers(), std::vector<Json>{"error: tool 'search_plantings' timed out"});
    // A value still at -1 would mean that the tool has not stopped; this bound catches that, while
    // the upper one alone would let it pass.
    EXPECT_GE(stopAskedSinceAskMs, 5000);
    EXPECT_LT(stopAskedAfterMs, 5100);
}

TEST_F(LlmHostileReplyTest, CancellingEndsTheQuestionAtOnce) {
    struct Case {
        const char* name;
        bool inTool;
    };
    for (const Case c : {Case{"while a tool runs", true}, Case{"while the service is silent", false}}) {
        SCOPED_TRACE(c.name);
        std::atomic_bool toolStopped{false};
        // It has no time limit of its own, so only a cancel that is passed on to its token lets it
        // return.
        const LlmToolExecutor blocking = [&](const QString&, const Json&, const HttpCancelToken& cancel) {
            while (!cancel.isCancelled())
                QThread::msleep(2);
            toolStopped = true;
            return QString();
        };
        chat.script([&](int, const Json&) {
            return c.inTool ? LocalHttpServer::Route{.body = test::toolReply(Json::array(
                                                         {test::toolCall("c", "search_plantings", "{}")}))}
                            : LocalHttpServer::Route{.body = test::answerReply("late"), .delayMs = 5000};
        });
        // The thread holds its own copy of the pointer, so the token lives until both sides are
        // done with it. A second thread is needed because ask blocks this one.
        auto token = std::make_shared<HttpCancelToken>();
        std::thread canceller([token] {
            QThread::msleep(300);
            token->cancel();
        });
        QElapsedTimer clock;
        clock.start();
        try {
            ask({.tools = {test::searchTool()}, .toolExecutor = blocking, .cancel = token});
            ADD_FAILURE() << "an answer came back";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.kind(), HttpError::Kind::cancelled);
        }
        // Without the cancel the tool never returns and the reply takes five seconds.
        EXPECT_LT(clock.elapsed(), 2000);
        // Needed before the scope ends, since destroying a std::thread that is still joinable
        // terminates the program.
        canceller.join();
        if (c.inTool) {
            QElapsedTimer wait;
            wait.start();
            // The question can return before the tool notices the cancel, so the flag gets up to a
            // second to change.
            while (!toolStopped && wait.elapsed() < 1000)
                QThread::msleep(5);
            EXPECT_TRUE(toolStopped);
        }
    }
}

} // namespace
} // namespace vd
