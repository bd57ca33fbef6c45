#include "shared/api_keys/api_provider_info.h"

#include "l10n/app_localizations.h"

#include <QUrl>
#include <array>

namespace vd {

namespace {
using l10n::MessageId;

struct ProviderEntry {
    ApiProvider provider;
    const char* displayName;
    const char* signupUrl;
    MessageId purpose;
    MessageId pricing;
    std::array<MessageId, 3> steps;
    // Filled into the texts that name the station or the account ("Use your Davis station's…").
    const char* station;
    const char* account;
    bool hostAsButtonLabel;
};

// clang-format off
constexpr std::array<ProviderEntry, 11> kCatalogue{{
    {ApiProvider::plantnet, "Pl@ntNet", "https://my.plantnet.org/",
     MessageId::apiKeyPurposeIdentify, MessageId::apiKeyPricingPlantnet,
     {MessageId::apiKeyStepCreateAccount, MessageId::apiKeyStepPlantnetGenerate, MessageId::apiKeyStepPasteKey},
     "", "", false},
    {ApiProvider::groq, "Groq", "https://console.groq.com/keys",
     MessageId::apiKeyPurposeAssistant, MessageId::apiKeyPricingFreeTier,
     {MessageId::apiKeyStepSignUp, MessageId::apiKeyStepGroqCreate, MessageId::apiKeyStepPasteKey},
     "", "", false},
    {ApiProvider::openai, "OpenAI", "https://platform.openai.com/api-keys",
     MessageId::apiKeyPurposeAssistant, MessageId::apiKeyPricingPayAsYouGo,
     {MessageId::apiKeyStepSignUp, MessageId::apiKeyStepOpenaiCreate, MessageId::apiKeyStepPasteKey},
     "", "", false},
    {ApiProvider::perenual, "Perenual", "https://perenual.com/",
     MessageId::apiKeyPurposePlantCare, MessageId::apiKeyPricingFreeTier,
     {MessageId::apiKeyStepCreateAccount, MessageId::apiKeyStepPerenualFind, MessageId::apiKeyStepPasteKey},
     "", "", false},
    {ApiProvider::trefle, "Trefle", "https://trefle.io/",
     MessageId::apiKeyPurposePlantCare, MessageId::apiKeyPricingFreeTier,
     {MessageId::apiKeyStepCreateAccount, MessageId::apiKeyStepTrefleCopy, MessageId::apiKeyStepPasteToken},
     "", "", false},
    {ApiProvider::floraapi, "FloraAPI", "https://floraapi.com/",
     MessageId::apiKeyPurposeUsFlora, MessageId::apiKeyPricingFreeTier,
     {MessageId::apiKeyStepCreateAccount, MessageId::apiKeyStepCopyKey, MessageId::apiKeyStepPasteKey},
     "", "", false},
    {ApiProvider::weatherflowToken, "WeatherFlow Tempest", "https://tempestwx.com/",
     MessageId::apiKeyPurposeStation, MessageId::apiKeyPricingWithAccount,
     {MessageId::apiKeyStepSignIn, MessageId::apiKeyStepTempestGenerate, MessageId::apiKeyStepTempestPaste},
     "Tempest", "Tempest", false},
    {ApiProvider::netatmoAccessToken, "Netatmo", "https://dev.netatmo.com/",
     MessageId::apiKeyPurposeStation, MessageId::apiKeyPricingNetatmo,
     {MessageId::apiKeyStepSignIn, MessageId::apiKeyStepNetatmoGet, MessageId::apiKeyStepNetatmoPaste},
     "Netatmo", "Netatmo", false},
    {ApiProvider::ambientWeatherApi, "Ambient Weather", "https://ambientweather.net/",
     MessageId::apiKeyPurposeStation, MessageId::apiKeyPricingWithAccount,
     {MessageId::apiKeyStepSignIn, MessageId::apiKeyStepAmbientKeys, MessageId::apiKeyStepAmbientRequest},
     "Ambient", "Ambient", false},
    {ApiProvider::davisApiKey, "Davis WeatherLink", "https://www.weatherlink.com/",
     MessageId::apiKeyPurposeStation, MessageId::apiKeyPricingWithAccount,
     {MessageId::apiKeyStepSignIn, MessageId::apiKeyStepDavisOpen, MessageId::apiKeyStepPasteBoth},
     "Davis", "WeatherLink", false},
    {ApiProvider::inaturalistUsername, "iNaturalist", "https://www.inaturalist.org/",
     MessageId::apiKeyPurposeBiodiversity, MessageId::apiKeyPricingInaturalist,
     {MessageId::apiKeyStepInaturalistUse, MessageId::apiKeyStepInaturalistSignUp, MessageId::apiKeyStepTypeUsername},
     "", "", true},
}};
// clang-format on

QString hostOf(const QString& url) {
    QString host = QUrl(url).host();
    const qsizetype www = host.indexOf(QStringLiteral("www."));
    if (www >= 0)
        host.remove(www, 4);
    return host;
}
} // namespace

std::optional<ApiProviderInfo> apiProviderInfo(ApiProvider provider, const AppLocalizations* texts) {
    const AppLocalizations& t = texts ? *texts : AppLocalizations::ofOrTemplate();
    for (const ProviderEntry& e : kCatalogue) {
        if (e.provider != provider)
            continue;
        ApiProviderInfo info;
        info.displayName = QString::fromUtf8(e.displayName);
        info.signupUrl = QString::fromLatin1(e.signupUrl);
        info.signupHost = hostOf(info.signupUrl);
        const MessageArguments arguments{
            {QStringLiteral("host"), MessageArgument(info.signupHost)},
            {QStringLiteral("station"), MessageArgument(QString::fromUtf8(e.station))},
            {QStringLiteral("account"), MessageArgument(QString::fromUtf8(e.account))}};
        info.purpose = t.text(e.purpose, arguments);
        info.pricing = t.text(e.pricing, arguments);
        for (const MessageId step : e.steps)
            info.steps << t.text(step, arguments);
        info.buttonLabel = e.hostAsButtonLabel ? info.signupHost : t.apiKeyGetKey(info.signupHost);
        return info;
    }
    return std::nullopt;
}

} // namespace vd
