#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace vd {

// A failure of the HTTP client, by kind, with the response's status when there was a response.
class HttpError : public std::runtime_error {
public:
    enum class Kind { connectTimeout, sendTimeout, receiveTimeout, badCertificate, badResponse, cancelled,
                      connectionError, unknown };

    HttpError(Kind kind, QString message, std::optional<int> status = std::nullopt, bool causedBySocket = false)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_status(status), m_causedBySocket(causedBySocket) {}

    Kind kind() const { return m_kind; }
    std::optional<int> status() const { return m_status; }
    // For unknown failures: the underlying error was a socket failure.
    bool causedBySocket() const { return m_causedBySocket; }

private:
    Kind m_kind;
    std::optional<int> m_status;
    bool m_causedBySocket;
};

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
