#pragma once

// The two system prompts of one question, built together from the user's profile and records:
// the tools prompt for requests that offer the tools, and the list prompt (the plantings named)
// for the retry without them. Both begin with the same context block.
//
//   const AssistantPrompts prompts = buildAssistantPrompts(db);
//
// Reads every place (no property filter) with a few counting queries; at most 400 labels are read.

#include "data/services/assistant/public/assistant_prompts.h"

#include <QString>

namespace vd {

class GardenDatabase;

inline constexpr int kPromptLabelLimit = 400;

AssistantPrompts buildAssistantPrompts(GardenDatabase& db);

// The shortest decimal form that reads back as the same number, always with a decimal point
// ("45.0", "-122.68").
QString promptNumber(double value);

} // namespace vd
