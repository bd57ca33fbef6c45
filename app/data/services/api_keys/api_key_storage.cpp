#include "data/services/api_keys/api_key_storage.h"

#include <mutex>

namespace vd {

namespace {
std::once_flag g_migrated;
} // namespace

ApiKeyStorage::ApiKeyStorage() {
    std::call_once(g_migrated, [] { migrateLegacyEntries(); });
}

void ApiKeyStorage::migrateLegacyEntries() {
    QStringList names;
    for (const ApiProvider provider : enumValues<ApiProvider>())
        names << storageName(provider);
    ProtectedSecrets().migrateLegacy(names);
}

std::optional<QString> ApiKeyStorage::read(ApiProvider provider) {
    return m_secrets.read(storageName(provider));
}

void ApiKeyStorage::write(ApiProvider provider, const std::optional<QString>& value) {
    const QString trimmed = value ? value->trimmed() : QString();
    if (trimmed.isEmpty())
        m_secrets.remove(storageName(provider));
    else
        m_secrets.write(storageName(provider), trimmed);
}

std::map<ApiProvider, bool> ApiKeyStorage::presence() {
    if (!m_secrets.hasKeyring())
        throw SecretStoreUnavailableError("No system keyring is available");
    std::map<ApiProvider, bool> out;
    for (const ApiProvider provider : enumValues<ApiProvider>()) {
        const auto value = read(provider);
        out[provider] = value && !value->isEmpty();
    }
    return out;
}

} // namespace vd
