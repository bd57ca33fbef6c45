#pragma once

#include "data/api/result.h"
#include "data/services/locations/relocation_service.h"

#include <QFuture>
#include <memory>
#include <optional>

namespace vd {

class GardenDatabase;

// Moving the household to a new place.
class RelocationApi {
public:
    explicit RelocationApi(std::shared_ptr<GardenDatabase> db);

    QFuture<Result<RelocationOptions>> options() const;
    // The new place's season window on a worker of its own (the request may take its time-out);
    // none when it cannot be had.
    QFuture<Result<std::optional<SeasonWindow>>> seasonWindowAt(ResolvedLocation location) const;
    // The restore point, then the move; see RelocationService::execute.
    QFuture<Result<RelocationResult>> move(RelocationRequest request) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
