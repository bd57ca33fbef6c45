#pragma once

// The assistant's door for the screens: which service the user has a key for, the models to try
// and one answer. The user's key is read from the protected store for each call and never leaves
// the core. The calls run on the assistant's own worker threads, not the data thread: a question
// may wait on the network for two minutes.
//
//   auto answer = apis.assistant->ask({.provider = LlmProvider::groq, .model = models.front(),
//                                      .systemPrompt = prompt, .messages = conversation}, cancel);

#include "data/api/result.h"
#include "data/services/assistant/chat_message.h"
#include "data/services/assistant/llm_provider.h"
#include "data/services/assistant/llm_service.h"

#include <QFuture>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

struct AssistantQuestion {
    LlmProvider provider = LlmProvider::groq;
    QString model;
    QString systemPrompt;
    std::vector<ChatMessage> messages; // oldest first, ending with the new question
    bool useTools = true;              // false asks the model without its tools
};

class AssistantApi {
public:
    // `tools` are what the model may call, run by `executor` (none: the model answers alone).
    explicit AssistantApi(std::vector<LlmTool> tools = {}, LlmToolExecutor executor = {},
                          LlmTimeLimits limits = {});

    // Groq when its key is stored, else OpenAI when its key is, else nothing.
    QFuture<Result<std::optional<LlmProvider>>> keyedProvider() const;
    // The models to try in order, never empty (Groq's list is read with the stored key).
    QFuture<Result<QStringList>> attemptsFor(LlmProvider provider) const;
    // The model's answer; refused when no key is stored for the provider. `cancel` ends it at once.
    QFuture<Result<QString>> ask(AssistantQuestion question,
                                 std::shared_ptr<HttpCancelToken> cancel = {}) const;

private:
    std::vector<LlmTool> m_tools;
    LlmToolExecutor m_executor;
    LlmTimeLimits m_limits;
};

} // namespace vd
