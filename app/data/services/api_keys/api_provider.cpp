#include "data/services/api_keys/api_provider.h"

#include <QUrl>
#include <array>

namespace vd {

namespace {
struct Entry {
    ApiProvider provider;
    const char* displayName;
    const char* purpose;
    const char* pricing;
    const char* signupUrl;
    // Step texts; "%1" stands for the sign-up host.
    std::array<const char*, 3> steps;
    bool hostAsButtonLabel;
};

const std::array<Entry, 11>& catalogue() {
    static const std::array<Entry, 11> entries{{
        {ApiProvider::plantnet,
         "Pl@ntNet",
         "Identify a plant from a photo",
         "Free — 50 IDs/day",
         "https://my.plantnet.org/",
         {"Create a free account at %1", "Open your account settings and generate an API key",
          "Paste the key here"},
         false},
        {ApiProvider::groq,
         "Groq",
         "The AI garden assistant",
         "Free tier available",
         "https://console.groq.com/keys",
         {"Sign up at %1", "Open API Keys and create a new key", "Paste the key here"},
         false},
        {ApiProvider::openai,
         "OpenAI",
         "The AI garden assistant",
         "Pay-as-you-go — typically pennies",
         "https://platform.openai.com/api-keys",
         {"Sign up at %1", "Open API keys → Create new secret key", "Paste the key here"},
         false},
        {ApiProvider::perenual,
         "Perenual",
         "Richer plant care details and photos",
         "Free tier available",
         "https://perenual.com/",
         {"Create a free account at %1", "Find your API key in the developer/account area",
          "Paste the key here"},
         false},
        {ApiProvider::trefle,
         "Trefle",
         "Richer plant care details and photos",
         "Free tier available",
         "https://trefle.io/",
         {"Create a free account at %1", "Copy your access token from your account", "Paste the token here"},
         false},
        {ApiProvider::floraapi,
         "FloraAPI",
         "Richer plant care details (US flora)",
         "Free tier available",
         "https://floraapi.com/",
         {"Create a free account at %1", "Copy your API key", "Paste the key here"},
         false},
        {ApiProvider::weatherflowToken,
         "WeatherFlow Tempest",
         "Use your Tempest station's readings instead of the area forecast",
         "Free with your Tempest account",
         "https://tempestwx.com/",
         {"Sign in at %1", "Go to Account → API and generate a token",
          "Paste the token here (one token covers all your stations)"},
         false},
        {ApiProvider::netatmoAccessToken,
         "Netatmo",
         "Use your Netatmo station's readings instead of the area forecast",
         "Free — but the token refreshes every 3 hours",
         "https://dev.netatmo.com/",
         {"Sign in at %1", "Open My apps → Get token",
          "Paste the token here (refresh it when the station stops updating)"},
         false},
        {ApiProvider::ambientWeatherApi,
         "Ambient Weather",
         "Use your Ambient station's readings instead of the area forecast",
         "Free with your Ambient account",
         "https://ambientweather.net/",
         {"Sign in at %1", "Go to Account → API Keys for your API Key",
          "Request an Application Key from Ambient support, then paste both here"},
         false},
        {ApiProvider::davisApiKey,
         "Davis WeatherLink",
         "Use your Davis station's readings instead of the area forecast",
         "Free with your WeatherLink account",
         "https://www.weatherlink.com/",
         {"Sign in at %1", "Open the API section for your API Key and API Secret", "Paste both here"},
         false},
        {ApiProvider::inaturalistUsername,
         "iNaturalist",
         "Fold your own wildlife observations into the biodiversity score",
         "Free — just your public username, not a password",
         "https://www.inaturalist.org/",
         {"Use your existing iNaturalist or Seek username", "(No account? Sign up free at %1)",
          "Type the username here"},
         true},
    }};
    return entries;
}
} // namespace

QString ApiProviderInfo::signupHost() const {
    QString host = QUrl(signupUrl).host();
    const qsizetype www = host.indexOf(QStringLiteral("www."));
    if (www >= 0)
        host.remove(www, 4);
    return host;
}

QString ApiProviderInfo::buttonLabel() const {
    return customButtonLabel ? *customButtonLabel : QStringLiteral("Get a key · ") + signupHost();
}

std::optional<ApiProviderInfo> apiProviderInfo(ApiProvider provider) {
    for (const Entry& e : catalogue()) {
        if (e.provider != provider)
            continue;
        ApiProviderInfo info;
        info.displayName = QString::fromUtf8(e.displayName);
        info.purpose = QString::fromUtf8(e.purpose);
        info.pricing = QString::fromUtf8(e.pricing);
        info.signupUrl = QString::fromLatin1(e.signupUrl);
        const QString host = info.signupHost();
        for (const char* step : e.steps)
            info.steps << QString::fromUtf8(step).replace(QStringLiteral("%1"), host);
        if (e.hostAsButtonLabel)
            info.customButtonLabel = host;
        return info;
    }
    return std::nullopt;
}

} // namespace vd
