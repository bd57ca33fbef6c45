#pragma once

#include "platform/http_client.h"

#include <QJsonObject>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

class GardenDatabase;

// What one care lookup found: the species details, or the note that the search had no result.
struct PerenualLookup {
    std::optional<QJsonObject> details;
    std::optional<QString> noResult; // "No Perenual care guide found for "…"."
    bool fromCache = false;
};

// Care facts of a species from the Perenual plant service with the user's own key: the species
// search, then the first match's details. An answer is kept in the key-value cache under
// "perenual." + the lower-cased name, without expiry, and a cached answer is used without any
// request. Blocking, with bounded time-outs: run it off the UI thread. Failures are raised as
// HttpError (the statuses keep their meaning for the friendly text) or std::runtime_error for an
// answer that cannot be read; the key travels in the query and is never part of an error text.
class PerenualClient {
public:
    static constexpr const char* kService = "perenual";

    PerenualClient();
    explicit PerenualClient(HttpClient client);

    PerenualLookup lookup(GardenDatabase& db, const QString& key, const QString& name) const;

    static HttpClient defaultClient();
    static QString cacheKey(const QString& name);
    // Everything from the first quote mark or opening parenthesis on, trimmed.
    static QString stripCultivar(const QString& name);
    // The crop's latin name, else the variety's latin name without its cultivar, else the crop's name.
    static QString queryName(const QString& cropName, const std::optional<QString>& cropLatin,
                             const std::optional<QString>& varietyLatin);
    // The labelled lines of the details view, in order, each only when the answer has it.
    static std::vector<std::pair<QString, QString>> detailRows(const QJsonObject& details);

private:
    HttpClient m_client;
};

} // namespace vd
