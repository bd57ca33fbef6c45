#pragma once

#include "data/services/api_keys/api_key_storage.h"

#include <optional>

namespace vd {

// Two keys that only work together (Ambient Weather's API and application keys) are stored as a
// pair: when the second write fails the first is put back as it was, so the keyring never holds
// half a new pair. Blocking: run it off the UI thread.
class ApiKeyPairWriter {
public:
    explicit ApiKeyPairWriter(ApiKeyStorage& storage)
        : m_storage(storage) {}

    // Each value trimmed; an empty or missing one deletes its key. Throws SecretStoreError when
    // the pair could not be stored (after putting the first key back where it could).
    void write(ApiProvider first, const std::optional<QString>& firstValue, ApiProvider second,
               const std::optional<QString>& secondValue);

private:
    ApiKeyStorage& m_storage;
};

} // namespace vd
