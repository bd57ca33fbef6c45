#pragma once

#include "platform/http_error.h"

#include <exception>
#include <optional>

namespace vd {

// What kind of network failure an error was, as a value: what the texts that name it ("the request
// timed out", "couldn't connect", the status) need once the error itself is gone.
struct NetworkFailure {
    enum class Source {
        http,   // the HTTP client's own failure (HttpError)
        socket, // a socket failure outside the HTTP client (SocketError)
        timeout // a time limit outside the HTTP client (TimeoutError)
    };
    Source source = Source::http;
    // The HTTP client's kind, its response's status and whether an unknown one came from a socket.
    HttpError::Kind httpKind = HttpError::Kind::unknown;
    std::optional<int> status = std::nullopt;
    bool causedBySocket = false;

    // No answer reached us: a time-out, a refused or unreachable host, a TLS failure.
    bool isOffline() const;
    // One of the HTTP client's three time-outs, or a time limit outside it.
    bool timedOut() const;

    // The network failure `error` is; none for any other error.
    static std::optional<NetworkFailure> of(const std::exception& error);

    bool operator==(const NetworkFailure&) const = default;
};

} // namespace vd
