#pragma once

// Sends a conversation to a chat-completions service (Groq or OpenAI, the same request shape) and
// lets the model call local tools over several rounds; returns the model's final answer.
//
//   LlmService llm;
//   QString answer = llm.chat(key, messages, model, LlmProvider::groq, systemPrompt,
//                             {.tools = tools, .toolExecutor = execute, .cancel = token});
//
// Blocking: run it off the UI thread. Every request and tool of one call share one deadline, a
// reply is read up to a byte cap, and the model's tool calls are checked against the tools offered
// before a tool runs (see assistant_limits.h). The key goes only into the Authorization header of
// requests to the provider's https address. Failures are thrown: HttpError (transport, a rejected
// status, a reply that cannot be read), TimeoutError ("The assistant took too long."),
// std::invalid_argument (an address that is not https). A tool never makes the call fail: its
// failures become the text the model reads next.

#include "data/services/assistant/public/assistant_limits.h"
#include "data/services/assistant/public/chat_message.h"
#include "data/services/assistant/public/llm_provider.h"
#include "data/services/assistant/public/llm_tool.h"
#include "platform/http_client.h"

#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace vd {

struct LlmChatOptions {
    std::vector<LlmTool> tools{};
    LlmToolExecutor toolExecutor{};
    std::shared_ptr<HttpCancelToken> cancel{}; // ends the call at once, whatever it is waiting for
};

class LlmService {
public:
    static inline const QString kTookTooLong = QStringLiteral("The assistant took too long.");
    static inline const QString kAnswerNow =
        QStringLiteral("Answer now using only the information you have already gathered.");
    static inline const QString kTooManyToolCalls = QStringLiteral("error: too many tool calls in one reply");

    explicit LlmService(LlmTimeLimits limits = {});

    // `messages` is the conversation so far, oldest first, ending with the user's new question.
    QString chat(const QString& apiKey, const std::vector<ChatMessage>& messages, const QString& model,
                 LlmProvider provider, const QString& systemPrompt, const LlmChatOptions& options = {}) const;

    // The client of one provider: its API host (a setting), the request limits, the byte cap.
    static HttpClient clientFor(LlmProvider provider);
    // Whether the key may be sent there: https, or this computer.
    static bool isSecureAddress(const QUrl& url);

private:
    LlmTimeLimits m_limits;
};

} // namespace vd
