#include "platform/protected_secrets.h"

#include "platform/platform.h"
#include "platform/preferences.h"

namespace vd {

namespace {
const char* const kUnavailable = "No system keyring is available";

SecretStore& usable(const std::shared_ptr<SecretStore>& store) {
    if (!store)
        throw SecretStoreError("No protected store for secrets is available");
    if (!store->isAvailable())
        throw SecretStoreUnavailableError(kUnavailable);
    return *store;
}
} // namespace

ProtectedSecrets::ProtectedSecrets()
    : ProtectedSecrets(Platform::get<SecretStore>(), Platform::get<Preferences>()) {}

ProtectedSecrets::ProtectedSecrets(std::shared_ptr<SecretStore> store, std::shared_ptr<Preferences> legacy)
    : m_store(std::move(store))
    , m_legacy(std::move(legacy)) {}

bool ProtectedSecrets::hasKeyring() const {
    return m_store && m_store->isAvailable();
}

std::optional<QString> ProtectedSecrets::read(const QString& name) {
    const bool available = hasKeyring();
    const SecretLookup found = available ? m_store->read(name) : SecretLookup::failed();
    if (found.isFound())
        return found.value;
    const std::optional<QString> plain = m_legacy ? m_legacy->getString(name) : std::nullopt;
    if (plain) {
        if (!found.isFailed() && m_store->write(name, *plain))
            m_legacy->remove(name);
        return plain;
    }
    // A desktop without a keyring never stored anything there: that is no entry, not a failure.
    if (!available)
        return std::nullopt;
    if (found.isFailed())
        throw SecretStoreError("The protected store for secrets did not answer");
    return std::nullopt;
}

void ProtectedSecrets::write(const QString& name, const QString& value) {
    if (!usable(m_store).write(name, value))
        throw SecretStoreError("The protected store for secrets did not accept the entry");
    if (m_legacy)
        m_legacy->remove(name);
}

void ProtectedSecrets::remove(const QString& name) {
    const bool available = hasKeyring();
    const bool removed = available && m_store->remove(name);
    if (m_legacy)
        m_legacy->remove(name);
    if (m_store && !available)
        throw SecretStoreUnavailableError(kUnavailable);
    if (!removed)
        throw SecretStoreError("The protected store for secrets could not remove the entry");
}

bool ProtectedSecrets::isUnprotected(const QString& name) const {
    return m_legacy && m_legacy->getString(name).has_value();
}

int ProtectedSecrets::migrateLegacy(const QStringList& names) {
    if (!m_legacy || !m_store || !m_store->isAvailable())
        return 0;
    int moved = 0;
    for (const QString& name : names) {
        const std::optional<QString> plain = m_legacy->getString(name);
        if (!plain)
            continue;
        const SecretLookup found = m_store->read(name);
        if (found.isFailed())
            continue;
        // An entry already protected wins over a stale plain copy.
        if (found.isFound() || m_store->write(name, *plain)) {
            m_legacy->remove(name);
            ++moved;
        }
    }
    return moved;
}

} // namespace vd
