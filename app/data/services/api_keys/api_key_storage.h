#pragma once

// The user's own credentials for outside services, one per ApiProvider, kept in the platform's
// protected store for secrets under "apikey." and the provider's name. Usage (off the UI thread:
// the platform store may first ask the user to unlock it):
//   ApiKeyStorage keys;
//   if (const auto key = keys.read(ApiProvider::plantnet); key && !key->isEmpty()) ...
//   keys.write(ApiProvider::groq, pasted);   // trimmed; an empty text deletes the key
// A store failure is thrown as SecretStoreError, never taken for "no key"; a desktop without a
// keyring holds no key.

#include "data/services/api_keys/public/api_provider.h"
#include "platform/protected_secrets.h"

#include <map>
#include <memory>
#include <optional>

namespace vd {

class ApiKeyStorage {
public:
    // On the platform's stores; the first one made in a run moves every plain entry an earlier
    // installation left into the protected store.
    ApiKeyStorage();
    explicit ApiKeyStorage(ProtectedSecrets secrets);

    std::optional<QString> read(ApiProvider provider);
    // Stores the trimmed value; nothing, an empty text or blanks delete the entry.
    void write(ApiProvider provider, const std::optional<QString>& value);
    // Every provider, in declaration order: whether a non-empty value is stored. Without a keyring
    // no key can be set, which is what the keys' screen says: it throws SecretStoreUnavailableError.
    std::map<ApiProvider, bool> presence();

    // Whether the provider's key still lies in the plain preference store: left there by an earlier
    // installation because the protected store would not take it (no keyring running, say). It is
    // still read; the key card tells the user it is unprotected.
    bool isUnprotected(ApiProvider provider) const {
        return isSecret(provider) && m_secrets.isUnprotected(storageName(provider));
    }
    // The iNaturalist user name is public (it is in the address of every observation), so it is
    // kept with the plain preferences, under the same name, and works without a keyring; one an
    // earlier version put in the keyring moves over on its first read.
    static bool isSecret(ApiProvider provider) { return provider != ApiProvider::inaturalistUsername; }

    static QString storageName(ApiProvider provider) {
        return QStringLiteral("apikey.") + enumName(provider);
    }
    // Moves every provider's plain preference entry into the protected store (once per run is
    // enough); entries the protected store refuses stay where they are.
    static void migrateLegacyEntries();

private:
    std::optional<QString> readPlain(ApiProvider provider);

    ProtectedSecrets m_secrets;
    std::shared_ptr<Preferences> m_plain;
};

} // namespace vd
