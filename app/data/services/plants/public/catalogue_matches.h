#pragma once

#include "data/rows/crops_row.h"
#include "data/rows/plantings_row.h"
#include "data/rows/varieties_row.h"

#include <QDate>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

// 1 minus the edit distance over the longer length, of the trimmed, lower-cased names.
double nameSimilarity(const QString& a, const QString& b);

// A variety of the list whose name is close to the typed one (similarity of at least 0.8),
// leaving out the placeholder "Unspecified" and exact matches; the first of equal best ones.
struct VarietyMatch {
    Variety variety;
    double similarity = 0;
};
std::optional<VarietyMatch> findPlausibleVarietyMatch(const std::vector<Variety>& varieties,
                                                      const QString& typed);

// The crop the typed name plausibly duplicates: the name matcher's best crop when it rates the
// name matched or guessed (two near-equal best crops leave it unmatched, so nothing is offered).
std::optional<Crop> findPlausibleCropMatch(const std::vector<Crop>& crops, const QString& typed);

// The crop a photo identification names: the first crop of the list (kept in name order) whose
// lower-cased latin name or name equals the lower-cased scientific name, or, with a common name,
// whose lower-cased name or latin name equals it lower-cased. Nothing is trimmed.
std::optional<Crop> findIdentifiedCrop(const std::vector<Crop>& crops, const QString& scientificName,
                                       const std::optional<QString>& commonName);

} // namespace vd
