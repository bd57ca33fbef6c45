#pragma once

#include "data/services/recommendation/public/livestock_recommender.h"

namespace vd {

class GardenDatabase;

// Gathers what the livestock recommender reads (the breed catalogue, the active place's animals,
// outline and kind, the saved preferences), runs it, and keeps the preferences. Database errors
// reach the caller.
class LivestockRecommendationService {
public:
    static constexpr const char* kDomain = "livestock";

    explicit LivestockRecommendationService(GardenDatabase& db)
        : m_db(db) {}

    // For the place's animals and outline (and those of no place).
    std::vector<LivestockKindRec> recommend(const std::optional<QString>& propertyId);
    LivestockRecInput gather(const std::optional<QString>& propertyId);
    LivestockPrefsData loadPrefs();
    // The stored extras with the given ones written over them, then the given values.
    void savePrefs(const LivestockPrefsData& prefs);

private:
    GardenDatabase& m_db;
};

// The area of a place's outline; none without one, when it cannot be read or encloses nothing.
std::optional<double> outlineAcres(const std::optional<QString>& polygonJson);

} // namespace vd
