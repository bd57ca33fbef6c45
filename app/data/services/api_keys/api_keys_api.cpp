#include "data/services/api_keys/api_keys_api.h"

#include "data/api/on_data.h"
#include "data/services/api_keys/api_key_storage.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vd {

QFuture<Result<std::optional<QString>>> ApiKeysApi::key(ApiProvider provider) const {
    return QtConcurrent::run(
        [provider] { return caughtFailure([&] { return ApiKeyStorage().read(provider); }); });
}

} // namespace vd
