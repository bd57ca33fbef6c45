#pragma once

#include "data/services/plant_names/public/crop_name_suggestion.h"
#include "platform/latching_http_client.h"

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;
struct Crop;

// Completes half-known crop names from the iNaturalist taxa search: a crop named by its latin
// binomial gets its common name, a crop with only a common name gets its latin name, and only on
// an exact match of the name already stored. Blocking; one request per crop, one after another.
class NameResolutionService {
public:
    static constexpr const char* kService = "inaturalist";

    using Direction = CropNameDirection;

    explicit NameResolutionService(GardenDatabase& db);
    NameResolutionService(GardenDatabase& db, HttpClient client);

    static HttpClientOptions defaultOptions();
    // What a crop's names leave to find; none when both are known (or the name is Latin and a
    // different Latin name is stored).
    static std::optional<Direction> directionFor(const Crop& crop) { return _directionFor(crop); }

    // Whether some crop has a direction.
    bool hasPending();
    // Resolves every crop with a direction; a failing crop is skipped. The number updated.
    int fillExactMatches();

    // The first request that went unanswered, when one did (the rest of the run asked nothing).
    std::optional<HttpError> unreachable() const { return m_client.unreachable(); }

private:
    friend struct NameResolutionServiceTestAccess; // the tests check the name shapes directly

    // 2 to 4 words, "Genus species ..." (a capitalised word, then a lower-case one).
    static bool _isLatinShape(const QString& name);
    static std::optional<Direction> _directionFor(const Crop& crop);
    // Throws HttpError when the service cannot be reached or answers unreadable JSON.
    bool _resolveOne(const Crop& crop, Direction direction);

    GardenDatabase& m_db;
    LatchingHttpClient m_client;
};

} // namespace vd
