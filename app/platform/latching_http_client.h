#pragma once

#include "platform/http_client.h"

#include <mutex>
#include <optional>

namespace vd {

// An HttpClient for one run of a background job. Once a request got no answer at all (a
// time-out, a refused or unreachable host), every later request of this object fails at once with
// that same error instead of waiting out its own limits, so a job that is offline ends within one
// limit per service rather than one per request.
class LatchingHttpClient {
public:
    explicit LatchingHttpClient(HttpClient client)
        : m_client(std::move(client)) {}

    // Throws HttpError, like HttpClient::send.
    HttpResponse send(const HttpRequest& request) const;
    HttpResponse get(const QString& path, const HttpQuery& query = {}) const;

    // The first unanswered request's error, once there was one.
    std::optional<HttpError> unreachable() const;
    const HttpClient& client() const { return m_client; }

private:
    HttpClient m_client;
    mutable std::mutex m_mutex;
    mutable std::optional<HttpError> m_unreachable;
};

} // namespace vd
