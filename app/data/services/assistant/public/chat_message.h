#pragma once

// One message of a conversation with the assistant. The role's name is what goes to the
// language-model service and into the stored transcript ("user", "assistant").

#include "data/enums/enum_support.h"

#include <QString>

namespace vd {

VD_ENUM(ChatRole, user, assistant)

struct ChatMessage {
    ChatRole role = ChatRole::user;
    QString content;
    friend bool operator==(const ChatMessage&, const ChatMessage&) = default;
};

} // namespace vd
