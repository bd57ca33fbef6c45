#pragma once

#include "data/enums.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vd {

// clang-format off
VD_ENUM(BirdTraitField, combType, eggColor, legColor, broodiness, temperament, coldHardy, heatHardy, purpose,
        weight4MoLb, eggsPerYear, foragingAbility, flightiness, weightLb, heritage)
// clang-format on

// type, name: the fields in the order they are written.
#define VD_BIRD_TRAIT_FIELDS(X)                                                                              \
    X(CombType, combType)                                                                                    \
    X(EggColor, eggColor)                                                                                    \
    X(QString, legColor)                                                                                     \
    X(BroodinessLevel, broodiness)                                                                           \
    X(std::int64_t, temperament)                                                                             \
    X(bool, coldHardy)                                                                                       \
    X(bool, heatHardy)                                                                                       \
    X(PoultryPurpose, purpose)                                                                               \
    X(double, weight4MoLb)                                                                                   \
    X(std::int64_t, eggsPerYear)                                                                             \
    X(std::int64_t, foragingAbility)                                                                         \
    X(std::int64_t, flightiness)                                                                             \
    X(double, weightLb)                                                                                      \
    X(bool, heritage)                                                                                        \
    X(QString, feedingPlan)

// One optional change per field: absent leaves the field, a value or none replaces it.
struct BirdTraitChanges {
#define VD__BIRD_CHANGE(T, name) std::optional<std::optional<T>> name{};
    VD_BIRD_TRAIT_FIELDS(VD__BIRD_CHANGE)
#undef VD__BIRD_CHANGE
};

// A bird's breeding_traits_json. Keys it does not know are kept and written first, in their
// stored order; a known key whose value it cannot read is kept as stored until its field is set.
// The old spelling "weight4moLb" is read and written back as "weight4MoLb".
struct BirdBreedingTraits {
#define VD__BIRD_FIELD(T, name) std::optional<T> name{};
    VD_BIRD_TRAIT_FIELDS(VD__BIRD_FIELD)
#undef VD__BIRD_FIELD
    nlohmann::ordered_json extras = nlohmann::ordered_json::object();
    nlohmann::ordered_json unread = nlohmann::ordered_json::object();

    // NULL, empty, unreadable or non-object text gives empty traits. Never throws.
    static BirdBreedingTraits decode(const std::optional<QString>& json);
    // None when the text is not a JSON object (NULL and empty text read as empty traits).
    static std::optional<BirdBreedingTraits> tryDecode(const std::optional<QString>& json);
    nlohmann::ordered_json toJson() const;
    // The compact object text, or none when nothing is left to store.
    std::optional<QString> encode() const;
    bool isEmpty() const;
    BirdBreedingTraits copyWith(const BirdTraitChanges& changes) const;
    BirdBreedingTraits withFeedingPlan(const std::optional<QString>& plan) const;
    BirdBreedingTraits withBroodiness(const std::optional<BroodinessLevel>& level) const;
    bool operator==(const BirdBreedingTraits&) const = default;
};

// The trait inputs a kind shows, in their order.
const std::vector<BirdTraitField>& traitFieldsFor(PoultryKind kind);

} // namespace vd
