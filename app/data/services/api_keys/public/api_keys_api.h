#pragma once

#include "data/api/result.h"
#include "data/services/api_keys/public/api_provider.h"

#include <QFuture>
#include <QString>
#include <map>
#include <memory>
#include <optional>

namespace vd {

class GardenDatabase;

// One key, or a pair that only works together, as the keyring holds them.
struct StoredKeys {
    std::optional<QString> first;
    std::optional<QString> second;
};

// The keys of the outside services and the weather station shown. The keyring may wait on the
// desktop's secret service, so its calls run on a worker of their own.
class ApiKeysApi {
public:
    explicit ApiKeysApi(std::shared_ptr<GardenDatabase> db);

    // Which services have a key.
    QFuture<Result<std::map<ApiProvider, bool>>> presence() const;
    QFuture<Result<StoredKeys>> read(ApiProvider first, std::optional<ApiProvider> second) const;
    // None deletes the key.
    QFuture<Result<void>> write(ApiProvider provider, std::optional<QString> value) const;
    // Both or neither: a failed second write puts the first back.
    QFuture<Result<void>> writePair(ApiProvider first, std::optional<QString> firstValue, ApiProvider second,
                                    std::optional<QString> secondValue) const;

    // The weather station whose readings are shown; none for the forecast alone.
    QFuture<Result<std::optional<QString>>> shownStation() const;
    QFuture<Result<void>> chooseStation(std::optional<QString> serviceId) const;

    // The stored key; none when there is none. A store that cannot be read fails.
    QFuture<Result<std::optional<QString>>> key(ApiProvider provider) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
