#pragma once

#include "data/api/result.h"
#include "data/services/compost/public/compost_rules.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The compost bins, their events and the writes of the compost screens.
class CompostApi {
public:
    explicit CompostApi(std::shared_ptr<GardenDatabase> db);

    std::shared_ptr<QueryStream<std::vector<CompostBin>>> watchBins() const;
    // The bin's events, newest first.
    std::shared_ptr<QueryStream<std::vector<CompostEvent>>> watchEvents(QString binId) const;

    QFuture<Result<QString>> addBin(NewCompostBin bin) const;
    QFuture<Result<QString>> log(QString binId, CompostQuickLog work, std::optional<double> tempF = {}) const;
    QFuture<Result<void>> choose(QString binId, CompostMenuChoice choice) const;
    QFuture<Result<bool>> deleteBin(QString binId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
