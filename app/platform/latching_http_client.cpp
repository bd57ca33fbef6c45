#include "platform/latching_http_client.h"

namespace vd {

HttpResponse LatchingHttpClient::send(const HttpRequest& request) const {
    if (auto earlier = unreachable())
        throw *earlier;
    try {
        return m_client.send(request);
    } catch (const HttpError& e) {
        if (e.isOffline()) {
            const std::lock_guard lock(m_mutex);
            if (!m_unreachable)
                m_unreachable = e;
        }
        throw;
    }
}

HttpResponse LatchingHttpClient::get(const QString& path, const HttpQuery& query) const {
    return send(HttpRequest{.path = path, .query = query});
}

std::optional<HttpError> LatchingHttpClient::unreachable() const {
    const std::lock_guard lock(m_mutex);
    return m_unreachable;
}

} // namespace vd
