#pragma once

#include "data/enums.h"

#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace vd {

using TraitValue = nlohmann::ordered_json;

// The tolerant readers of the breeding-traits texts: each gives a value or none, never throws.
std::optional<std::int64_t> readInt(const TraitValue& value);
// Numbers, or text that parses to a finite decimal.
std::optional<double> readDouble(const TraitValue& value);
std::optional<bool> readBool(const TraitValue& value);
// A non-empty string, as stored (not trimmed).
std::optional<QString> readString(const TraitValue& value);
template <class E> std::optional<E> readEnum(const TraitValue& value) {
    if (!value.is_string())
        return std::nullopt;
    return enumFromName<E>(QString::fromStdString(value.get<std::string>()));
}
// A level's name, or a number on the 1-to-5 scale (1 or less: none … 4 or more: frequent).
std::optional<BroodinessLevel> readBroodiness(const TraitValue& value);
// A level's name, or a number on the 1-to-5 scale (4 or more: resistant, 3 moderate, else susceptible).
std::optional<ParasiteResistanceLevel> readParasiteResistance(const TraitValue& value);

// The stored text as an object: none when it is not JSON or not an object. NULL and empty text
// are an empty object.
std::optional<TraitValue> traitsObjectOf(const std::optional<QString>& text);

// The stored traits cannot be read, so a writer of one trait refuses rather than lose them.
[[noreturn]] void refuseUnreadableTraits();

} // namespace vd
