#pragma once

// The user's own credentials for outside services, one per ApiProvider, kept in the platform's
// protected store for secrets under "apikey." and the provider's name. Usage (off the UI thread:
// the platform store may take its time):
//   ApiKeyStorage keys;
//   if (const auto key = keys.read(ApiProvider::plantnet); key && !key->isEmpty()) ...
//   keys.write(ApiProvider::groq, pasted);   // trimmed; an empty text deletes the key
// A store failure is thrown as SecretStoreError, never taken for "no key".

#include "data/services/api_keys/api_provider.h"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vd {

class SecretStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the entries live, by storage name.
class ApiKeyBackend {
public:
    virtual ~ApiKeyBackend() = default;
    virtual std::optional<QString> read(const QString& name) = 0;
    virtual void write(const QString& name, const QString& value) = 0;
    virtual void remove(const QString& name) = 0;
};

class ApiKeyStorage {
public:
    // On the default backend: the platform's protected store, with the plain preference entries
    // an earlier installation left moved into it.
    ApiKeyStorage();
    explicit ApiKeyStorage(std::shared_ptr<ApiKeyBackend> backend)
        : m_backend(std::move(backend)) {}

    std::optional<QString> read(ApiProvider provider);
    // Stores the trimmed value; nothing, an empty text or blanks delete the entry.
    void write(ApiProvider provider, const std::optional<QString>& value);
    // Every provider, in declaration order: whether a non-empty value is stored.
    std::map<ApiProvider, bool> presence();

    static QString storageName(ApiProvider provider) {
        return QStringLiteral("apikey.") + enumName(provider);
    }

    // The platform backend: protected store first; a plain preference entry of the same name is
    // moved into it when read, and removed on every write and delete. Throws SecretStoreError
    // when the protected store refuses a write or is not registered.
    static std::shared_ptr<ApiKeyBackend> defaultBackend();
    // Moves every provider's plain preference entry into the protected store (once per run is
    // enough); entries the protected store refuses stay where they are.
    static void migrateLegacyEntries();

private:
    std::shared_ptr<ApiKeyBackend> m_backend;
};

} // namespace vd
