#pragma once

#include "platform/secret_store.h"

// Secrets in the desktop's protected store through QtKeychain (Secret Service on Linux,
// Credential Manager on Windows). Never falls back to a plain-text file.
class KeychainSecretStore : public vd::SecretStore {
public:
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;
};
