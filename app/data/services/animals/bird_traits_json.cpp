/*
 * Holds a bird's traits as a raw JSON object, so single keys can be read or changed while the rest
 * are kept for encode.
 */
#include "data/services/animals/public/bird_traits_json.h"

namespace vd {

BirdTraitsJson BirdTraitsJson::decode(const std::optional<QString>& text) {
    BirdTraitsJson traits;
    if (!text || text->trimmed().isEmpty())
        return traits;
    // With exceptions turned off, malformed text gives a discarded value. That is not an object,
    // and neither is valid JSON such as [1], so both leave the traits as constructed.
    auto parsed = nlohmann::ordered_json::parse(text->toStdString(), nullptr, false);
    if (parsed.is_object())
        traits.m_object = std::move(parsed);
    return traits;
}

std::optional<QString> BirdTraitsJson::encode() const {
    if (m_object.empty())
        return std::nullopt;
    return QString::fromStdString(m_object.dump());
}

std::optional<QString> BirdTraitsJson::text(const char* key) const {
    const auto it = m_object.find(key);
    if (it == m_object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

void BirdTraitsJson::setText(const char* key, const std::optional<QString>& value) {
    if (value)
        m_object[key] = value->toStdString();
    else
        m_object.erase(key);
}

nlohmann::ordered_json BirdTraitsJson::value(const std::string& key) const {
    const auto it = m_object.find(key);
    // A missing key reads as null, and setValue erases on null, so copying a value across also
    // copies its absence.
    return it == m_object.end() ? nlohmann::ordered_json() : *it;
}

void BirdTraitsJson::setValue(const std::string& key, const nlohmann::ordered_json& value) {
    if (value.is_null())
        m_object.erase(key);
    else
        m_object[key] = value;
}

} // namespace vd
