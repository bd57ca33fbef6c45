#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace vd {

// A bird's `breeding_traits_json`: an object of traits by name ("combType", "purpose",
// "feedingPlan" …). Unknown keys are carried through every change; missing, empty or unreadable
// text reads as no trait.
class BirdTraitsJson {
public:
    static BirdTraitsJson decode(const std::optional<QString>& text);
    // None when no key is left.
    std::optional<QString> encode() const;

    std::optional<QString> text(const char* key) const;
    void setText(const char* key, const std::optional<QString>& value);

    // Any JSON value; a null value removes the key.
    nlohmann::ordered_json value(const std::string& key) const;
    void setValue(const std::string& key, const nlohmann::ordered_json& value);

    std::optional<QString> feedingPlan() const { return text("feedingPlan"); }
    std::optional<QString> purpose() const { return text("purpose"); }

private:
    nlohmann::ordered_json m_object = nlohmann::ordered_json::object();
};

} // namespace vd
