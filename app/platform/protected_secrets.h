#pragma once

// Named secrets in the platform's protected store, with the entries an earlier installation left
// in the plain preference store moved into it. The one place that knows that legacy: the user's
// keys and the sync peers' secrets both go through it. Usage (off the UI thread: the store may
// first ask the user to unlock it):
//   ProtectedSecrets secrets;                       // the registered platform stores
//   if (const auto key = secrets.read(QStringLiteral("apikey.groq"))) ...
// A read on a desktop without a keyring (or without a registered store) answers "no entry": nothing
// can have been stored there. Otherwise every call throws SecretStoreError when the protected store
// cannot answer (locked, refused); such a failure is never taken for "no entry", and a write
// without a keyring throws SecretStoreUnavailableError. No text it throws or logs holds a secret.

#include "platform/secret_store.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace vd {

class Preferences;

class ProtectedSecrets {
public:
    // The stores registered with the platform.
    ProtectedSecrets();
    ProtectedSecrets(std::shared_ptr<SecretStore> store, std::shared_ptr<Preferences> legacy);

    // Whether a keyring is there to keep entries at all; quick, never prompts.
    bool hasKeyring() const;
    // The protected entry; else a plain entry of the same name, which is moved into the protected
    // store (and kept where it is when the store refuses it: nothing may be lost).
    std::optional<QString> read(const QString& name);
    // Stores the value and removes any plain copy.
    void write(const QString& name, const QString& value);
    // Removes the entry and any plain copy, so a deleted secret never comes back from a legacy one.
    void remove(const QString& name);
    // Whether a plain copy of the entry is still there (one the protected store refused to take).
    bool isUnprotected(const QString& name) const;
    // Moves each of these names' plain entries into the protected store; names the store refuses
    // stay where they are. Returns how many moved.
    int migrateLegacy(const QStringList& names);

private:
    std::shared_ptr<SecretStore> m_store;
    std::shared_ptr<Preferences> m_legacy;
};

} // namespace vd
