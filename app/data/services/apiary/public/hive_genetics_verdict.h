#pragma once

#include "data/services/apiary/public/hive_genetics.h"

#include <cstdint>
#include <optional>

namespace vd {

// In rising order of merit; `insufficient` until the queen has enough inspections of her own.
enum class GeneticsVerdict { insufficient, problematic, average, strong };

// How a trait score's bar is coloured.
enum class GeneticsBarTone { primary, tertiary, error };

// The queen's composite: the plain mean of the scores present (the swarm score always among them),
// or with `weighted` the heritability-weighted mean (temperament 0.4, hygienic 0.3, brood 0.2,
// swarm 0.1; a missing score drops out with its weight).
double geneticsComposite(const HiveGenetics& genetics, bool weighted);
// A stored minimum below 1 counts as 1 (a queen with no inspection is never judged).
GeneticsVerdict geneticsVerdict(std::int64_t ownInspections, std::int64_t minimumSamples, double composite);
// The part of the bar a score fills: (score - 1) / 4 of a score clamped to 1..5; 0 without one.
double geneticsBarFill(std::optional<double> score);
GeneticsBarTone geneticsBarTone(double score);

} // namespace vd
