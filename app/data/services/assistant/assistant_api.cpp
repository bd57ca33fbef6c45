/*
 * Answers the user's questions through a language model with the user's own key, and keeps the
 * transcript and the consent. Work runs in onWorker or onData jobs that copy what they need, so
 * they do not depend on the AssistantApi object. answer takes a turn, reads the key, builds the
 * prompts and tries the models in order, collecting source links from the tool answers on the way.
 * ask makes a single call to a given model. Consent is stored as a fingerprint of the notice text,
 * so it holds only for that wording.
 */
#include "data/services/assistant/public/assistant_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/assistant/assistant_prompts.h"
#include "data/services/assistant/assistant_tools.h"
#include "data/services/assistant/chat_transcript.h"
#include "data/services/assistant/llm_model_config_service.h"
#include "data/services/assistant/llm_service.h"
#include "platform/http_error.h"
#include "platform/platform.h"
#include "platform/preferences.h"

#include <QCryptographicHash>
#include <QSemaphore>
#include <mutex>

namespace vd {

namespace {

// Questions of two windows may run side by side; more wait their turn.
class QuestionTurn {
public:
    // Blocks the calling thread until one of the two places is free. The destructor gives the
    // place back on every way out, exceptions included.
    QuestionTurn() { turns().acquire(); }
    ~QuestionTurn() { turns().release(); }
    // A copy would release a place it never acquired and let a third question in.
    QuestionTurn(const QuestionTurn&) = delete;
    QuestionTurn& operator=(const QuestionTurn&) = delete;

private:
    static QSemaphore& turns() {
        // Shared by the whole process and created on first use, which C++ guarantees to happen
        // once even when threads race for it.
        static QSemaphore two(2);
        return two;
    }
};

ApiProvider keyProviderOf(LlmProvider provider) {
    return provider == LlmProvider::groq ? ApiProvider::groq : ApiProvider::openai;
}

// A key of only spaces counts as no key, and outer spaces are cut off before it is used.
std::optional<QString> storedKey(LlmProvider provider) {
    const std::optional<QString> key = ApiKeyStorage().read(keyProviderOf(provider));
    return key && !key->trimmed().isEmpty() ? std::optional<QString>(key->trimmed()) : std::nullopt;
}

QString noticeFingerprint(const QString& notice) {
    return QString::fromLatin1(QCryptographicHash::hash(notice.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Looks for "tool" in the error's text, in any case, because that is what tells answer to try the
// same model again without tools. Exceptions not derived from std::exception have no text to
// search and give false.
bool mentionsTool(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what()).toLower().contains(QLatin1String("tool"));
    } catch (...) {
    }
    return false;
}

} // namespace

// Each provider has its own key, so consent for one does not cover the other.
QString AssistantApi::consentKey(LlmProvider provider) {
    return QStringLiteral("assistant.consent.") + enumName(provider);
}

std::vector<ChatMessage> AssistantApi::messagesToSend(const std::vector<ChatMessage>& messages) {
    const std::size_t keep = assistant_limits::kTranscriptMessages;
    // The test comes first because the sizes are unsigned and the subtraction would wrap round for
    // a short conversation. With a limit of 40, 45 messages start at index 5 and 12 messages start
    // at 0.
    const std::size_t first = messages.size() > keep ? messages.size() - keep : 0;
    return {messages.begin() + std::ptrdiff_t(first), messages.end()};
}

// True for failures that another model would meet as well: no connection, a cancelled request, a
// timeout, or a key refused with 401 or 403. Other errors, such as a 429 or a 500, return false,
// and answer goes on to the next model.
bool AssistantApi::endsAllAttempts(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const HttpError& e) {
        const std::optional<int> status = e.status();
        return e.isOffline() || e.kind() == HttpError::Kind::cancelled ||
               (e.kind() == HttpError::Kind::badResponse && status && (*status == 401 || *status == 403));
    } catch (const TimeoutError&) {
        return true;
    } catch (const std::invalid_argument&) {
        return true; // an address the key may not go to: the same for every model
    } catch (...) {
    }
    return false;
}

QStringList AssistantApi::sourceLinksIn(const QString& toolName, const QString& toolAnswer) {
    QStringList links;
    // The last argument turns exceptions off, so text that is not JSON gives a discarded value,
    // which is not an object, and no links.
    const auto answer = nlohmann::ordered_json::parse(toolAnswer.toStdString(), nullptr, false);
    if (!answer.is_object())
        return links;
    // A member that is missing or not a string is passed over, because get would throw on a value
    // of another type.
    const auto add = [&](const nlohmann::ordered_json& holder, const char* member) {
        if (const auto found = holder.find(member); found != holder.end() && found->is_string())
            links << QString::fromStdString(found->get<std::string>());
    };
    const auto each = [&](const char* list, const char* member) {
        if (const auto found = answer.find(list); found != answer.end() && found->is_array())
            for (const auto& item : *found)
                if (item.is_object())
                    add(item, member);
    };
    // Only the catalogue's own fields: a planting's note may hold any address at all.
    if (toolName == QLatin1String("get_harvest_uses")) {
        each("uses", "url");
        if (const auto authority = answer.find("national_authority");
            authority != answer.end() && authority->is_object())
            add(*authority, "url");
    } else if (toolName == QLatin1String("search_breed_catalog")) {
        each("matches", "sourceUrl");
    }
    return links;
}

// consent compares the stored fingerprint with this text, so changing a word, the host or the
// display name makes the app ask again. The 40 messages are written out here, while messagesToSend
// takes its limit from kTranscriptMessages, so the two must be changed together.
QString AssistantApi::consentNotice(LlmProvider provider, const QString& host) {
    const QString name = llmProviderInfo(provider).displayName;
    return QStringLiteral("Your question goes to ") + host + QStringLiteral(" with your own ") + name +
           QStringLiteral(" key, under ") + name +
           QStringLiteral(
               "'s terms of service. The assistant sends:\n"
               "• your question and the conversation so far (its last 40 messages);\n"
               "• your hardiness zone, address and coordinates, which animals you keep and how many;\n"
               "• when the model asks for them: your plantings (names, status, dates, bed, notes up to 200 "
               "characters), reminders, flock, hive and livestock summaries, and facts from the app's "
               "catalogues.\n"
               "The last 40 messages stay on this device and in its backups until you start a new chat.");
}

AssistantApi::AssistantApi(std::shared_ptr<GardenDatabase> db, LlmTimeLimits limits)
    : m_db(std::move(db))
    , m_tools(AssistantTools::definitions())
    , m_limits(limits) {
    // The tools read through a database of their own on the same file, on the chat's tool threads.
    m_executor = [db = m_db](const QString& name, const nlohmann::ordered_json& arguments,
                             const HttpCancelToken& cancel) {
        return AssistantTools(*db).execute(name, arguments, cancel);
    };
}

// Sets no database, so answer works with empty prompts when built this way.
AssistantApi::AssistantApi(std::vector<LlmTool> tools, LlmToolExecutor executor, LlmTimeLimits limits)
    : m_tools(std::move(tools))
    , m_executor(std::move(executor))
    , m_limits(limits) {}

// Groq is asked first and wins when both providers have a key. No key at all is an empty value,
// not a failure.
QFuture<Result<std::optional<LlmProvider>>> AssistantApi::keyedProvider() const {
    return onWorker([] {
        for (const LlmProvider provider : {LlmProvider::groq, LlmProvider::openai})
            if (storedKey(provider))
                return std::optional<LlmProvider>(provider);
        return std::optional<LlmProvider>();
    });
}

QFuture<Result<QStringList>> AssistantApi::attemptsFor(LlmProvider provider) const {
    return onWorker([provider] {
        // Only Groq's list of models is looked up with the key; for the other provider none is
        // passed.
        const std::optional<QString> key = provider == LlmProvider::groq ? storedKey(provider) : std::nullopt;
        return LlmModelConfigService().attemptsFor(provider, key);
    });
}

QFuture<Result<QString>> AssistantApi::ask(AssistantQuestion question,
                                           std::shared_ptr<HttpCancelToken> cancel) const {
    LlmChatOptions options{.cancel = std::move(cancel)};
    // Without useTools both the tools and the executor stay empty, so the model is offered none.
    if (question.useTools) {
        options.tools = m_tools;
        options.toolExecutor = m_executor;
    }
    return onWorker([question = std::move(question), options = std::move(options),
                     limits = m_limits]() -> Result<QString> {
        // The turn is taken inside the job, so waiting holds up a worker thread and not the
        // caller.
        const QuestionTurn turn;
        const std::optional<QString> key = storedKey(question.provider);
        if (!key)
            return Failure::refused(QStringLiteral("No key for %1 is stored.")
                                        .arg(llmProviderInfo(question.provider).displayName));
        return LlmService(limits).chat(*key, question.messages, question.model, question.provider,
                                       question.systemPrompt, options);
    });
}

// Tries each model in turn until one answers. A failure that endsAllAttempts recognises stops the
// loop, one that mentions tools gets the same model a second try without them, and any other moves
// on. The caller sees the last failure only.
QFuture<Result<AssistantAnswer>> AssistantApi::answer(AssistantConversation conversation,
                                                      std::shared_ptr<HttpCancelToken> cancel) const {
    return onWorker([conversation = std::move(conversation), cancel = std::move(cancel), db = m_db,
                     tools = m_tools, executor = m_executor, limits = m_limits]() -> Result<AssistantAnswer> {
        const QuestionTurn turn;
        // The key is read for every question: one added in the settings counts at once.
        const std::optional<QString> key = storedKey(conversation.provider);
        if (!key)
            return Failure::notFound(QStringLiteral("No key for %1 is stored.")
                                         .arg(llmProviderInfo(conversation.provider).displayName));
        const QStringList models = LlmModelConfigService().attemptsFor(
            conversation.provider, conversation.provider == LlmProvider::groq ? key : std::nullopt);
        const AssistantPrompts prompts = db ? buildAssistantPrompts(*db) : AssistantPrompts{};
        const std::vector<ChatMessage> messages = messagesToSend(conversation.messages);
        const LlmService llm(limits);
        // Shared by the tool callback and this job. The mutex is needed because tool calls run on
        // the chat's own threads and may add links at the same time.
        auto links = std::make_shared<std::pair<std::mutex, QStringList>>();
        const LlmToolExecutor noting = [executor, links](const QString& name,
                                                         const nlohmann::ordered_json& arguments,
                                                         const HttpCancelToken& token) {
            // The tool runs before the lock is taken, so a slow one does not hold up the others.
            QString result = executor(name, arguments, token);
            const QStringList found = sourceLinksIn(name, result);
            const std::lock_guard lock(links->first);
            links->second << found;
            return result;
        };
        const auto answered = [&](QString text) {
            const std::lock_guard lock(links->first);
            return AssistantAnswer{std::move(text), links->second};
        };
        // noting is never empty, even around an empty executor. Passing the empty one through lets
        // the chat see that there is none, instead of calling noting and getting
        // std::bad_function_call.
        const LlmChatOptions withTools{
            .tools = tools, .toolExecutor = executor ? noting : executor, .cancel = cancel};
        const LlmChatOptions withoutTools{.cancel = cancel};
        std::exception_ptr last;
        for (const QString& model : models) {
            try {
                return answered(
                    llm.chat(*key, messages, model, conversation.provider, prompts.tools, withTools));
            } catch (...) {
                // Kept beyond the catch block, because the checks below and the final failureOf
                // need the exception after the handler has ended.
                last = std::current_exception();
            }
            if (endsAllAttempts(last))
                break;
            // The second try uses prompts.list, the prompt meant for a chat without tools. If
            // model A rejects tools and then fails again with a 500, model B starts over with
            // tools.
            if (mentionsTool(last)) {
                try {
                    return answered(
                        llm.chat(*key, messages, model, conversation.provider, prompts.list, withoutTools));
                } catch (...) {
                    last = std::current_exception();
                }
                if (endsAllAttempts(last))
                    break;
            }
        }
        // Still null only if the list of models was empty, since each failed try sets it.
        if (!last)
            return Failure{FailureKind::unexpected, QStringLiteral("Unknown error"), 0, {}, {}};
        return failureOf(last);
    });
}

QFuture<Result<AssistantPrompts>> AssistantApi::prompts() const {
    return onData([db = m_db] { return buildAssistantPrompts(*db); });
}

QFuture<Result<std::vector<ChatMessage>>> AssistantApi::loadTranscript() const {
    return onData([db = m_db] {
        // No stored entry means no chat yet and gives an empty list.
        const std::optional<CacheEntry> entry = CacheStore(*db).read(kTranscriptKey);
        return entry ? decodeTranscript(entry->value) : std::vector<ChatMessage>{};
    });
}

QFuture<Result<void>> AssistantApi::saveTranscript(std::vector<ChatMessage> messages) const {
    return onData([db = m_db, messages = std::move(messages)] {
        CacheStore(*db).write(kTranscriptKey, encodeTranscript(messages));
    });
}

QFuture<Result<void>> AssistantApi::clearTranscript() const {
    return onData([db = m_db] { CacheStore(*db).remove(kTranscriptKey); });
}

// Builds the notice as it reads today and compares its fingerprint with the stored one. Without
// Preferences, or with nothing stored, consent counts as not given.
QFuture<Result<AssistantConsent>> AssistantApi::consent(LlmProvider provider) const {
    return onWorker([provider] {
        AssistantConsent out;
        out.host = LlmService::clientFor(provider).baseUrl().host();
        out.notice = consentNotice(provider, out.host);
        const auto prefs = Platform::get<Preferences>();
        const std::optional<QString> stored = prefs ? prefs->getString(consentKey(provider)) : std::nullopt;
        out.given = stored && *stored == noticeFingerprint(out.notice);
        return out;
    });
}

// Takes the notice the user was shown instead of building it again, so the stored fingerprint is
// of the text that was agreed to. If the notice has changed by then, consent still reports it as
// not given.
QFuture<Result<void>> AssistantApi::giveConsent(LlmProvider provider, QString notice) const {
    return onWorker([provider, notice = std::move(notice)] {
        // Without Preferences nothing is stored and no failure is raised here, so the next consent
        // call reports it as not given.
        if (const auto prefs = Platform::get<Preferences>())
            prefs->setString(consentKey(provider), noticeFingerprint(notice));
    });
}

} // namespace vd
