/*
 * Reads single trait values out of JSON whose types may vary, giving none where a value does not
 * fit. The level readers try the level's name first and fall back to readInt, so a number or
 * numeric text also works. traitsObjectOf prepares the object those values come from.
 */
#include "data/services/animals/breeding/trait_readers.h"

#include "data/errors.h"

#include <cmath>

namespace vd {

// Decimals are cut toward zero, so 3.9 gives 3, but the text "3.5" is not a whole number and gives
// none.
std::optional<std::int64_t> readInt(const TraitValue& value) {
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // The bound lies just under the largest 64-bit integer, about 9.22e18; casting a larger or
        // non-finite double would be undefined.
        if (!std::isfinite(v) || std::fabs(v) >= 9.2e18)
            return std::nullopt;
        return static_cast<std::int64_t>(std::trunc(v));
    }
    if (value.is_string()) {
        bool ok = false;
        const qlonglong v = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? std::optional<std::int64_t>(v) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> readDouble(const TraitValue& value) {
    if (value.is_number()) {
        const double v = value.get<double>();
        return std::isfinite(v) ? std::optional(v) : std::nullopt;
    }
    if (value.is_string()) {
        bool ok = false;
        const double v = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        return ok && std::isfinite(v) ? std::optional(v) : std::nullopt;
    }
    return std::nullopt;
}

// Only a JSON boolean counts; 1 or the text "true" gives none.
std::optional<bool> readBool(const TraitValue& value) {
    if (!value.is_boolean())
        return std::nullopt;
    return value.get<bool>();
}

std::optional<QString> readString(const TraitValue& value) {
    if (!value.is_string())
        return std::nullopt;
    QString text = QString::fromStdString(value.get<std::string>());
    return text.isEmpty() ? std::nullopt : std::optional(std::move(text));
}

std::optional<BroodinessLevel> readBroodiness(const TraitValue& value) {
    if (const auto named = readEnum<BroodinessLevel>(value))
        return named;
    const auto n = readInt(value);
    if (!n)
        return std::nullopt;
    // Numbers outside the scale fall to its nearest end: -2 gives none as a level, not an empty
    // result, and 9 gives frequent.
    if (*n <= 1)
        return BroodinessLevel::none;
    if (*n == 2)
        return BroodinessLevel::occasional;
    if (*n == 3)
        return BroodinessLevel::yearly;
    return BroodinessLevel::frequent;
}

std::optional<ParasiteResistanceLevel> readParasiteResistance(const TraitValue& value) {
    if (const auto named = readEnum<ParasiteResistanceLevel>(value))
        return named;
    const auto n = readInt(value);
    if (!n)
        return std::nullopt;
    // Here a high number is the good end: 5 gives resistant, 3 moderate, and 2, 0 or less
    // susceptible.
    if (*n >= 4)
        return ParasiteResistanceLevel::resistant;
    if (*n == 3)
        return ParasiteResistanceLevel::moderate;
    return ParasiteResistanceLevel::susceptible;
}

std::optional<TraitValue> traitsObjectOf(const std::optional<QString>& text) {
    if (!text || text->isEmpty())
        return TraitValue::object();
    // The false argument turns off parse exceptions, so malformed text comes back as a discarded
    // value and is caught by the next check.
    TraitValue parsed = TraitValue::parse(text->toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

void refuseUnreadableTraits() {
    throw StateError(QStringLiteral("The stored breeding traits can't be read. Open the edit form to replace "
                                    "them; nothing was changed."));
}

} // namespace vd
