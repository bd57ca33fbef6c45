#pragma once

#include "data/services/recommendation/public/recommendation_engine.h"

#include <QSet>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vd {

// What the user wants birds for; not the bird trait `PoultryPurpose`.
enum class PoultryPurposePref { any, eggs, meat, dual, ornamental };

// The saved poultry suggestion preferences; keys of other versions are kept as extras.
struct PoultryPrefsData {
    PoultryPurposePref purpose = PoultryPurposePref::any;
    bool wantCalm = false;
    bool wantHeritage = false;
    nlohmann::ordered_json extras = nlohmann::ordered_json::object();

    // A key that cannot be read falls back to its default alone; unreadable text gives the defaults.
    static PoultryPrefsData fromJson(const std::optional<QString>& text);
    nlohmann::ordered_json toJson() const;
};

struct PoultryBreedFacts {
    QString id{};
    QString name{};
    std::optional<QString> purpose{};
    std::optional<QString> eggColorGroup{};
    std::optional<std::int64_t> eggsPerYearMin{};
    std::optional<std::int64_t> eggsPerYearMax{};
    std::optional<QString> temperamentGroup{};
    bool heritage = false;
    std::optional<QString> conservationStatus{};
    std::optional<double> weightHenLbs{};
    std::optional<QString> blurb{};
    std::optional<QString> sourceName{};
};

struct PoultryRecInput {
    std::vector<PoultryBreedFacts> breeds;
    PoultryPrefsData prefs;
    // Lower-cased groups of the breeds in the flock.
    QSet<QString> flockEggColors;
    QSet<QString> flockTemperaments;
};

// Ranks a kind's breeds for the user's flock.
class PoultryRecommender {
public:
    std::vector<RecResult> rank(const PoultryRecInput& input, int limit = 10) const;
};

QString poultryPurposePrefName(PoultryPurposePref purpose);

} // namespace vd
