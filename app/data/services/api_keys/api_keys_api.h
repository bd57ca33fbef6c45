#pragma once

#include "data/api/result.h"
#include "data/services/api_keys/api_provider.h"

#include <QFuture>
#include <QString>
#include <optional>

namespace vd {

// The user's own keys for outside services. The platform's store may first ask the user to
// unlock it, so each call runs on a worker of its own.
class ApiKeysApi {
public:
    // The stored key; none when there is none. A store that cannot be read fails.
    QFuture<Result<std::optional<QString>>> key(ApiProvider provider) const;
};

} // namespace vd
