/*
 * Plays the model's side and the tools' side of a chat, so that a test can drive both. Reply
 * bodies come from answerReply() or toolReply(), which wrap a message through chatReply(), and
 * reach ChatStandIn by script() or always(). RecordingExecutor supplies the function that answers
 * tool calls. ChatStandIn guards its request counter and RecordingExecutor its call list with a
 * mutex, as calls may come from other threads.
 */
#pragma once

// A chat-completions service on 127.0.0.1 for the assistant's tests: it answers each request from
// a script (the request's number and body in, a reply out) and keeps the bodies it was sent.

#include "data/services/assistant/llm_service.h"
#include "support/local_http_server.h"

#include <QMutex>
#include <QMutexLocker>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

namespace vd::test {

using Json = nlohmann::ordered_json;

inline const QString kGroqChatPath = QStringLiteral("/openai/v1/chat/completions");

// {"choices": [{"message": <message>}]}
inline QByteArray chatReply(const Json& message) {
    Json reply;
    reply["id"] = "chatcmpl-1";
    reply["choices"] = Json::array({Json{{"index", 0}, {"message", message}}});
    return QByteArray::fromStdString(reply.dump());
}

inline QByteArray answerReply(const std::string& content) {
    return chatReply(Json{{"role", "assistant"}, {"content", content}});
}

// arguments is stored as given: a Json string stays encoded text, an object is nested, and null
// leaves the member out.
inline Json toolCall(const std::string& id, const std::string& name, const Json& arguments) {
    Json call{{"id", id}, {"type", "function"}, {"function", Json{{"name", name}}}};
    if (!arguments.is_null())
        call["function"]["arguments"] = arguments;
    return call;
}

// calls has to be a JSON array, even for a single call.
inline QByteArray toolReply(const Json& calls, const Json& content = nullptr) {
    return chatReply(Json{{"role", "assistant"}, {"content", content}, {"tool_calls", calls}});
}

inline LlmTool searchTool() {
    return {QStringLiteral("search_plantings"), QStringLiteral("Find plantings by name."),
            Json{{"type", "object"},
                 {"properties", Json{{"query", Json{{"type", "string"}, {"description", "Text to look for"}}},
                                     {"limit", Json{{"type", "integer"}}}}},
                 {"required", Json::array({"query"})}}};
}

class ChatStandIn {
public:
    using Script = std::function<LocalHttpServer::Route(int index, const Json& body)>;

    // m_scope is initialised from server, so server has to stay declared before it.
    explicit ChatStandIn(const QString& service = QStringLiteral("groqApi"))
        : m_scope(server.serve(service)) {}

    // Requests are numbered from 0 again for each new script.
    void script(Script script) {
        {
            QMutexLocker lock(&m_mutex);
            m_seen = 0;
        }
        server.handle(kGroqChatPath, [this, script](const LocalHttpServer::Request& request) {
            const Json body = Json::parse(request.body.toStdString(), nullptr, false);
            int index = 0;
            {
                QMutexLocker lock(&m_mutex);
                // Numbered under the lock, but the script runs after its release, so a slow script
                // does not hold up the numbering.
                index = m_seen++;
            }
            return script(index, body);
        });
    }
    void always(const QByteArray& reply) {
        script([reply](int, const Json&) { return LocalHttpServer::Route{.body = reply}; });
    }

    std::vector<Json> bodies() const {
        std::vector<Json> out;
        // A body that is not JSON keeps its place as a discarded value.
        for (const auto& request : server.requests())
            out.push_back(Json::parse(request.body.toStdString(), nullptr, false));
        return out;
    }

    LocalHttpServer server;

private:
    std::unique_ptr<ScopedServiceOverride> m_scope;
    QMutex m_mutex;
    int m_seen = 0;
};

// An executor that records its calls and answers from `answer`.
class RecordingExecutor {
public:
    struct Call {
        QString name;
        Json arguments;
    };
    // Not guarded by m_mutex, so set it before calls begin.
    std::function<QString(const QString&, const Json&)> answer = [](const QString&, const Json&) {
        return QStringLiteral("3 tomato plantings");
    };

    // The returned function keeps a pointer to this recorder, which must outlive it. The lock is
    // released before answer runs, so answer may itself use calls().
    LlmToolExecutor executor() {
        return [this](const QString& name, const Json& arguments, const HttpCancelToken&) {
            {
                QMutexLocker lock(&m_mutex);
                m_calls.push_back({name, arguments});
            }
            return answer(name, arguments);
        };
    }
    void clear() {
        QMutexLocker lock(&m_mutex);
        m_calls.clear();
    }
    std::vector<Call> calls() const {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }

private:
    mutable QMutex m_mutex;
    std::vector<Call> m_calls;
};

} // namespace vd::test
