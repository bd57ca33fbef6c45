#pragma once

// One local tool offered to the model: its function name, what it does and the JSON schema of its
// arguments (type "object" with "properties" and "required").

#include "platform/http_client.h"

#include <QString>
#include <functional>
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

// Runs one tool: its name and argument object; answers the text the model reads. Called on a
// thread of its own; once `cancel` is set its answer is dropped, so a long tool should stop then.
using LlmToolExecutor = std::function<QString(const QString& name, const nlohmann::ordered_json& arguments,
                                              const HttpCancelToken& cancel)>;

} // namespace vd
