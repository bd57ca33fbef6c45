#pragma once

// What the app tells the user about each outside service that needs a key: what the key is for,
// what it costs and how to get one, in the interface's language. Usage:
//   if (const auto info = apiProviderInfo(ApiProvider::groq)) button->setText(info->buttonLabel);

#include "data/services/api_keys/public/api_provider.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vd {

class AppLocalizations;

struct ApiProviderInfo {
    QString displayName; // the service's own name, the same in every language
    QString purpose;     // what the key unlocks; the headline of the needs-a-key sheet
    QString pricing;
    QString signupUrl;
    QString signupHost; // the sign-up address's host without its first "www."
    QStringList steps;
    QString buttonLabel; // "Get a key · " and the host, or the host alone where the catalogue says so
};

// The entry in `texts`' language (the interface's when none is given); nothing for the second
// halves of two-part credentials (ambientWeatherApp, davisApiSecret), whose dialogs show no guidance.
std::optional<ApiProviderInfo> apiProviderInfo(ApiProvider provider, const AppLocalizations* texts = nullptr);

} // namespace vd
