#include "data/services/api_keys/public/api_keys_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/services/api_keys/api_key_pair_writer.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/api_keys/provider_prefs.h"

namespace vd {

ApiKeysApi::ApiKeysApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<std::map<ApiProvider, bool>>> ApiKeysApi::presence() const {
    return onWorker([] { return ApiKeyStorage().presence(); });
}

QFuture<Result<StoredKeys>> ApiKeysApi::read(ApiProvider first, std::optional<ApiProvider> second) const {
    return onWorker([first, second] {
        ApiKeyStorage keys;
        StoredKeys out;
        out.first = keys.read(first);
        if (second)
            out.second = keys.read(*second);
        return out;
    });
}

QFuture<Result<void>> ApiKeysApi::write(ApiProvider provider, std::optional<QString> value) const {
    return onWorker([provider, value] { ApiKeyStorage().write(provider, value); });
}

QFuture<Result<void>> ApiKeysApi::writePair(ApiProvider first, std::optional<QString> firstValue,
                                            ApiProvider second, std::optional<QString> secondValue) const {
    return onWorker([first, firstValue, second, secondValue] {
        ApiKeyStorage keys;
        ApiKeyPairWriter(keys).write(first, firstValue, second, secondValue);
    });
}

QFuture<Result<std::optional<QString>>> ApiKeysApi::shownStation() const {
    return onData([db = m_db] { return ProviderPrefs::shownStation(*db); });
}

QFuture<Result<void>> ApiKeysApi::chooseStation(std::optional<QString> serviceId) const {
    return onData([db = m_db, serviceId] { ProviderPrefs::chooseStation(*db, serviceId); });
}

QFuture<Result<std::optional<QString>>> ApiKeysApi::key(ApiProvider provider) const {
    return onWorker([provider] { return ApiKeyStorage().read(provider); });
}

} // namespace vd
