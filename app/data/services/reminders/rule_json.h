#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vd::rule_json {

// Readers of a rule template's trigger definition. A member of the wrong type is an error (the
// template is then skipped); a missing or null member gives none.

// The definition as a JSON object; anything else is an error.
nlohmann::json object(const QString& text, const char* what);
// A text member, or the text form of any other scalar ("metric", "op", "since", season labels).
std::optional<QString> text(const nlohmann::json& object, const char* member);
std::optional<double> number(const nlohmann::json& object, const char* member);
// A whole number; 7.0 counts, 7.5 is an error.
std::optional<int> wholeNumber(const nlohmann::json& object, const char* member);
std::optional<std::vector<int>> wholeNumbers(const nlohmann::json& object, const char* member);

} // namespace vd::rule_json
