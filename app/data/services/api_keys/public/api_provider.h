#pragma once

// The outside services the user supplies a credential for. What the app tells the user about
// each (purpose, pricing, how to get a key) is in shared/api_keys/api_provider_info.h.

#include "data/enums/enum_support.h"

namespace vd {

// The value names are stored: they form the storage names ("apikey.groq").
// clang-format off
VD_ENUM(ApiProvider, ambientWeatherApi, ambientWeatherApp, weatherflowToken, davisApiKey, davisApiSecret,
        netatmoAccessToken, perenual, trefle, floraapi, groq, openai, inaturalistUsername, plantnet)
// clang-format on

} // namespace vd
