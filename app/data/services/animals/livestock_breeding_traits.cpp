/*
 * Turns the JSON text of an animal's traits into typed fields and back, and picks the trait inputs
 * each kind shows. One field list, VD_LIVESTOCK_TRAIT_FIELDS, is expanded with a different macro
 * for the key test, decoding, encoding, changes and the form merge, so these steps cover the same
 * fields. Values are read through tryDecode() or decode(), altered on a copy through copyWith(),
 * and written through toJson() and encode(). Keys outside the list travel along in extras.
 */
#include "data/services/animals/public/livestock_breeding_traits.h"

#include "data/services/animals/breeding/trait_codec.h"

namespace vd {

namespace {

// Compares the key with each listed field name, spelled exactly as in the code, so renaming a
// field also changes the JSON key it is stored under.
bool isLivestockTraitKey(const std::string& key) {
#define VD__LIVESTOCK_KEY(T, name)                                                                           \
    if (key == #name)                                                                                        \
        return true;
    VD_LIVESTOCK_TRAIT_FIELDS(VD__LIVESTOCK_KEY)
#undef VD__LIVESTOCK_KEY
    return false;
}

} // namespace

// None means there was no object to read, which lets a caller tell unreadable text from an object
// without traits; decode() folds both into empty traits.
std::optional<LivestockBreedingTraits>
LivestockBreedingTraits::tryDecode(const std::optional<QString>& json) {
    const auto object = traitsObjectOf(json);
    if (!object)
        return std::nullopt;
    LivestockBreedingTraits t;
// Each field also gets t.unread, which the encode and change steps below receive again.
#define VD__LIVESTOCK_DECODE(T, name) traitDecodeField(*object, #name, t.name, t.unread);
    VD_LIVESTOCK_TRAIT_FIELDS(VD__LIVESTOCK_DECODE)
#undef VD__LIVESTOCK_DECODE
    for (auto it = object->begin(); it != object->end(); ++it)
        if (!isLivestockTraitKey(it.key()))
            t.extras[it.key()] = it.value();
    return t;
}

LivestockBreedingTraits LivestockBreedingTraits::decode(const std::optional<QString>& json) {
    return tryDecode(json).value_or(LivestockBreedingTraits{});
}

nlohmann::ordered_json LivestockBreedingTraits::toJson() const {
    // Starting from the unknown keys keeps them in the output; when extras is no object, an empty
    // one takes its place, so the result is an object either way.
    TraitValue out = extras.is_object() ? extras : TraitValue::object();
#define VD__LIVESTOCK_ENCODE(T, name) traitEncodeField(out, #name, name, unread);
    VD_LIVESTOCK_TRAIT_FIELDS(VD__LIVESTOCK_ENCODE)
#undef VD__LIVESTOCK_ENCODE
    return out;
}

std::optional<QString> LivestockBreedingTraits::encode() const {
    const TraitValue out = toJson();
    if (out.empty())
        return std::nullopt;
    return QString::fromStdString(out.dump());
}

// Judged on the JSON that would be written, so a lone unknown key already makes the traits
// non-empty.
bool LivestockBreedingTraits::isEmpty() const {
    return toJson().empty();
}

// Works on a copy, so the traits it is called on stay as they were.
LivestockBreedingTraits LivestockBreedingTraits::copyWith(const LivestockTraitChanges& changes) const {
    LivestockBreedingTraits copy = *this;
#define VD__LIVESTOCK_APPLY(T, name) traitApplyChange(copy.name, changes.name, #name, copy.unread);
    VD_LIVESTOCK_TRAIT_FIELDS(VD__LIVESTOCK_APPLY)
#undef VD__LIVESTOCK_APPLY
    return copy;
}

LivestockBreedingTraits LivestockBreedingTraits::withFeedingPlan(const std::optional<QString>& plan) const {
    return copyWith({.feedingPlan = plan});
}

LivestockBreedingTraits
LivestockBreedingTraits::withParasiteResistance(const std::optional<ParasiteResistanceLevel>& level) const {
    return copyWith({.parasiteResistance = level});
}

// Merges the form over these traits. A stored butterfatPct of 4.5 with an empty form field becomes
// a change to none, while a field empty on both sides makes no change at all. The feeding plan is
// taken out of the changes, so saving the form leaves the plan alone.
LivestockBreedingTraits LivestockBreedingTraits::withFormTraits(const LivestockBreedingTraits& form) const {
    LivestockTraitChanges changes;
// Tests whether a value is present, not what it is: a polled of false still counts as set.
#define VD__LIVESTOCK_FORM(T, name)                                                                          \
    if (form.name || name)                                                                                   \
        changes.name = form.name;
    VD_LIVESTOCK_TRAIT_FIELDS(VD__LIVESTOCK_FORM)
#undef VD__LIVESTOCK_FORM
    changes.feedingPlan.reset();
    return copyWith(changes);
}

// The lists are static, so the returned reference stays valid; a value outside the enum gets the
// list of other.
const std::vector<LivestockTraitField>& traitFieldsFor(LivestockKind kind) {
    using F = LivestockTraitField;
    static const std::vector<F> goat{F::milkYieldPeakLbPerDay,
                                     F::butterfatPct,
                                     F::lactationLengthDays,
                                     F::polled,
                                     F::parasiteResistance,
                                     F::purpose,
                                     F::coatType};
    static const std::vector<F> sheep{F::fiberType,    F::micronCount,        F::stapleLengthIn,
                                      F::typicalLambs, F::parasiteResistance, F::purpose};
    static const std::vector<F> pig{F::growthRateLbPerDay, F::typicalLitterSize, F::mothering,
                                    F::marbling,           F::heritage,          F::purpose};
    static const std::vector<F> cow{F::milkYieldGalPerDay, F::butterfatPct, F::proteinPct,
                                    F::calvingEase,        F::marbling,     F::purpose};
    static const std::vector<F> rabbit{F::weightClass, F::color, F::typicalLitterSize, F::fiberYieldOzPerYear,
                                       F::purpose};
    static const std::vector<F> other{F::purpose, F::coatType};
    switch (kind) {
    case LivestockKind::goat:
        return goat;
    case LivestockKind::sheep:
        return sheep;
    case LivestockKind::pig:
        return pig;
    case LivestockKind::cow:
        return cow;
    case LivestockKind::rabbit:
        return rabbit;
    case LivestockKind::other:
        return other;
    }
    return other;
}

} // namespace vd
