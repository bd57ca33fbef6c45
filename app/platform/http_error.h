#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace vd {

// A failure of the HTTP client, by kind, with the response's status when there was a response.
// The message names the method and the address without its query (no keys, no user input).
//   connectTimeout  no connection within the connect limit
//   sendTimeout     the request could not be written in time
//   receiveTimeout  connected, but the answer stalled past the receive limit
//   badCertificate  TLS failed
//   badResponse     an answer whose status the caller's policy rejects; status() holds it
//   badBody         an answer that could not be read as the caller expected (broken JSON)
//   cancelled       the caller cancelled the request
//   connectionError refused, unreachable, host not found, reset: no usable connection
//   unknown         anything else
class HttpError : public std::runtime_error {
public:
    enum class Kind {
        connectTimeout,
        sendTimeout,
        receiveTimeout,
        badCertificate,
        badResponse,
        badBody,
        cancelled,
        connectionError,
        unknown
    };

    HttpError(Kind kind, QString message, std::optional<int> status = std::nullopt,
              bool causedBySocket = false)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
        , m_status(status)
        , m_causedBySocket(causedBySocket) {}

    Kind kind() const { return m_kind; }
    std::optional<int> status() const { return m_status; }
    // For unknown failures: the underlying error was a socket failure.
    bool causedBySocket() const { return m_causedBySocket; }
    // No answer reached us: a time-out, a refused or unreachable host, a TLS failure.
    bool isOffline() const {
        return m_kind == Kind::connectTimeout || m_kind == Kind::sendTimeout ||
               m_kind == Kind::receiveTimeout || m_kind == Kind::connectionError ||
               m_kind == Kind::badCertificate || (m_kind == Kind::unknown && m_causedBySocket);
    }

private:
    Kind m_kind;
    std::optional<int> m_status;
    bool m_causedBySocket;
};

// How an HttpError's message ends when a server answered: " (status 404)". The screens that quote
// the message take it off again.
inline QString httpStatusSuffix(int status) {
    return QStringLiteral(" (status %1)").arg(status);
}

// A socket failure outside the HTTP client (DNS, refused, reset).
class SocketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A time limit ran out outside the HTTP client.
class TimeoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vd
