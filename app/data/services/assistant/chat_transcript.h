#pragma once

// The assistant's stored conversation: a JSON array of at most 40 {"role", "content"} objects,
// oldest first, kept in the key-value cache.

#include "data/services/assistant/public/chat_message.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace vd {

// The last 40 messages.
nlohmann::ordered_json encodeTranscript(const std::vector<ChatMessage>& messages);
// Whatever was stored: entries that are not objects or have no text are skipped; any role other
// than "assistant" reads as the user's. Never throws.
std::vector<ChatMessage> decodeTranscript(const nlohmann::ordered_json& stored);

} // namespace vd
