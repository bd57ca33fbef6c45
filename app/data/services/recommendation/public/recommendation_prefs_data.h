#pragma once

#include "data/services/recommendation/public/plant_recommender.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vd {

// The user's plant priorities; every other key of the stored object is kept as it was.
struct RecommendationPrefsData {
    std::vector<PlantPriority> priorities;
    nlohmann::ordered_json extras = nlohmann::ordered_json::object();

    // Unreadable text (bad JSON, not an object, priorities not a list of texts) reads as empty.
    static RecommendationPrefsData fromJson(const std::optional<QString>& text);
    nlohmann::ordered_json toJson() const;
    bool operator==(const RecommendationPrefsData&) const = default;
};

} // namespace vd
