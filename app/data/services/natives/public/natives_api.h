#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/services/natives/public/flora_native_plant.h"
#include "data/services/natives/public/native_added.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The plants FloraAPI reports as native to a state, or why there are none (in words).
struct NativesFetch {
    std::vector<FloraNativePlant> plants;
    std::optional<QString> problem;
};

// One species' full record, or why it could not be had (in words).
struct NativeDetailFetch {
    std::optional<FloraNativePlant> plant;
    std::optional<QString> problem;
};

// The native plants: which species are native here, suggestions for the state, adding them.
class NativesApi {
public:
    explicit NativesApi(std::shared_ptr<GardenDatabase> db);

    // The name keys of the catalogue's crops.
    std::shared_ptr<QueryStream<QSet<QString>>> watchCropNameKeys() const;
    QFuture<Result<NativeAdded>> addToCatalogue(FloraNativePlant plant,
                                                std::optional<QString> existingCropId) const;
    // The state of the most recent drought-monitor sync; none before the first.
    QFuture<Result<std::optional<QString>>> stateCode() const;

    // Whether the species is native here: the remembered answer only when `cachedOnly`, else
    // looked up (and remembered) when there is none fresh.
    QFuture<Result<std::optional<NativeStatus>>> nativeStatus(QString latinName, bool cachedOnly) const;
    // Network work, each on a worker of its own.
    QFuture<Result<NativesFetch>> nativesOfState(QString state) const;
    QFuture<Result<NativeDetailFetch>> speciesDetail(QString identifier) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
