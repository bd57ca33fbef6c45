/*
 * Works out which models to try in two stages: resolveManifest puts the manifest's names ahead of
 * the built-in ones, then, for Groq with a key, fetchLiveGroqModels narrows the list to what that
 * key can use. Both fetchers take a stored result that is recent enough, else ask over HTTP, else
 * fall back on what was stored. The parse functions report an unusable shape as nullopt, while a
 * broken body throws and is caught in the fetchers. The state shared between calls lives in
 * Preferences; without a store, nothing is remembered and the remote lists are asked for again.
 */
#include "data/services/assistant/llm_model_config_service.h"

#include "data/helpers/crash_log.h"
#include "data/services/assistant/llm_service.h"
#include "data/services/assistant/public/assistant_limits.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/platform.h"
#include "platform/preferences.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vd {

namespace {

using Json = nlohmann::ordered_json;
namespace limits = assistant_limits;

HttpClient catalogueClient(const QString& service, const QString& defaultBaseUrl) {
    // The deadline of the whole call is the connect and receive limits added together, so a slow
    // connection followed by a slow answer can still fit.
    return HttpClient({.service = service,
                       .defaultBaseUrl = defaultBaseUrl,
                       .connectTimeoutMs = limits::kCatalogueTimeoutMs,
                       .receiveTimeoutMs = limits::kCatalogueTimeoutMs,
                       .deadlineMs = 2 * limits::kCatalogueTimeoutMs,
                       .accept = "application/json",
                       .statuses = StatusPolicy::below(500)});
}

// The body as JSON; no body at all reads as an empty object. Broken JSON throws.
Json catalogueBody(const HttpResponse& response) {
    if (response.body.isEmpty())
        return Json::object();
    return Json::parse(response.body.constData(), response.body.constData() + response.body.size());
}

std::optional<Json> catalogueCachedJson(const std::optional<QString>& text) {
    // The text "null" is what resolveManifest stores when the fetched document was not a manifest.
    // It counts as nothing cached, as does text that does not parse; the false argument makes
    // parse return a discarded value instead of throwing.
    if (!text || *text == QLatin1String("null"))
        return std::nullopt;
    Json value = Json::parse(text->toStdString(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

qint64 catalogueStoredSeconds(const Preferences& prefs, const char* key) {
    // A missing or non-numeric time reads as 0, so the age computed from it is the full value of
    // the current time.
    return prefs.getString(QString::fromLatin1(key)).value_or(QString()).toLongLong();
}

std::optional<QString> catalogueStored(const std::shared_ptr<Preferences>& prefs, const char* key) {
    return prefs ? prefs->getString(QString::fromLatin1(key)) : std::nullopt;
}

std::optional<GroqModel> groqModelOf(const Json& entry) {
    // Only a usable id is required of an entry. The other members are optional, and one of the
    // wrong type reads as if it were absent.
    if (!entry.is_object())
        return std::nullopt;
    const auto id = entry.find("id");
    if (id == entry.end() || !id->is_string())
        return std::nullopt;
    GroqModel model;
    model.id = QString::fromStdString(id->get<std::string>()).trimmed();
    if (model.id.isEmpty())
        return std::nullopt;
    const auto active = entry.find("active");
    // The text "true" or the number 1 does not count as active: the value must be a JSON boolean.
    model.active = active != entry.end() && active->is_boolean() && active->get<bool>();
    const auto window = entry.find("context_window");
    // A window sent as a float is cut to a whole number, 131072.0 giving 131072. The finite and
    // 9e18 tests keep the value within qint64, whose largest value is about 9.22e18; converting a
    // float beyond that is undefined.
    if (window != entry.end() && window->is_number_integer())
        model.contextWindow = window->get<qint64>();
    else if (window != entry.end() && window->is_number_float() && std::isfinite(window->get<double>()) &&
             std::abs(window->get<double>()) < 9e18)
        model.contextWindow = qint64(std::trunc(window->get<double>()));
    return model;
}

std::vector<GroqModel> groqModelsOf(const Json& entries) {
    // An unusable entry is dropped without failing the list. The result may therefore be empty,
    // which callers tell apart from nullopt, meaning there was no list at all.
    std::vector<GroqModel> out;
    for (const Json& entry : entries)
        if (auto model = groqModelOf(entry))
            out.push_back(std::move(*model));
    return out;
}

QStringList firstAttempts(const QStringList& ids) {
    return ids.mid(0, limits::kMaxModelAttempts);
}

} // namespace

Json ProviderModelList::toJson() const {
    Json out;
    out["default"] = defaultModel.toStdString();
    out["fallbacks"] = Json::array();
    for (const QString& model : fallbacks)
        out["fallbacks"].push_back(model.toStdString());
    return out;
}

Json LlmModelManifest::toJson() const {
    // The member names must stay the ones parseManifest reads, because this text is what
    // decodeManifestCache gets back from the store.
    Json out;
    out["groq"] = groq.toJson();
    out["openai"] = openai.toJson();
    return out;
}

Json GroqModel::toJson() const {
    Json out;
    out["id"] = id.toStdString();
    out["active"] = active;
    // A missing window is left out of the JSON rather than written as 0, so a model read back from
    // the cache equals the one that was stored.
    if (contextWindow)
        out["context_window"] = *contextWindow;
    return out;
}

std::optional<ProviderModelList> LlmModelConfigService::parseProviderList(const Json& value) {
    if (!value.is_object())
        return std::nullopt;
    const auto defaultModel = value.find("default");
    if (defaultModel == value.end() || !defaultModel->is_string())
        return std::nullopt;
    ProviderModelList list;
    list.defaultModel = QString::fromStdString(defaultModel->get<std::string>()).trimmed();
    if (list.defaultModel.isEmpty())
        return std::nullopt;
    const auto fallbacks = value.find("fallbacks");
    // Fallbacks are optional: without an array the list holds just the default. Items that are not
    // strings, or are blank, are passed over without rejecting the provider.
    if (fallbacks != value.end() && fallbacks->is_array())
        for (const Json& item : *fallbacks)
            if (item.is_string()) {
                const QString model = QString::fromStdString(item.get<std::string>());
                if (!model.trimmed().isEmpty())
                    list.fallbacks << model;
            }
    return list;
}

std::optional<LlmModelManifest> LlmModelConfigService::parseManifest(const Json& document) {
    if (!document.is_object() || !document.contains("groq") || !document.contains("openai"))
        return std::nullopt;
    auto groq = parseProviderList(document.at("groq"));
    auto openai = parseProviderList(document.at("openai"));
    // Both providers must be valid. A mistake in one rejects the whole manifest, so the other's
    // names are not used either.
    if (!groq || !openai)
        return std::nullopt;
    return LlmModelManifest{std::move(*groq), std::move(*openai)};
}

std::optional<LlmModelManifest>
LlmModelConfigService::decodeManifestCache(const std::optional<QString>& text) {
    const auto value = catalogueCachedJson(text);
    return value ? parseManifest(*value) : std::nullopt;
}

std::optional<std::vector<GroqModel>> LlmModelConfigService::parseGroqModels(const Json& document) {
    if (!document.is_object())
        return std::nullopt;
    // The service wraps its models in a "data" member, while the cache holds the bare array, hence
    // a separate decoder for each.
    const auto data = document.find("data");
    if (data == document.end() || !data->is_array())
        return std::nullopt;
    return groqModelsOf(*data);
}

std::optional<std::vector<GroqModel>>
LlmModelConfigService::decodeGroqModelsCache(const std::optional<QString>& text) {
    const auto value = catalogueCachedJson(text);
    if (!value || !value->is_array())
        return std::nullopt;
    return groqModelsOf(*value);
}

QStringList LlmModelConfigService::dedupe(const QStringList& ids) {
    QStringList out;
    QSet<QString> seen;
    for (const QString& id : ids)
        if (!seen.contains(id)) {
            seen.insert(id);
            out << id;
        }
    return out;
}

bool LlmModelConfigService::looksNonChat(const QString& id) {
    static const QStringList kinds{QStringLiteral("whisper"),    QStringLiteral("tts"),
                                   QStringLiteral("guard"),      QStringLiteral("safeguard"),
                                   QStringLiteral("moderation"), QStringLiteral("embed")};
    // The kinds are lower case, so the id is lowered before the search. They match anywhere in it:
    // "Whisper-Large" contains "whisper" and is ruled out.
    const QString lower = id.toLower();
    return std::any_of(kinds.begin(), kinds.end(), [&](const QString& kind) { return lower.contains(kind); });
}

quint32 LlmModelConfigService::keyFingerprint(const QString& key) {
    quint32 hash = 0;
    for (const QChar unit : key) {
        // The arithmetic relies on quint32 wrapping modulo 2^32; a wider type would give other
        // results. Stored fingerprints are compared with new ones, so changing a step makes the
        // cached Groq list count as another key's.
        hash += unit.unicode();
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    hash &= 0x3FFFFFFFu;
    // An empty key leaves the hash at 0 and so gives 1.
    return hash == 0 ? 1 : hash;
}

std::optional<LlmModelManifest> LlmModelConfigService::resolveManifest() const {
    const auto prefs = Platform::get<Preferences>();
    const auto cached = [&] { return decodeManifestCache(catalogueStored(prefs, kManifestResultKey)); };
    const HttpClient client = catalogueClient(QString::fromLatin1(kManifestService), QString());
    // This program has no host of its own unless one is set: then there is nothing to fetch.
    if (client.baseUrl().isEmpty())
        return cached();
    const qint64 now = Clock::nowSeconds();
    // A recent check is answered from the store even if what it stored was "null", so an unusable
    // manifest is not asked for again until the period ends.
    if (prefs && now - catalogueStoredSeconds(*prefs, kManifestCheckedAtKey) < limits::kCatalogueCacheSeconds)
        return cached();
    std::optional<LlmModelManifest> manifest;
    try {
        manifest = parseManifest(catalogueBody(client.get(QString::fromLatin1(kManifestPath))));
    } catch (...) {
        // The time of the check is not written here, so a failed fetch is tried again on the next
        // call instead of waiting out the cache period.
        CrashLog::instance().log(kManifestLabel, std::current_exception(), captureStackTrace());
        return cached();
    }
    if (prefs) {
        prefs->setString(QString::fromLatin1(kManifestCheckedAtKey), QString::number(now));
        prefs->setString(QString::fromLatin1(kManifestResultKey),
                         manifest ? QString::fromStdString(manifest->toJson().dump())
                                  : QStringLiteral("null"));
    }
    return manifest;
}

std::optional<std::vector<GroqModel>> LlmModelConfigService::fetchLiveGroqModels(const QString& key) const {
    const auto prefs = Platform::get<Preferences>();
    const qint64 now = Clock::nowSeconds();
    const QString fingerprint = QString::number(keyFingerprint(key));
    // Without a store the left side is nullopt, which never equals a fingerprint. sameKey being
    // true therefore also means prefs is set, and the dereference below depends on that.
    const bool sameKey = catalogueStored(prefs, kGroqKeyHashKey) == fingerprint;
    const auto cached = [&]() -> std::optional<std::vector<GroqModel>> {
        // A list fetched with another key is not offered even as a last resort, because it tells
        // what that other key can use.
        return sameKey ? decodeGroqModelsCache(catalogueStored(prefs, kGroqModelsKey)) : std::nullopt;
    };
    if (sameKey && now - catalogueStoredSeconds(*prefs, kGroqCheckedAtKey) < limits::kCatalogueCacheSeconds)
        return cached();

    const LlmProviderInfo& groq = llmProviderInfo(LlmProvider::groq);
    std::optional<std::vector<GroqModel>> models;
    try {
        const HttpClient client = catalogueClient(groq.service, groq.defaultBaseUrl);
        // The address is checked before the request is built, so the key does not go out to an
        // address that fails the test. The throw lands in the catch below and is handled like a
        // network failure.
        if (!LlmService::isSecureAddress(client.baseUrl()))
            throw std::invalid_argument("Groq's address must begin with https://");
        const HttpResponse response = client.send({.path = QString::fromLatin1(kGroqModelsPath),
                                                   .headers = {{"Authorization", "Bearer " + key.toUtf8()}}});
        models = parseGroqModels(catalogueBody(response));
    } catch (...) {
        CrashLog::instance().log(kGroqModelsLabel, std::current_exception(), captureStackTrace());
        return cached();
    }
    // An answer of the wrong shape leaves the stored list and its time as they were, unlike the
    // manifest, where it is recorded as "null".
    if (!models)
        return cached();
    if (prefs) {
        Json stored = Json::array();
        for (const GroqModel& model : *models)
            stored.push_back(model.toJson());
        prefs->setString(QString::fromLatin1(kGroqCheckedAtKey), QString::number(now));
        prefs->setString(QString::fromLatin1(kGroqKeyHashKey), fingerprint);
        prefs->setString(QString::fromLatin1(kGroqModelsKey), QString::fromStdString(stored.dump()));
    }
    return models;
}

QStringList LlmModelConfigService::attemptsFor(LlmProvider provider,
                                               const std::optional<QString>& apiKey) const {
    const LlmProviderInfo& info = llmProviderInfo(provider);
    const QStringList builtIn = QStringList{info.defaultModel} + info.fallbackModels;
    QStringList attempts = builtIn;
    // Manifest names go first and the built-in ones stay behind them as a reserve. With a manifest
    // of x and openai/gpt-oss-20b, Groq's attempts become x, openai/gpt-oss-20b,
    // openai/gpt-oss-120b.
    if (const auto manifest = resolveManifest())
        attempts = dedupe(manifest->of(provider).ordered() + builtIn);

    const QString key = apiKey.value_or(QString()).trimmed();
    if (provider != LlmProvider::groq || key.isEmpty())
        return firstAttempts(attempts);
    const auto live = fetchLiveGroqModels(key);
    if (!live)
        return firstAttempts(attempts);

    QSet<QString> active;
    for (const GroqModel& model : *live)
        if (model.active)
            active.insert(model.id);
    // Walking attempts rather than the live list keeps the configured order of preference. The cut
    // comes after the filter, so inactive names do not use up places.
    QStringList usable;
    for (const QString& id : attempts)
        if (active.contains(id))
            usable << id;
    if (!usable.isEmpty())
        return firstAttempts(usable);

    // None of the configured names is active for this key, so the live list itself supplies the
    // candidates.
    std::vector<GroqModel> chat;
    for (const GroqModel& model : *live)
        if (model.active && !looksNonChat(model.id))
            chat.push_back(model);
    // Largest context window first, a missing one counting as 0: windows of 8192, none and 131072
    // come out as 131072, 8192, none. The sort is stable, so models with equal windows keep the
    // service's order.
    std::stable_sort(chat.begin(), chat.end(), [](const GroqModel& a, const GroqModel& b) {
        return a.contextWindow.value_or(0) > b.contextWindow.value_or(0);
    });
    QStringList picked;
    for (const GroqModel& model : chat)
        picked << model.id;
    picked = dedupe(picked).mid(0, limits::kLiveModelPicks);
    // An empty live list, or one without an active chat model, ends here with the configured
    // names, so the caller still has something to try.
    return picked.isEmpty() ? firstAttempts(attempts) : picked;
}

} // namespace vd
