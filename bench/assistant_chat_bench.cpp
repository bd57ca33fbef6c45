/*
 * Measures what LlmService::chat adds to each model round on top of plain HTTP. A local server
 * answers the chat path with a tool call every time, and one untimed chat leaves its request
 * bodies on that server. A bare HttpClient then posts those bodies again to time the floor, after
 * which the benchmark loop repeats the whole chat. Both times are divided by the number of
 * recorded bodies, so the bodies must be collected after the first chat and before the floor's own
 * posts.
 */
#include "data/services/assistant/llm_service.h"
#include "support/local_http_server.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

using namespace vd;

namespace {

using ChatJson = nlohmann::ordered_json;

// The reply carries text and a tool call together, so no reply is a plain final answer; the round
// changes nothing but the call's id.
QByteArray assistantBenchToolReply(int round) {
    ChatJson call{{"id", "call-" + std::to_string(round)},
                  {"type", "function"},
                  {"function", {{"name", "search_plantings"}, {"arguments", R"({"query":"tomato"})"}}}};
    ChatJson message{
        {"role", "assistant"}, {"content", "Here is what I found."}, {"tool_calls", ChatJson::array({call})}};
    return QByteArray::fromStdString(ChatJson{{"choices", ChatJson::array({{{"message", message}}})}}.dump());
}

// One question on an instant stand-in whose model asks for a tool on every reply: five rounds with
// the tools and a sixth that must answer. The floor is a bare HTTP client posting the same six
// bodies; the counter is what the service adds to each round beyond it.
void BM_AssistantChatSixToolRounds(benchmark::State& state) {
    test::LocalHttpServer server;
    // Held in a named variable until the benchmark returns; a discarded return value would be
    // destroyed at the end of this statement, before the first chat.
    const auto scope = server.serve(QStringLiteral("groqApi"));
    const QString path = llmProviderInfo(LlmProvider::groq).chatPath;
    server.handle(path, [](const test::LocalHttpServer::Request& request) {
        // The handler keeps no count of rounds: the id comes from the body's length, so 1,000
        // bytes give 1000 % 7 = 6 and "call-6".
        return test::LocalHttpServer::Route{.body = assistantBenchToolReply(int(request.body.size() % 7))};
    });
    const LlmTool tool{QStringLiteral("search_plantings"), QStringLiteral("Find plantings by name."),
                       ChatJson::parse(R"({"type":"object","properties":{"query":{"type":"string"}},)"
                                       R"("required":["query"]})")};
    const LlmChatOptions options{.tools = {tool},
                                 .toolExecutor = [](const QString&, const ChatJson&, const HttpCancelToken&) {
                                     return QStringLiteral("3 tomato plantings in bed 2");
                                 }};
    const std::vector<ChatMessage> question{{ChatRole::user, QStringLiteral("How are my tomatoes?")}};
    const LlmService service;
    const auto ask = [&] {
        return service.chat(QStringLiteral("gsk-bench"), question, QStringLiteral("m1"), LlmProvider::groq,
                            QStringLiteral("You help gardeners."), options);
    };

    ask();
    std::vector<QByteArray> bodies;
    for (const auto& request : server.requests())
        bodies.push_back(request.body);
    const HttpClient client = LlmService::clientFor(LlmProvider::groq);
    const auto bare = [&] {
        for (const QByteArray& body : bodies)
            benchmark::DoNotOptimize(client.send(
                {.method = "POST",
                 .path = path,
                 .headers = {{"Authorization", "Bearer gsk-bench"}, {"Content-Type", "application/json"}},
                 .body = body}));
    };
    constexpr int kFloorRuns = 20;
    QElapsedTimer floorTimer;
    floorTimer.start();
    for (int i = 0; i < kFloorRuns; ++i)
        bare();
    const double floorNs = double(floorTimer.nsecsElapsed()) / kFloorRuns;

    QElapsedTimer runTimer;
    runTimer.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(ask());
    const double runNs = double(runTimer.nsecsElapsed()) / double(state.iterations());
    // Taken from the recorded bodies, not from a constant, so both counters follow the number of
    // requests the service really sent.
    const double rounds = double(bodies.size());
    state.counters["rounds"] = rounds;
    state.counters["floor_ms_per_round"] = floorNs / rounds / 1e6;
    // With six rounds, a 9 ms chat and a 6 ms floor give (9 - 6) / 6 = 0.5 ms a round. Noise can
    // push a small difference below zero.
    state.counters["service_ms_per_round_beyond_floor"] = (runNs - floorNs) / rounds / 1e6;
}
BENCHMARK(BM_AssistantChatSixToolRounds)->Unit(benchmark::kMillisecond);

} // namespace
