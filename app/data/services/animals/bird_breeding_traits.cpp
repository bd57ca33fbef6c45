/*
 * Converts a bird's traits between stored JSON and typed fields, and lists which traits suit each
 * kind of poultry. VD_BIRD_TRAIT_FIELDS drives decoding, encoding and copying, so the three work
 * on the same set of fields. Keys outside that list travel in extras and are written back on
 * encode, while unread carries per-field notes from decoding through to encoding.
 */
#include "data/services/animals/public/bird_breeding_traits.h"

#include "data/services/animals/breeding/trait_codec.h"

namespace vd {

namespace {

// An earlier spelling of the weight4MoLb key, differing only in the case of one letter. It is read
// but not written: {"weight4moLb": 5.5} decodes into weight4MoLb and is encoded under that name.
constexpr const char* kOldWeight4MoKey = "weight4moLb";

bool isBirdTraitKey(const std::string& key) {
// The field's C++ name is turned into the JSON key, so renaming a field in the list also changes
// the key that stored data is matched against.
#define VD__BIRD_KEY(T, name)                                                                                \
    if (key == #name)                                                                                        \
        return true;
    VD_BIRD_TRAIT_FIELDS(VD__BIRD_KEY)
#undef VD__BIRD_KEY
    return key == kOldWeight4MoKey;
}

} // namespace

std::optional<BirdBreedingTraits> BirdBreedingTraits::tryDecode(const std::optional<QString>& json) {
    const auto object = traitsObjectOf(json);
    if (!object)
        return std::nullopt;
    BirdBreedingTraits t;
#define VD__BIRD_DECODE(T, name) traitDecodeField(*object, #name, t.name, t.unread);
    VD_BIRD_TRAIT_FIELDS(VD__BIRD_DECODE)
#undef VD__BIRD_DECODE
    if (!t.weight4MoLb)
        if (const auto old = object->find(kOldWeight4MoKey); old != object->end())
            if ((t.weight4MoLb = readDouble(*old)))
                t.unread.erase("weight4MoLb");
    for (auto it = object->begin(); it != object->end(); ++it)
        if (!isBirdTraitKey(it.key()))
            t.extras[it.key()] = it.value();
    return t;
}

// Text that tryDecode rejects becomes empty traits here; a caller that must tell the two apart
// needs tryDecode.
BirdBreedingTraits BirdBreedingTraits::decode(const std::optional<QString>& json) {
    return tryDecode(json).value_or(BirdBreedingTraits{});
}

nlohmann::ordered_json BirdBreedingTraits::toJson() const {
    // Starting from extras brings the unknown keys back. If extras is not an object, an empty one
    // is used, so the result is an object even with no traits.
    TraitValue out = extras.is_object() ? extras : TraitValue::object();
#define VD__BIRD_ENCODE(T, name) traitEncodeField(out, #name, name, unread);
    VD_BIRD_TRAIT_FIELDS(VD__BIRD_ENCODE)
#undef VD__BIRD_ENCODE
    return out;
}

std::optional<QString> BirdBreedingTraits::encode() const {
    const TraitValue out = toJson();
    // No traits are stored as none rather than as the text "{}".
    if (out.empty())
        return std::nullopt;
    return QString::fromStdString(out.dump());
}

bool BirdBreedingTraits::isEmpty() const {
    // Extras count too: traits holding nothing but unknown keys are not empty.
    return toJson().empty();
}

BirdBreedingTraits BirdBreedingTraits::copyWith(const BirdTraitChanges& changes) const {
    // Changes go to a copy that keeps this object's extras, so editing one trait does not drop
    // unknown keys.
    BirdBreedingTraits copy = *this;
#define VD__BIRD_APPLY(T, name) traitApplyChange(copy.name, changes.name, #name, copy.unread);
    VD_BIRD_TRAIT_FIELDS(VD__BIRD_APPLY)
#undef VD__BIRD_APPLY
    return copy;
}

BirdBreedingTraits BirdBreedingTraits::withFeedingPlan(const std::optional<QString>& plan) const {
    return copyWith({.feedingPlan = plan});
}

BirdBreedingTraits BirdBreedingTraits::withBroodiness(const std::optional<BroodinessLevel>& level) const {
    return copyWith({.broodiness = level});
}

const std::vector<BirdTraitField>& traitFieldsFor(PoultryKind kind) {
    using F = BirdTraitField;
    // The lists are static because references to them are returned. A goose, for example, gets
    // purpose, weightLb and temperament, in that order.
    static const std::vector<F> chicken{F::combType,   F::eggColor,    F::legColor,
                                        F::broodiness, F::temperament, F::coldHardy,
                                        F::heatHardy,  F::purpose,     F::weight4MoLb};
    static const std::vector<F> duck{F::eggColor, F::eggsPerYear, F::foragingAbility, F::flightiness,
                                     F::purpose,  F::coldHardy,   F::heatHardy,       F::temperament};
    static const std::vector<F> goose{F::purpose, F::weightLb, F::temperament};
    static const std::vector<F> turkey{F::purpose, F::weightLb, F::temperament, F::heritage};
    static const std::vector<F> quail{F::purpose, F::weightLb, F::eggsPerYear};
    static const std::vector<F> guinea{F::temperament, F::coldHardy, F::heatHardy};
    static const std::vector<F> other{F::purpose, F::temperament};
    switch (kind) {
    case PoultryKind::chicken:
        return chicken;
    case PoultryKind::duck:
        return duck;
    case PoultryKind::goose:
        return goose;
    case PoultryKind::turkey:
        return turkey;
    case PoultryKind::quail:
        return quail;
    case PoultryKind::guineaFowl:
        return guinea;
    case PoultryKind::other:
        return other;
    }
    // Reached only by a value outside the cases above, which is treated as other.
    return other;
}

} // namespace vd
