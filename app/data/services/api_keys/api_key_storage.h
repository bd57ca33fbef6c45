#pragma once

// The user's own credentials for outside services, one per ApiProvider, kept in the platform's
// protected store for secrets under "apikey." and the provider's name. Usage (off the UI thread:
// the platform store may first ask the user to unlock it):
//   ApiKeyStorage keys;
//   if (const auto key = keys.read(ApiProvider::plantnet); key && !key->isEmpty()) ...
//   keys.write(ApiProvider::groq, pasted);   // trimmed; an empty text deletes the key
// A store failure is thrown as SecretStoreError, never taken for "no key".

#include "data/services/api_keys/api_provider.h"
#include "platform/protected_secrets.h"

#include <map>
#include <optional>

namespace vd {

class ApiKeyStorage {
public:
    // On the platform's stores; the first one made in a run moves every plain entry an earlier
    // installation left into the protected store.
    ApiKeyStorage();
    explicit ApiKeyStorage(ProtectedSecrets secrets)
        : m_secrets(std::move(secrets)) {}

    std::optional<QString> read(ApiProvider provider);
    // Stores the trimmed value; nothing, an empty text or blanks delete the entry.
    void write(ApiProvider provider, const std::optional<QString>& value);
    // Every provider, in declaration order: whether a non-empty value is stored.
    std::map<ApiProvider, bool> presence();

    static QString storageName(ApiProvider provider) {
        return QStringLiteral("apikey.") + enumName(provider);
    }
    // Moves every provider's plain preference entry into the protected store (once per run is
    // enough); entries the protected store refuses stay where they are.
    static void migrateLegacyEntries();

private:
    ProtectedSecrets m_secrets;
};

} // namespace vd
