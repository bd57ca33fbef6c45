#pragma once

#include <QString>

namespace vd {

// The two system prompts of one question: the tools prompt for requests that offer the tools,
// and the list prompt (the plantings named) for the retry without them.
struct AssistantPrompts {
    QString tools;
    QString list;
    friend bool operator==(const AssistantPrompts&, const AssistantPrompts&) = default;
};

} // namespace vd
