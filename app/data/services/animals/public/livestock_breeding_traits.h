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

// type, name: the fields in the order they are written.
#define VD_LIVESTOCK_TRAIT_FIELDS(X)                                                                         \
    X(double, milkYieldPeakLbPerDay)                                                                         \
    X(double, milkYieldGalPerDay)                                                                            \
    X(double, butterfatPct)                                                                                  \
    X(double, proteinPct)                                                                                    \
    X(std::int64_t, lactationLengthDays)                                                                     \
    X(bool, polled)                                                                                          \
    X(ParasiteResistanceLevel, parasiteResistance)                                                           \
    X(LivestockPurpose, purpose)                                                                             \
    X(QString, coatType)                                                                                     \
    X(std::int64_t, marbling)                                                                                \
    X(std::int64_t, calvingEase)                                                                             \
    X(FiberType, fiberType)                                                                                  \
    X(double, micronCount)                                                                                   \
    X(double, stapleLengthIn)                                                                                \
    X(std::int64_t, typicalLambs)                                                                            \
    X(double, growthRateLbPerDay)                                                                            \
    X(std::int64_t, typicalLitterSize)                                                                       \
    X(std::int64_t, mothering)                                                                               \
    X(bool, heritage)                                                                                        \
    X(RabbitWeightClass, weightClass)                                                                        \
    X(QString, color)                                                                                        \
    X(double, fiberYieldOzPerYear)                                                                           \
    X(QString, feedingPlan)

// One optional change per field: absent leaves the field, a value or none replaces it.
struct LivestockTraitChanges {
#define VD__LIVESTOCK_CHANGE(T, name) std::optional<std::optional<T>> name{};
    VD_LIVESTOCK_TRAIT_FIELDS(VD__LIVESTOCK_CHANGE)
#undef VD__LIVESTOCK_CHANGE
};

// An animal's breeding_traits_json: the traits the user states and the feeding plan. Keys it does
// not know are kept and written first, in their stored order; a known key whose value it cannot
// read is kept as stored until its field is set.
struct LivestockBreedingTraits {
#define VD__LIVESTOCK_FIELD(T, name) std::optional<T> name{};
    VD_LIVESTOCK_TRAIT_FIELDS(VD__LIVESTOCK_FIELD)
#undef VD__LIVESTOCK_FIELD
    nlohmann::ordered_json extras = nlohmann::ordered_json::object();
    nlohmann::ordered_json unread = nlohmann::ordered_json::object();

    // NULL, empty, unreadable or non-object text gives empty traits. Never throws.
    static LivestockBreedingTraits decode(const std::optional<QString>& json);
    // None when the text is not a JSON object (NULL and empty text read as empty traits).
    static std::optional<LivestockBreedingTraits> tryDecode(const std::optional<QString>& json);
    nlohmann::ordered_json toJson() const;
    // The compact object text, or none when nothing is left to store.
    std::optional<QString> encode() const;
    bool isEmpty() const;
    LivestockBreedingTraits copyWith(const LivestockTraitChanges& changes) const;
    LivestockBreedingTraits withFeedingPlan(const std::optional<QString>& plan) const;
    LivestockBreedingTraits withParasiteResistance(const std::optional<ParasiteResistanceLevel>& level) const;
    // The 22 trait fields the edit form set (values, and blanks where something was stored) over
    // these traits; the plan, the extras and untouched unread keys stay.
    LivestockBreedingTraits withFormTraits(const LivestockBreedingTraits& form) const;
    bool operator==(const LivestockBreedingTraits&) const = default;
};

// The trait inputs a kind shows, in their order.
const std::vector<LivestockTraitField>& traitFieldsFor(LivestockKind kind);

} // namespace vd
