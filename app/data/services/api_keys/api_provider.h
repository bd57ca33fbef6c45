#pragma once

// The outside services the user supplies a credential for, and what the app tells the user about
// each: what the key is for, what it costs and how to get one. Usage:
//   if (const auto info = apiProviderInfo(ApiProvider::groq)) button->setText(info->buttonLabel());

#include "data/enums/enum_support.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vd {

// The value names are stored: they form the storage names ("apikey.groq").
// clang-format off
VD_ENUM(ApiProvider, ambientWeatherApi, ambientWeatherApp, weatherflowToken, davisApiKey, davisApiSecret,
        netatmoAccessToken, perenual, trefle, floraapi, groq, openai, inaturalistUsername, plantnet)
// clang-format on

struct ApiProviderInfo {
    QString displayName;
    QString purpose; // what the key unlocks; the headline of the needs-a-key sheet
    QString pricing;
    QString signupUrl;
    QStringList steps;
    std::optional<QString> customButtonLabel;

    // The host of the sign-up address without its first "www.".
    QString signupHost() const;
    // The custom label, else "Get a key · " and the sign-up host.
    QString buttonLabel() const;
};

// The catalogue entry; nothing for the second halves of two-part credentials (ambientWeatherApp,
// davisApiSecret), whose dialogs show no guidance.
std::optional<ApiProviderInfo> apiProviderInfo(ApiProvider provider);

} // namespace vd
