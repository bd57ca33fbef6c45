#pragma once

// The chat services the assistant talks to, with where they live and the models it tries first.
//   const LlmProviderInfo& groq = llmProviderInfo(LlmProvider::groq);
//   HttpClient({.service = groq.service, .defaultBaseUrl = groq.defaultBaseUrl, ...});

#include "data/enums/enum_support.h"

#include <QString>
#include <QStringList>

namespace vd {

VD_ENUM(LlmProvider, groq, openai)

struct LlmProviderInfo {
    QString displayName;    // shown in the title bar and in error texts
    QString service;        // the settings name of the API host
    QString defaultBaseUrl; // the public API host
    QString chatPath;       // chat completions, below the host
    QString defaultModel;
    QStringList fallbackModels; // in order
};

const LlmProviderInfo& llmProviderInfo(LlmProvider provider);

} // namespace vd
