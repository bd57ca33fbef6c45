#pragma once

// The ordered models the assistant tries for one question. It joins the makers' small model
// manifest (when the "llmModelManifest" service has an address: none by default, so nothing is
// fetched), the provider's built-in models and, for Groq, the models the user's own key can use.
// Both remote lists are kept 24 hours in the preference store; every failure is written to the
// crash log and answered from the cache or the built-ins, so the list is never empty.
//
//   const QStringList models = LlmModelConfigService().attemptsFor(LlmProvider::groq, key);
//
// Blocking: run it off the UI thread. Never throws. The key itself is never stored: only its
// fingerprint, to tell whether the cached Groq list was fetched with it.

#include "data/services/assistant/public/llm_provider.h"

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vd {

struct ProviderModelList {
    QString defaultModel;
    QStringList fallbacks;
    QStringList ordered() const { return QStringList{defaultModel} + fallbacks; }
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const ProviderModelList&, const ProviderModelList&) = default;
};

struct LlmModelManifest {
    ProviderModelList groq;
    ProviderModelList openai;
    const ProviderModelList& of(LlmProvider provider) const {
        return provider == LlmProvider::groq ? groq : openai;
    }
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const LlmModelManifest&, const LlmModelManifest&) = default;
};

// One model of Groq's live list.
struct GroqModel {
    QString id;                          // trimmed, not empty
    bool active = false;                 // only when the service sent true
    std::optional<qint64> contextWindow; // tokens
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const GroqModel&, const GroqModel&) = default;
};

class LlmModelConfigService {
public:
    static constexpr const char* kManifestService = "llmModelManifest";
    static constexpr const char* kManifestPath = "/config/llm_models.json";
    static constexpr const char* kGroqModelsPath = "/openai/v1/models";
    static constexpr const char* kManifestCheckedAtKey = "llmModelConfigCheckedAt";
    static constexpr const char* kManifestResultKey = "llmModelConfigResultJson";
    static constexpr const char* kGroqCheckedAtKey = "llmGroqModelsCheckedAt";
    static constexpr const char* kGroqKeyHashKey = "llmGroqModelsKeyHash";
    static constexpr const char* kGroqModelsKey = "llmGroqModelsJson";
    static inline const QString kManifestLabel = QStringLiteral("LlmModelConfigService._resolveManifest");
    static inline const QString kGroqModelsLabel =
        QStringLiteral("LlmModelConfigService._fetchLiveGroqModels");

    // At most five identifiers, never empty, without duplicates. The key only serves Groq's list.
    QStringList attemptsFor(LlmProvider provider, const std::optional<QString>& apiKey) const;

    static std::optional<LlmModelManifest> parseManifest(const nlohmann::ordered_json& document);
    static std::optional<ProviderModelList> parseProviderList(const nlohmann::ordered_json& value);
    static std::optional<LlmModelManifest> decodeManifestCache(const std::optional<QString>& text);
    static std::optional<std::vector<GroqModel>> parseGroqModels(const nlohmann::ordered_json& document);
    static std::optional<std::vector<GroqModel>> decodeGroqModelsCache(const std::optional<QString>& text);
    // First occurrences, in order.
    static QStringList dedupe(const QStringList& ids);
    // Speech, moderation and embedding models, which cannot chat.
    static bool looksNonChat(const QString& id);
    // Jenkins' one-at-a-time hash of the UTF-16 units, low 30 bits, 0 read as 1.
    static quint32 keyFingerprint(const QString& key);

private:
    std::optional<LlmModelManifest> resolveManifest() const;
    std::optional<std::vector<GroqModel>> fetchLiveGroqModels(const QString& key) const;
};

} // namespace vd
