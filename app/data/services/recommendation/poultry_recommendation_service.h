#pragma once

#include "data/services/recommendation/public/poultry_recommender.h"

namespace vd {

class GardenDatabase;

// Gathers what the poultry recommender reads (a kind's catalogue breeds, the breeds of the active
// place's birds, the saved preferences), runs it, and keeps the preferences. Database errors reach
// the caller.
class PoultryRecommendationService {
public:
    static constexpr const char* kDomain = "poultry";

    explicit PoultryRecommendationService(GardenDatabase& db)
        : m_db(db) {}

    std::vector<RecResult> recommend(const QString& kind, const std::optional<QString>& propertyId,
                                     int limit = 10);
    PoultryRecInput gather(const QString& kind, const std::optional<QString>& propertyId);
    PoultryPrefsData loadPrefs();
    void savePrefs(const PoultryPrefsData& prefs);

private:
    GardenDatabase& m_db;
};

} // namespace vd
