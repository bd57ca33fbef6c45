#include "platform/network_failure.h"

namespace vd {

bool NetworkFailure::isOffline() const {
    switch (source) {
    case Source::socket:
    case Source::timeout:
        return true;
    case Source::http:
        break;
    }
    return HttpError(httpKind, {}, status, causedBySocket).isOffline();
}

bool NetworkFailure::timedOut() const {
    return source == Source::timeout ||
           (source == Source::http &&
            (httpKind == HttpError::Kind::connectTimeout || httpKind == HttpError::Kind::sendTimeout ||
             httpKind == HttpError::Kind::receiveTimeout));
}

std::optional<NetworkFailure> NetworkFailure::of(const std::exception& error) {
    if (const auto* http = dynamic_cast<const HttpError*>(&error))
        return NetworkFailure{Source::http, http->kind(), http->status(), http->causedBySocket()};
    if (dynamic_cast<const SocketError*>(&error))
        return NetworkFailure{Source::socket, HttpError::Kind::unknown, std::nullopt, false};
    if (dynamic_cast<const TimeoutError*>(&error))
        return NetworkFailure{Source::timeout, HttpError::Kind::unknown, std::nullopt, false};
    return std::nullopt;
}

} // namespace vd
