#include "data/services/assistant/assistant_api.h"

#include "data/api/on_data.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/assistant/llm_model_config_service.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace vd {

namespace {

// Questions of two windows may run side by side; more wait their turn.
QThreadPool& assistantWorkers() {
    static QThreadPool* const pool = [] {
        auto* workers = new QThreadPool;
        workers->setMaxThreadCount(2);
        return workers;
    }();
    return *pool;
}

template <class F> auto onAssistantWorker(F work) {
    return QtConcurrent::run(&assistantWorkers(), [work = std::move(work)] { return caughtFailure(work); });
}

ApiProvider keyProviderOf(LlmProvider provider) {
    return provider == LlmProvider::groq ? ApiProvider::groq : ApiProvider::openai;
}

std::optional<QString> storedKey(LlmProvider provider) {
    const std::optional<QString> key = ApiKeyStorage().read(keyProviderOf(provider));
    return key && !key->trimmed().isEmpty() ? std::optional<QString>(key->trimmed()) : std::nullopt;
}

} // namespace

AssistantApi::AssistantApi(std::vector<LlmTool> tools, LlmToolExecutor executor, LlmTimeLimits limits)
    : m_tools(std::move(tools))
    , m_executor(std::move(executor))
    , m_limits(limits) {}

QFuture<Result<std::optional<LlmProvider>>> AssistantApi::keyedProvider() const {
    return onAssistantWorker([] {
        for (const LlmProvider provider : {LlmProvider::groq, LlmProvider::openai})
            if (storedKey(provider))
                return std::optional<LlmProvider>(provider);
        return std::optional<LlmProvider>();
    });
}

QFuture<Result<QStringList>> AssistantApi::attemptsFor(LlmProvider provider) const {
    return onAssistantWorker([provider] {
        const std::optional<QString> key = provider == LlmProvider::groq ? storedKey(provider) : std::nullopt;
        return LlmModelConfigService().attemptsFor(provider, key);
    });
}

QFuture<Result<QString>> AssistantApi::ask(AssistantQuestion question,
                                           std::shared_ptr<HttpCancelToken> cancel) const {
    LlmChatOptions options{.cancel = std::move(cancel)};
    if (question.useTools) {
        options.tools = m_tools;
        options.toolExecutor = m_executor;
    }
    return onAssistantWorker([question = std::move(question), options = std::move(options),
                              limits = m_limits]() -> Result<QString> {
        const std::optional<QString> key = storedKey(question.provider);
        if (!key)
            return Failure::refused(QStringLiteral("No key for %1 is stored.")
                                        .arg(llmProviderInfo(question.provider).displayName));
        return LlmService(limits).chat(*key, question.messages, question.model, question.provider,
                                       question.systemPrompt, options);
    });
}

} // namespace vd
