#include "data/services/assistant/public/llm_tool.h"

namespace vd {

nlohmann::ordered_json LlmTool::toJson() const {
    nlohmann::ordered_json function;
    function["name"] = name.toStdString();
    function["description"] = description.toStdString();
    function["parameters"] = parameters;
    nlohmann::ordered_json out;
    out["type"] = "function";
    out["function"] = std::move(function);
    return out;
}

bool LlmTool::takesText(const std::string& argument) const {
    if (!parameters.is_object())
        return false;
    const auto properties = parameters.find("properties");
    if (properties == parameters.end() || !properties->is_object())
        return false;
    const auto property = properties->find(argument);
    if (property == properties->end() || !property->is_object())
        return false;
    const auto type = property->find("type");
    return type != property->end() && type->is_string() && type->get<std::string>() == "string";
}

} // namespace vd
