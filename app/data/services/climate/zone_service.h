#pragma once

#include "platform/http_client.h"

#include <QString>
#include <optional>

namespace vd {

// The hardiness zone of a United States ZIP code from a ZIP-to-zone service. Blocking.
// Failures are not caught: a transport failure, a time-out, a status of 500 or more, or a body
// that is not JSON raise HttpError; any other status or an answer without a zone gives none.
class ZoneService {
public:
    static constexpr const char* kService = "zipZone";

    ZoneService();
    explicit ZoneService(HttpClient client);

    // "10001-1234" asks for /10001.json; fewer than five digits sends nothing.
    std::optional<QString> lookupByZip(const std::optional<QString>& postalCode) const;

    static HttpClient defaultClient();

private:
    HttpClient m_client;
};

} // namespace vd
