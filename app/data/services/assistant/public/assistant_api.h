#pragma once

// The assistant's door for the screens: which service the user has a key for, the models to try
// and one answer. The user's key is read from the protected store for each call and never leaves
// the core. The calls run on the assistant's own worker threads, not the data thread: a question
// may wait on the network for two minutes.
//
//   auto answer = apis.assistant->ask({.provider = LlmProvider::groq, .model = models.front(),
//                                      .systemPrompt = prompt, .messages = conversation}, cancel);

#include "data/api/result.h"
#include "data/services/assistant/public/assistant_limits.h"
#include "data/services/assistant/public/assistant_prompts.h"
#include "data/services/assistant/public/chat_message.h"
#include "data/services/assistant/public/llm_provider.h"
#include "data/services/assistant/public/llm_tool.h"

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

// One question from the screen: the conversation so far, ending with the new question.
struct AssistantConversation {
    LlmProvider provider = LlmProvider::groq;
    std::vector<ChatMessage> messages;
};

// The model's answer, with the addresses the app's own sources gave it through the tools (a
// harvest use's page, a breed's source): a link to anything else came from the model or from
// free text in the records.
struct AssistantAnswer {
    QString text;
    QStringList sourceLinks;
};

// What the assistant tells the user before anything is sent to a provider, and whether the user
// already agreed to this very text.
struct AssistantConsent {
    QString host;   // the configured API host
    QString notice; // the whole text shown
    bool given = false;
};

class GardenDatabase;

class AssistantApi {
public:
    // The key-value cache entry of the stored conversation.
    static inline const QString kTranscriptKey = QStringLiteral("assistant.transcript");
    // Preference keys of the consent given per provider (a fingerprint of the notice agreed to).
    static QString consentKey(LlmProvider provider);
    // The conversation that goes out: its last 40 messages.
    static std::vector<ChatMessage> messagesToSend(const std::vector<ChatMessage>& messages);
    // Whether an attempt's failure ends the question at once (offline, time-out, a rejected key,
    // cancelled) instead of moving on to the next model.
    static bool endsAllAttempts(std::exception_ptr error);
    // The source addresses in one tool's answer (see AssistantAnswer).
    static QStringList sourceLinksIn(const QString& toolName, const QString& toolAnswer);

    // The garden's own tools over `db`, and its stored conversation.
    explicit AssistantApi(std::shared_ptr<GardenDatabase> db, LlmTimeLimits limits = {});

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

    // The whole road of one question: the key read now, the models to try, the prompts, each model
    // with the tools and, when its failure mentions a tool, once more with the list prompt and no
    // tools. Refused (notFound) when no key is stored.
    QFuture<Result<AssistantAnswer>> answer(AssistantConversation conversation,
                                            std::shared_ptr<HttpCancelToken> cancel = {}) const;
    QFuture<Result<AssistantPrompts>> prompts() const;

    // The stored conversation; writes and the delete go through one queue, in the order asked.
    QFuture<Result<std::vector<ChatMessage>>> loadTranscript() const;
    QFuture<Result<void>> saveTranscript(std::vector<ChatMessage> messages) const;
    QFuture<Result<void>> clearTranscript() const;

    QFuture<Result<AssistantConsent>> consent(LlmProvider provider) const;
    QFuture<Result<void>> giveConsent(LlmProvider provider, QString notice) const;
    // The notice for a provider at a host.
    static QString consentNotice(LlmProvider provider, const QString& host);

private:
    std::shared_ptr<GardenDatabase> m_db;
    std::vector<LlmTool> m_tools;
    LlmToolExecutor m_executor;
    LlmTimeLimits m_limits;
};

} // namespace vd
