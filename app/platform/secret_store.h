#pragma once

#include <QString>
#include <optional>

namespace vd {

// The protected store for secrets (API keys, sync passphrases). There is no plain-text fallback:
// when the platform store is unavailable, writes fail and reads find nothing.
class SecretStore {
public:
    static constexpr const char* kChannel = "verdamira/secrets";
    virtual ~SecretStore() = default;
    virtual std::optional<QString> read(const QString& key) = 0;
    virtual bool write(const QString& key, const QString& value) = 0;
    virtual bool remove(const QString& key) = 0;
};

} // namespace vd
