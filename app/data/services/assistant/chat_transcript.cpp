/*
 * Turns the assistant's messages into JSON for storage and back. The encoder limits the length,
 * while the decoder takes whatever it is given and checks the entries itself.
 */
#include "data/services/assistant/chat_transcript.h"

#include "data/services/assistant/public/assistant_limits.h"

namespace vd {

nlohmann::ordered_json encodeTranscript(const std::vector<ChatMessage>& messages) {
    const std::size_t keep = assistant_limits::kTranscriptMessages;
    // The subtraction runs only when there are more messages than fit, because size_t would wrap
    // below zero: 45 messages with 40 kept start at index 5, 12 messages start at 0.
    const std::size_t first = messages.size() > keep ? messages.size() - keep : 0;
    auto out = nlohmann::ordered_json::array();
    for (std::size_t i = first; i < messages.size(); ++i) {
        nlohmann::ordered_json entry;
        entry["role"] = enumName(messages[i].role).toStdString();
        entry["content"] = messages[i].content.toStdString();
        out.push_back(std::move(entry));
    }
    return out;
}

std::vector<ChatMessage> decodeTranscript(const nlohmann::ordered_json& stored) {
    std::vector<ChatMessage> out;
    if (!stored.is_array())
        return out;
    for (const auto& entry : stored) {
        if (!entry.is_object())
            continue;
        const auto content = entry.find("content");
        // get_ref reads the text without copying it and throws on another type, so the is_string
        // test has to come before it.
        if (content == entry.end() || !content->is_string() || content->get_ref<const std::string&>().empty())
            continue;
        const auto role = entry.find("role");
        const bool assistant = role != entry.end() && role->is_string() && *role == "assistant";
        out.push_back({assistant ? ChatRole::assistant : ChatRole::user,
                       QString::fromStdString(content->get<std::string>())});
    }
    return out;
}

} // namespace vd
