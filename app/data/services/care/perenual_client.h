#pragma once

#include "data/services/care/public/perenual_guide.h"
#include "platform/http_client.h"

#include <QString>

namespace vd {

class GardenDatabase;

// Care facts of a species from the Perenual plant service with the user's own key: the species
// search, then the first match's details. An answer is kept in the key-value cache under
// "perenual." + the lower-cased name, without expiry, and a cached answer is used without any
// request. Blocking, with bounded time-outs: run it off the UI thread. Failures are raised as
// HttpError (the statuses keep their meaning for the friendly text) or std::runtime_error for an
// answer that cannot be read; the key travels in the query and is never part of an error text.
class PerenualClient : public PerenualGuide {
public:
    static constexpr const char* kService = "perenual";

    PerenualClient();
    explicit PerenualClient(HttpClient client);

    PerenualLookup lookup(GardenDatabase& db, const QString& key, const QString& name) const;

    static HttpClient defaultClient();
    static QString cacheKey(const QString& name);

private:
    HttpClient m_client;
};

} // namespace vd
