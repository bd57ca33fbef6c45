#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vd {

enum class TrophicBucket { plants, invertebrates, birds, fungiOther, vertebrates };

// One species as the biodiversity card shows it.
struct SpeciesEntry {
    QString name;
    QString latinName;
    TrophicBucket bucket = TrophicBucket::plants;
    bool alsoPlanted = false; // it comes from the user's plantings

    bool operator==(const SpeciesEntry&) const = default;
};

// The property's biodiversity: a score from 0 to 100 and the species lists behind it.
struct BiodiversityScore {
    int score = 0;
    int speciesCount = 0;
    int nativeCount = 0;
    int invasiveCount = 0;
    std::set<TrophicBucket> bucketsPresent;
    int multiSeasonCount = 0; // wildlife seen in two or more seasons
    std::optional<QDateTime> lastSyncedAt;
    std::vector<SpeciesEntry> natives;
    std::vector<SpeciesEntry> invasives;
    std::vector<SpeciesEntry> multiSeason;
    // In the order each bucket first appeared.
    std::vector<std::pair<TrophicBucket, std::vector<SpeciesEntry>>> byBucket;
};

} // namespace vd
