/*
 * Runs one question to a chat model, including the rounds in which the model asks for tools. chat
 * builds the message history and loops: LlmConversation posts it, and the reply either holds the
 * final answer or tool calls, whose results are appended before the next post. The history is sent
 * whole in each request. One clock, started with the conversation, limits all the requests and
 * tools together. Tool failures go back to the model as text, while transport errors, bad replies,
 * cancellation and the deadline leave chat as exceptions.
 */
#include "data/services/assistant/llm_service.h"

#include "data/api/on_worker.h"
#include "data/helpers/redact_secrets.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace vd {

namespace {

using Json = nlohmann::ordered_json;
namespace limits = assistant_limits;

// A reply holding more tool calls than this is not worked through at all: each would add a message
// to every later request.
constexpr std::size_t kMaxToolCallsListed = 100;
// Neither a cancelled question nor a passed deadline wakes the waiting thread, so it looks again
// at this interval while a tool runs.
constexpr int kLlmWaitStepMs = 20;

std::string llmUtf8(const QString& text) {
    return text.toStdString();
}

QString llmText(const std::string& text) {
    return QString::fromStdString(text);
}

// The first `max` characters (a surrogate pair is never split) and `suffix`; shorter texts as they are.
QString llmCut(const QString& text, int max, const QString& suffix) {
    if (text.size() <= max)
        return text;
    // With max 3 and a surrogate pair at indexes 2 and 3, the cut moves back to 2. The suffix
    // comes on top of max, so the result can be longer than max.
    qsizetype end = max;
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + suffix;
}

// A member read as text: a string as it is, null or missing as `fallback`, anything else as its JSON.
QString llmMemberText(const Json& object, const char* member, const QString& fallback) {
    const auto found = object.find(member);
    if (found == object.end() || found->is_null())
        return fallback;
    return found->is_string() ? llmText(found->get_ref<const std::string&>()) : llmText(found->dump());
}

// How deeply arrays and objects nest in a JSON text, strings skipped; stops counting past `limit`.
int llmNestingDepth(const QByteArray& text, int limit) {
    // Brackets inside strings do not count, and a backslash hides the character after it, so an
    // escaped quote does not end a string: [{"a":"["}] has depth 2. Past the limit the result is
    // limit + 1, which is enough for the caller's comparison.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit)
                return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

HttpError llmBadReply(const QString& text) {
    // The status is fixed at 200 because decodeReply has already turned down other statuses before
    // a reply's content is looked at.
    return HttpError(HttpError::Kind::badBody, text, 200);
}

// One tool running on a thread of its own, so that a slow one can be left behind.
struct LlmToolRun {
    // Guards done, answer and error. The worker and the waiting thread share the run through a
    // shared_ptr, so it outlives whichever of them leaves first.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    QString answer;
    std::exception_ptr error;
    HttpCancelToken cancel;
};

// The time and cancellation state of one chat call. The options are held by reference, so they
// must outlive this object, as they do in chat.
class LlmConversation {
public:
    LlmConversation(const LlmTimeLimits& limits, const LlmChatOptions& options)
        : m_limits(limits)
        , m_options(options) {
        m_clock.start();
    }

    // Goes negative once the deadline has passed, so callers compare with <= 0.
    qint64 remainingMs() const { return m_limits.chatDeadlineMs - m_clock.elapsed(); }
    bool cancelled() const { return m_options.cancel && m_options.cancel->isCancelled(); }

    // Throws when the call was cancelled or its time is up.
    void checkGoing() const {
        // Cancellation is tested first, so a question that is both cancelled and late is reported
        // as cancelled.
        if (cancelled())
            throw HttpError(HttpError::Kind::cancelled, QStringLiteral("The question was cancelled"));
        if (remainingMs() <= 0)
            throw TimeoutError(LlmService::kTookTooLong.toStdString());
    }

    Json post(const QString& apiKey, const Json& body, LlmProvider provider) const {
        const LlmProviderInfo& info = llmProviderInfo(provider);
        const HttpClient client = LlmService::clientFor(provider);
        // Tested before the request is built, so the key in the Authorization header is not sent
        // to an address that fails.
        if (!LlmService::isSecureAddress(client.baseUrl()))
            throw std::invalid_argument(
                (info.displayName + QStringLiteral("'s address must begin with https://")).toStdString());
        checkGoing();
        // The request gets only what is left of the whole conversation's time. With a limit of
        // 60000 ms and 45000 ms used, it may take 15000 ms. checkGoing has just thrown if nothing
        // was left.
        HttpRequest request{
            .method = "POST",
            .path = info.chatPath,
            .headers = {{"Authorization", "Bearer " + apiKey.toUtf8()}, {"Content-Type", "application/json"}},
            .body = QByteArray::fromStdString(body.dump()),
            .deadlineMs = int(remainingMs()),
            .cancel = m_options.cancel};
        HttpResponse response;
        try {
            response = client.send(request);
        } catch (const HttpError& error) {
            // Tells the end of the conversation's time from a single slow stage. With a request
            // deadline of 16000 ms, a timeout with 1020 ms or less remaining (16000 / 16 + 20)
            // becomes TimeoutError; one with 9000 ms remaining is passed on as the HttpError it
            // was.
            const bool timedOut = error.kind() == HttpError::Kind::receiveTimeout ||
                                  error.kind() == HttpError::Kind::connectTimeout ||
                                  error.kind() == HttpError::Kind::sendTimeout;
            // The client's timers may fire a little early (coarse timers allow 5%).
            if (timedOut && remainingMs() <= *request.deadlineMs / 16 + 20)
                throw TimeoutError(LlmService::kTookTooLong.toStdString());
            throw;
        }
        return decodeReply(response, info);
    }

    // The answers of the model's tool calls, one tool message each, in the calls' order.
    void runToolCalls(const Json& calls, Json& messages) {
        if (calls.size() > kMaxToolCallsListed)
            throw llmBadReply(QStringLiteral("Too many tool calls in one reply (%1)").arg(calls.size()));
        int handled = 0;
        for (const Json& call : calls) {
            if (!call.is_object())
                continue;
            const QString id = llmMemberText(call, "id", QString());
            const auto function = call.find("function");
            const bool hasFunction = function != call.end() && function->is_object();
            const QString name = hasFunction ? llmMemberText(*function, "name", QString()) : QString();
            const QString arguments = hasFunction
                                          ? llmMemberText(*function, "arguments", QStringLiteral("{}"))
                                          : QStringLiteral("{}");
            // Calls over the limit are not run but still get a message, because the chat API
            // expects an answer to each tool_call_id. If the limit were 4, the fifth call would
            // get the fixed text. Entries that are not objects were skipped above and do not
            // count.
            const QString answer = ++handled > limits::kMaxToolCallsPerReply ? LlmService::kTooManyToolCalls
                                                                             : runTool(name, arguments);
            Json message;
            message["role"] = "tool";
            message["tool_call_id"] = llmUtf8(id);
            message["content"] =
                llmUtf8(llmCut(answer, limits::kMaxToolResultChars, QStringLiteral("\n…(truncated)")));
            messages.push_back(std::move(message));
        }
    }

private:
    static Json decodeReply(const HttpResponse& response, const LlmProviderInfo& info) {
        const QString text = response.text();
        // The client lets error statuses through, so the provider's own explanation can be quoted
        // here. It is cut to 300 characters, and the whole message goes through redactSecrets.
        if (response.status != 200)
            throw HttpError(HttpError::Kind::badResponse,
                            redactSecrets(info.displayName + QStringLiteral(" returned HTTP ") +
                                          QString::number(response.status) + QStringLiteral(": ") +
                                          text.left(300)),
                            response.status);
        if (response.body.isEmpty())
            throw llmBadReply(QStringLiteral("Empty response from ") + info.displayName);
        // Depth is measured on the raw bytes before a tree is built, since copying and dumping a
        // JSON tree later recurses once per level.
        if (llmNestingDepth(response.body, limits::kMaxReplyDepth) > limits::kMaxReplyDepth)
            throw llmBadReply(info.displayName + QStringLiteral("'s answer is nested too deeply"));
        Json reply;
        try {
            reply = Json::parse(response.body.constData(), response.body.constData() + response.body.size());
        } catch (const Json::parse_error& error) {
            throw llmBadReply(redactSecrets(QString::fromUtf8(error.what())));
        }
        if (!reply.is_object())
            throw llmBadReply(QStringLiteral("Unexpected response shape: ") + text.left(200));
        return reply;
    }

    const LlmTool* offered(const QString& name) const {
        // The model may name a tool that was not offered; nullptr then becomes an error text. The
        // pointer refers into the options' own list.
        const auto found = std::find_if(m_options.tools.begin(), m_options.tools.end(),
                                        [&](const LlmTool& tool) { return tool.name == name; });
        return found == m_options.tools.end() ? nullptr : &*found;
    }

    QString runTool(const QString& name, const QString& argumentText) {
        const QString quoted = QLatin1Char('\'') + name + QLatin1Char('\'');
        const LlmTool* tool = offered(name);
        if (!tool)
            return QStringLiteral("error: unknown tool ") + quoted;
        const QString badArguments = QStringLiteral("error: bad arguments for tool ") + quoted;
        // Size is checked before parsing, so oversized arguments cost no parse.
        if (argumentText.size() > limits::kMaxToolArgumentChars)
            return badArguments;
        const Json decoded = Json::parse(llmUtf8(argumentText), nullptr, false);
        if (decoded.is_discarded())
            return QStringLiteral("error: malformed arguments for tool ") + quoted;
        // Valid JSON that is not an object, such as [1] or 5, is treated as a call without
        // arguments.
        const Json arguments = decoded.is_object() ? decoded : Json::object();
        for (const auto& [key, value] : arguments.items())
            if (!value.is_string() && tool->takesText(key))
                return badArguments;
        return waitForTool(name, arguments);
    }

    // The tool's answer within its time limit; past it the tool is told to stop and its answer is
    // dropped. The next tool starts only once this one has ended.
    QString waitForTool(const QString& name, const Json& arguments) {
        auto run = std::make_shared<LlmToolRun>();
        // On a worker of the façades (a tool that ignores its cancel token holds only that one),
        // its reads on the data thread.
        (void)onWorker([run, execute = m_options.toolExecutor, name, arguments] {
            QString answer;
            std::exception_ptr error;
            // The tool runs without the lock, so the waiting thread can go on checking the time.
            // An exception is carried over in the run and turned into text by the waiting thread.
            try {
                answer = execute(name, arguments, run->cancel);
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard lock(run->mutex);
            run->answer = std::move(answer);
            run->error = error;
            run->done = true;
            run->finished.notify_all();
        });

        const QString quoted = QLatin1Char('\'') + name + QLatin1Char('\'');
        QElapsedTimer toolClock;
        // Time counts from the hand-over, so any delay before the worker starts is part of the
        // tool's limit.
        toolClock.start();
        std::unique_lock lock(run->mutex);
        while (!run->done) {
            // The end of the whole question does not wait for the tool: it is told to stop, and
            // checkGoing throws. The lock is released first so the worker can still store its
            // result.
            if (cancelled() || remainingMs() <= 0) {
                run->cancel.cancel();
                lock.unlock();
                checkGoing();
                lock.lock();
            }
            // Passing the tool's own limit only sets the token. The loop goes on until the tool
            // returns or the whole question ends.
            if (!run->cancel.isCancelled() && toolClock.elapsed() >= m_limits.toolTimeoutMs)
                run->cancel.cancel();
            run->finished.wait_for(lock, std::chrono::milliseconds(kLlmWaitStepMs));
        }
        // Tested before error and answer, so whatever a tool delivers after being told to stop is
        // reported as a timeout.
        if (run->cancel.isCancelled())
            return QStringLiteral("error: tool ") + quoted + QStringLiteral(" timed out");
        if (run->error) {
            try {
                std::rethrow_exception(run->error);
            } catch (const std::exception& e) {
                return QStringLiteral("error: tool ") + quoted + QStringLiteral(" failed: ") +
                       QString::fromUtf8(e.what());
            } catch (...) {
                return QStringLiteral("error: tool ") + quoted + QStringLiteral(" failed: unknown error");
            }
        }
        return run->answer;
    }

    LlmTimeLimits m_limits;
    const LlmChatOptions& m_options;
    QElapsedTimer m_clock;
};

// The first choice's message object.
const Json& llmReplyMessage(const Json& reply) {
    // The result refers into reply, which the caller must keep alive while using it.
    const auto choices = reply.find("choices");
    if (choices == reply.end() || !choices->is_array() || choices->empty())
        throw llmBadReply(QStringLiteral("No choices in response"));
    const Json& choice = choices->front();
    if (!choice.is_object())
        throw llmBadReply(QStringLiteral("Bad choice shape"));
    const auto message = choice.find("message");
    if (message == choice.end() || !message->is_object())
        throw llmBadReply(QStringLiteral("Bad message shape"));
    return *message;
}

QString llmAnswerOf(const Json& message, const QString& model) {
    // Null content, usual in a reply that only calls tools, reads as empty and is an error here,
    // since this is called for the final answer.
    const QString content = llmMemberText(message, "content", QString());
    if (content.isEmpty())
        throw llmBadReply(QStringLiteral("Assistant returned empty content (model: ") + model +
                          QLatin1Char(')'));
    return llmCut(content, limits::kMaxAnswerChars, QStringLiteral("\n…(cut)"));
}

Json llmMessage(const char* role, const QString& content) {
    Json message;
    message["role"] = role;
    message["content"] = llmUtf8(content);
    return message;
}

} // namespace

LlmService::LlmService(LlmTimeLimits limits)
    : m_limits(limits) {}

HttpClient LlmService::clientFor(LlmProvider provider) {
    const LlmProviderInfo& info = llmProviderInfo(provider);
    // The deadline given here is the general one; post sets a shorter one on each request from the
    // time that remains.
    return HttpClient({.service = info.service,
                       .defaultBaseUrl = info.defaultBaseUrl,
                       .connectTimeoutMs = limits::kConnectTimeoutMs,
                       .receiveTimeoutMs = limits::kReceiveTimeoutMs,
                       .deadlineMs = limits::kChatDeadlineMs,
                       .accept = "application/json",
                       .maxBodyBytes = limits::kMaxReplyBytes,
                       .statuses = StatusPolicy::anyBelow600()});
}

bool LlmService::isSecureAddress(const QUrl& url) {
    if (url.scheme() == QLatin1String("https"))
        return !url.host().isEmpty();
    // Plain http passes only for a literal loopback address such as 127.0.0.1. A name is not
    // looked up: "localhost" gives a null QHostAddress and is refused.
    const QHostAddress host(url.host());
    return url.scheme() == QLatin1String("http") && !host.isNull() && host.isLoopback();
}

QString LlmService::chat(const QString& apiKey, const std::vector<ChatMessage>& messages,
                         const QString& model, LlmProvider provider, const QString& systemPrompt,
                         const LlmChatOptions& options) const {
    LlmConversation conversation(m_limits, options);
    Json history = Json::array();
    history.push_back(llmMessage("system", systemPrompt));
    for (const ChatMessage& message : messages)
        history.push_back(llmMessage(enumName(message.role).toLatin1().constData(), message.content));

    // Tools need both a list and an executor; with either missing, the question is a single plain
    // request.
    const bool toolsInUse = !options.tools.empty() && bool(options.toolExecutor);
    const double temperature = toolsInUse ? limits::kToolTemperature : limits::kPlainTemperature;
    for (int turn = 0;; ++turn) {
        // With 3 tool rounds allowed, turns 0 to 2 offer tools and turn 3 is the last, making four
        // requests at most. The last one carries no tools and adds a user message, so the model
        // has to answer with what it has.
        const bool last = !toolsInUse || turn >= limits::kMaxToolRounds;
        if (toolsInUse && last)
            history.push_back(llmMessage("user", kAnswerNow));
        Json body;
        body["model"] = llmUtf8(model);
        body["messages"] = history;
        body["temperature"] = temperature;
        body["max_completion_tokens"] = limits::kMaxCompletionTokens;
        if (!last) {
            Json tools = Json::array();
            for (const LlmTool& tool : options.tools)
                tools.push_back(tool.toJson());
            body["tools"] = std::move(tools);
        }
        const Json reply = conversation.post(apiKey, body, provider);
        const Json& message = llmReplyMessage(reply);
        const auto calls = message.find("tool_calls");
        // On the last turn tool calls are ignored even if the model sends some, which is what
        // guarantees that the loop ends.
        if (last || calls == message.end() || !calls->is_array() || calls->empty())
            return llmAnswerOf(message, model);
        // The assistant's message must come before the tool messages that answer its calls. It is
        // copied into the history, while message and calls still refer to reply, so growing the
        // history does not invalidate them.
        history.push_back(message);
        conversation.runToolCalls(*calls, history);
    }
}

} // namespace vd
