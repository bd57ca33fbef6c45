#pragma once

#include "data/enums.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vd {

// clang-format off
VD_ENUM(LivestockTraitField, milkYieldPeakLbPerDay, milkYieldGalPerDay, butterfatPct, proteinPct,
        lactationLengthDays, polled, parasiteResistance, purpose, coatType, marbling, calvingEase, fiberType,
        micronCount, stapleLengthIn, typicalLambs, growthRateLbPerDay, typicalLitterSize, mothering, heritage,
        weightClass, color, fiberYieldOzPerYear)
// clang-format on

// The breeding traits kept in an animal's breeding_traits_json, with the feeding plan the same
// object carries. Keys it does not know are kept and written back unchanged.
struct LivestockBreedingTraits {
    std::optional<double> milkYieldPeakLbPerDay{};
    std::optional<double> milkYieldGalPerDay{};
    std::optional<double> butterfatPct{};
    std::optional<double> proteinPct{};
    std::optional<std::int64_t> lactationLengthDays{};
    std::optional<bool> polled{};
    std::optional<ParasiteResistanceLevel> parasiteResistance{};
    std::optional<LivestockPurpose> purpose{};
    std::optional<QString> coatType{};
    std::optional<std::int64_t> marbling{};
    std::optional<std::int64_t> calvingEase{};
    std::optional<FiberType> fiberType{};
    std::optional<double> micronCount{};
    std::optional<double> stapleLengthIn{};
    std::optional<std::int64_t> typicalLambs{};
    std::optional<double> growthRateLbPerDay{};
    std::optional<std::int64_t> typicalLitterSize{};
    std::optional<std::int64_t> mothering{};
    std::optional<bool> heritage{};
    std::optional<RabbitWeightClass> weightClass{};
    std::optional<QString> color{};
    std::optional<double> fiberYieldOzPerYear{};
    std::optional<QString> feedingPlan{};
    // The keys of the stored object this codec does not know, in their order.
    nlohmann::ordered_json otherKeys = nlohmann::ordered_json::object();

    // Null, empty, unreadable or non-object text gives empty traits; a value of the wrong type
    // reads as none. Never throws.
    static LivestockBreedingTraits decode(const std::optional<QString>& json);
    // The JSON object text, or none when nothing is left to store.
    std::optional<QString> encode() const;
    LivestockBreedingTraits withFeedingPlan(const std::optional<QString>& plan) const;
    bool operator==(const LivestockBreedingTraits&) const = default;
};

// The trait inputs a kind shows, in their order.
const std::vector<LivestockTraitField>& traitFieldsFor(LivestockKind kind);

} // namespace vd
