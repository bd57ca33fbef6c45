/*
 * Parses a JSON text into an object and reads optional typed members from it. The member readers
 * share one lookup that folds missing and null into an empty result, and one thrower that names
 * the member, so a caller can tell absent (nullopt) from malformed (exception).
 */
#include "data/services/reminders/rule_json.h"

#include <cmath>
#include <stdexcept>

namespace vd::rule_json {

namespace {
// The pointer refers into the given object, so it holds only while that object lives unchanged.
const nlohmann::json* present(const nlohmann::json& object, const char* member) {
    const auto it = object.find(member);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

[[noreturn]] void wrongType(const char* member, const char* wanted) {
    throw std::runtime_error(std::string("\"") + member + "\" is not " + wanted);
}

// The bound keeps the cast from double within int: 7.0 gives 7, while 7.5, 2e9 and non-finite
// values throw.
int asWholeNumber(const nlohmann::json& value, const char* member) {
    if (value.is_number_integer())
        return value.get<int>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e9)
            return int(d);
    }
    wrongType(member, "a whole number");
}
} // namespace

// Malformed text throws the JSON library's own parse error, which is not a std::runtime_error.
nlohmann::json object(const QString& text, const char* what) {
    auto parsed = nlohmann::json::parse(text.toStdString());
    if (!parsed.is_object())
        throw std::runtime_error(std::string(what) + " is not a JSON object");
    return parsed;
}

std::optional<QString> text(const nlohmann::json& object, const char* member) {
    const auto* value = present(object, member);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return QString::fromStdString(value->get<std::string>());
    // The number 7 becomes "7" and true becomes "true".
    return QString::fromStdString(value->dump());
}

std::optional<double> number(const nlohmann::json& object, const char* member) {
    const auto* value = present(object, member);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        wrongType(member, "a number");
    return value->get<double>();
}

std::optional<int> wholeNumber(const nlohmann::json& object, const char* member) {
    const auto* value = present(object, member);
    if (!value)
        return std::nullopt;
    return asWholeNumber(*value, member);
}

std::optional<std::vector<int>> wholeNumbers(const nlohmann::json& object, const char* member) {
    const auto* value = present(object, member);
    if (!value)
        return std::nullopt;
    if (!value->is_array())
        wrongType(member, "a list of whole numbers");
    std::vector<int> out;
    // One bad item, null included, fails the whole list; an empty list gives an empty vector, not
    // nullopt.
    for (const auto& item : *value)
        out.push_back(asWholeNumber(item, member));
    return out;
}

} // namespace vd::rule_json
