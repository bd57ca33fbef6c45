#pragma once

// One local tool offered to the model: its function name, what it does and the JSON schema of its
// arguments (type "object" with "properties" and "required").

#include <QString>
#include <nlohmann/json.hpp>

namespace vd {

struct LlmTool {
    QString name;
    QString description;
    nlohmann::ordered_json parameters;

    // {"type": "function", "function": {"name", "description", "parameters"}}
    nlohmann::ordered_json toJson() const;
    // Whether the schema declares this argument a text.
    bool takesText(const std::string& argument) const;
};

} // namespace vd
