#include "data/services/api_keys/api_key_pair_writer.h"

namespace vd {

void ApiKeyPairWriter::write(ApiProvider first, const std::optional<QString>& firstValue, ApiProvider second,
                             const std::optional<QString>& secondValue) {
    const std::optional<QString> before = m_storage.read(first);
    m_storage.write(first, firstValue);
    try {
        m_storage.write(second, secondValue);
    } catch (const SecretStoreError&) {
        try {
            m_storage.write(first, before);
        } catch (const SecretStoreError&) {
            // The keyring refuses everything now; the caller reports the pair as not stored.
        }
        throw;
    }
}

} // namespace vd
