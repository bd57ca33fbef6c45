#include "data/services/api_keys/api_key_storage.h"

#include "platform/platform.h"
#include "platform/preferences.h"
#include "platform/secret_store.h"

#include <mutex>

namespace vd {

namespace {
class PlatformKeyBackend : public ApiKeyBackend {
public:
    std::optional<QString> read(const QString& name) override {
        auto secrets = Platform::get<SecretStore>();
        if (!secrets)
            throw SecretStoreError("No protected store for secrets is available");
        if (auto value = secrets->read(name))
            return value;
        auto plain = Platform::get<Preferences>();
        const auto legacy = plain ? plain->getString(name) : std::nullopt;
        if (!legacy)
            return std::nullopt;
        // Keep the plain copy when the protected store refuses it: nothing may be lost.
        if (secrets->write(name, *legacy))
            plain->remove(name);
        return legacy;
    }
    void write(const QString& name, const QString& value) override {
        auto secrets = Platform::get<SecretStore>();
        if (!secrets || !secrets->write(name, value))
            throw SecretStoreError("The key could not be stored in the protected store");
        if (auto plain = Platform::get<Preferences>())
            plain->remove(name);
    }
    void remove(const QString& name) override {
        auto secrets = Platform::get<SecretStore>();
        const bool removed = secrets && secrets->remove(name);
        // A key the user deleted never comes back from a plain copy.
        if (auto plain = Platform::get<Preferences>())
            plain->remove(name);
        if (!removed)
            throw SecretStoreError("The key could not be removed from the protected store");
    }
};

std::once_flag g_migrated;
} // namespace

std::shared_ptr<ApiKeyBackend> ApiKeyStorage::defaultBackend() {
    return std::make_shared<PlatformKeyBackend>();
}

ApiKeyStorage::ApiKeyStorage()
    : m_backend(defaultBackend()) {
    std::call_once(g_migrated, [] {
        try {
            migrateLegacyEntries();
        } catch (const SecretStoreError&) {
            // No protected store: the plain entries stay until one is there.
        }
    });
}

void ApiKeyStorage::migrateLegacyEntries() {
    auto plain = Platform::get<Preferences>();
    if (!plain)
        return;
    PlatformKeyBackend backend;
    for (const ApiProvider provider : enumValues<ApiProvider>())
        if (plain->getString(storageName(provider)))
            backend.read(storageName(provider)); // a read moves the plain entry
}

std::optional<QString> ApiKeyStorage::read(ApiProvider provider) {
    return m_backend->read(storageName(provider));
}

void ApiKeyStorage::write(ApiProvider provider, const std::optional<QString>& value) {
    const QString trimmed = value ? value->trimmed() : QString();
    if (trimmed.isEmpty())
        m_backend->remove(storageName(provider));
    else
        m_backend->write(storageName(provider), trimmed);
}

std::map<ApiProvider, bool> ApiKeyStorage::presence() {
    std::map<ApiProvider, bool> out;
    for (const ApiProvider provider : enumValues<ApiProvider>()) {
        const auto value = read(provider);
        out[provider] = value && !value->isEmpty();
    }
    return out;
}

} // namespace vd
