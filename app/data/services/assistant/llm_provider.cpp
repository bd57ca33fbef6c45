/*
 * Holds the built-in addresses, paths and model names of both providers, which the HTTP clients
 * start from and which attemptsFor falls back on.
 */
#include "data/services/assistant/public/llm_provider.h"

namespace vd {

const LlmProviderInfo& llmProviderInfo(LlmProvider provider) {
    // The records are built on the first call and live until the program ends, so callers may keep
    // the reference. The default model is tried before the fallbacks, which are in order of
    // preference.
    static const LlmProviderInfo groq{QStringLiteral("Groq"),
                                      QStringLiteral("groqApi"),
                                      QStringLiteral("https://api.groq.com"),
                                      QStringLiteral("/openai/v1/chat/completions"),
                                      QStringLiteral("openai/gpt-oss-120b"),
                                      {QStringLiteral("openai/gpt-oss-20b")}};
    static const LlmProviderInfo openai{QStringLiteral("OpenAI"),
                                        QStringLiteral("openaiApi"),
                                        QStringLiteral("https://api.openai.com"),
                                        QStringLiteral("/v1/chat/completions"),
                                        QStringLiteral("gpt-5.6-luna"),
                                        {QStringLiteral("gpt-5.6-terra"), QStringLiteral("gpt-4o-mini")}};
    return provider == LlmProvider::groq ? groq : openai;
}

} // namespace vd
