#include "data/services/animals/livestock_breeding_traits.h"

#include <cmath>

namespace vd {

namespace {

using TraitJson = nlohmann::ordered_json;

std::optional<double> traitReal(const TraitJson& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number())
        return std::nullopt;
    const double v = it->get<double>();
    return std::isfinite(v) ? std::optional(v) : std::nullopt;
}

std::optional<std::int64_t> traitWhole(const TraitJson& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<std::int64_t>();
    const double v = it->get<double>();
    if (!std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 9e15)
        return std::nullopt;
    return static_cast<std::int64_t>(v);
}

std::optional<bool> traitBool(const TraitJson& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

std::optional<QString> traitText(const TraitJson& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_string())
        return std::nullopt;
    const QString s = QString::fromStdString(it->get<std::string>()).trimmed();
    return s.isEmpty() ? std::nullopt : std::optional(s);
}

template <class E> std::optional<E> traitEnum(const TraitJson& o, const char* key) {
    const auto text = traitText(o, key);
    return text ? enumFromName<E>(*text) : std::nullopt;
}

constexpr const char* kTraitKeys[] = {"milkYieldPeakLbPerDay",
                                      "milkYieldGalPerDay",
                                      "butterfatPct",
                                      "proteinPct",
                                      "lactationLengthDays",
                                      "polled",
                                      "parasiteResistance",
                                      "purpose",
                                      "coatType",
                                      "marbling",
                                      "calvingEase",
                                      "fiberType",
                                      "micronCount",
                                      "stapleLengthIn",
                                      "typicalLambs",
                                      "growthRateLbPerDay",
                                      "typicalLitterSize",
                                      "mothering",
                                      "heritage",
                                      "weightClass",
                                      "color",
                                      "fiberYieldOzPerYear",
                                      "feedingPlan"};

bool isTraitKey(const std::string& key) {
    for (const char* k : kTraitKeys)
        if (key == k)
            return true;
    return false;
}

template <class T> void putTrait(TraitJson& o, const char* key, const std::optional<T>& v) {
    if (v)
        o[key] = *v;
}

void putTraitText(TraitJson& o, const char* key, const std::optional<QString>& v) {
    if (v && !v->trimmed().isEmpty())
        o[key] = v->trimmed().toStdString();
}

template <class E> void putTraitEnum(TraitJson& o, const char* key, const std::optional<E>& v) {
    if (v)
        o[key] = enumName(*v).toStdString();
}

} // namespace

LivestockBreedingTraits LivestockBreedingTraits::decode(const std::optional<QString>& json) {
    LivestockBreedingTraits t;
    if (!json || json->trimmed().isEmpty())
        return t;
    const TraitJson o = TraitJson::parse(json->toStdString(), nullptr, false);
    if (!o.is_object())
        return t;
    t.milkYieldPeakLbPerDay = traitReal(o, "milkYieldPeakLbPerDay");
    t.milkYieldGalPerDay = traitReal(o, "milkYieldGalPerDay");
    t.butterfatPct = traitReal(o, "butterfatPct");
    t.proteinPct = traitReal(o, "proteinPct");
    t.lactationLengthDays = traitWhole(o, "lactationLengthDays");
    t.polled = traitBool(o, "polled");
    t.parasiteResistance = traitEnum<ParasiteResistanceLevel>(o, "parasiteResistance");
    t.purpose = traitEnum<LivestockPurpose>(o, "purpose");
    t.coatType = traitText(o, "coatType");
    t.marbling = traitWhole(o, "marbling");
    t.calvingEase = traitWhole(o, "calvingEase");
    t.fiberType = traitEnum<FiberType>(o, "fiberType");
    t.micronCount = traitReal(o, "micronCount");
    t.stapleLengthIn = traitReal(o, "stapleLengthIn");
    t.typicalLambs = traitWhole(o, "typicalLambs");
    t.growthRateLbPerDay = traitReal(o, "growthRateLbPerDay");
    t.typicalLitterSize = traitWhole(o, "typicalLitterSize");
    t.mothering = traitWhole(o, "mothering");
    t.heritage = traitBool(o, "heritage");
    t.weightClass = traitEnum<RabbitWeightClass>(o, "weightClass");
    t.color = traitText(o, "color");
    t.fiberYieldOzPerYear = traitReal(o, "fiberYieldOzPerYear");
    t.feedingPlan = traitText(o, "feedingPlan");
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!isTraitKey(it.key()))
            t.otherKeys[it.key()] = it.value();
    return t;
}

std::optional<QString> LivestockBreedingTraits::encode() const {
    TraitJson o = TraitJson::object();
    putTrait(o, "milkYieldPeakLbPerDay", milkYieldPeakLbPerDay);
    putTrait(o, "milkYieldGalPerDay", milkYieldGalPerDay);
    putTrait(o, "butterfatPct", butterfatPct);
    putTrait(o, "proteinPct", proteinPct);
    putTrait(o, "lactationLengthDays", lactationLengthDays);
    putTrait(o, "polled", polled);
    putTraitEnum(o, "parasiteResistance", parasiteResistance);
    putTraitEnum(o, "purpose", purpose);
    putTraitText(o, "coatType", coatType);
    putTrait(o, "marbling", marbling);
    putTrait(o, "calvingEase", calvingEase);
    putTraitEnum(o, "fiberType", fiberType);
    putTrait(o, "micronCount", micronCount);
    putTrait(o, "stapleLengthIn", stapleLengthIn);
    putTrait(o, "typicalLambs", typicalLambs);
    putTrait(o, "growthRateLbPerDay", growthRateLbPerDay);
    putTrait(o, "typicalLitterSize", typicalLitterSize);
    putTrait(o, "mothering", mothering);
    putTrait(o, "heritage", heritage);
    putTraitEnum(o, "weightClass", weightClass);
    putTraitText(o, "color", color);
    putTrait(o, "fiberYieldOzPerYear", fiberYieldOzPerYear);
    putTraitText(o, "feedingPlan", feedingPlan);
    if (otherKeys.is_object())
        for (auto it = otherKeys.begin(); it != otherKeys.end(); ++it)
            o[it.key()] = it.value();
    if (o.empty())
        return std::nullopt;
    return QString::fromStdString(o.dump());
}

LivestockBreedingTraits LivestockBreedingTraits::withFeedingPlan(const std::optional<QString>& plan) const {
    LivestockBreedingTraits copy = *this;
    copy.feedingPlan = plan && !plan->trimmed().isEmpty() ? std::optional(plan->trimmed()) : std::nullopt;
    return copy;
}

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
