#include "data/services/api_keys/api_key_storage.h"

#include "platform/platform.h"
#include "platform/preferences.h"

#include <mutex>

namespace vd {

namespace {
std::once_flag g_migrated;

// Set once a plain entry's keyring copy of an earlier version has been looked for.
QString movedMark(ApiProvider provider) {
    return ApiKeyStorage::storageName(provider) + QStringLiteral(".movedFromKeyring");
}
} // namespace

ApiKeyStorage::ApiKeyStorage()
    : m_plain(Platform::get<Preferences>()) {
    std::call_once(g_migrated, [] { migrateLegacyEntries(); });
}

ApiKeyStorage::ApiKeyStorage(ProtectedSecrets secrets)
    : m_secrets(std::move(secrets))
    , m_plain(Platform::get<Preferences>()) {}

void ApiKeyStorage::migrateLegacyEntries() {
    QStringList names;
    for (const ApiProvider provider : enumValues<ApiProvider>())
        if (isSecret(provider))
            names << storageName(provider);
    ProtectedSecrets().migrateLegacy(names);
}

std::optional<QString> ApiKeyStorage::readPlain(ApiProvider provider) {
    if (!m_plain)
        return std::nullopt;
    if (auto value = m_plain->getString(storageName(provider)))
        return value;
    if (m_plain->getBool(movedMark(provider)).value_or(false))
        return std::nullopt;
    // An earlier version kept it in the keyring: move it over once. Without a keyring there is
    // nothing to move yet, and the next read looks again.
    std::optional<QString> old;
    try {
        old = m_secrets.read(storageName(provider));
    } catch (const SecretStoreError&) {
        return std::nullopt;
    }
    // Removed first: taking a keyring entry away also takes away a plain entry of its name.
    if (old) {
        try {
            m_secrets.remove(storageName(provider));
        } catch (const SecretStoreError&) {
            // The plain copy now wins; a keyring copy left behind is never read again.
        }
    }
    if (old && !old->trimmed().isEmpty())
        m_plain->setString(storageName(provider), old->trimmed());
    m_plain->setBool(movedMark(provider), true);
    return old && !old->trimmed().isEmpty() ? std::optional<QString>(old->trimmed()) : std::nullopt;
}

std::optional<QString> ApiKeyStorage::read(ApiProvider provider) {
    if (!isSecret(provider))
        return readPlain(provider);
    return m_secrets.read(storageName(provider));
}

void ApiKeyStorage::write(ApiProvider provider, const std::optional<QString>& value) {
    const QString trimmed = value ? value->trimmed() : QString();
    if (!isSecret(provider)) {
        if (!m_plain)
            throw SecretStoreError("No preference store is available");
        if (trimmed.isEmpty())
            m_plain->remove(storageName(provider));
        else
            m_plain->setString(storageName(provider), trimmed);
        // What the user types now wins over any copy an earlier version left in the keyring.
        m_plain->setBool(movedMark(provider), true);
        return;
    }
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
