#pragma once

#include "data/enums.h"
#include "data/services/climate/public/season_window.h"
#include "data/services/locations/public/resolved_location.h"

#include <QSet>
#include <QString>
#include <optional>

namespace vd {

struct RelocationSelection {
    bool carryApiaries = true; // the apiaries with their active hives
    bool carryFlocks = true;
    bool carryLivestock = true;
    bool carryFertigation = false;
    QSet<QString> plantingIds; // single plantings dug up to bring
    QSet<QString> plotIds;     // plots brought whole
};

struct RelocationRequest {
    PropertyKind kind = PropertyKind::garden;
    ResolvedLocation location{};
    RelocationSelection selection{};
    // The new place's season window, looked up before (none when offline).
    std::optional<SeasonWindow> seasonWindow{};
    // False: a restore point that cannot be written stops the move before anything changes.
    bool moveWithoutRestorePoint = false;
};

struct RelocationResult {
    // False only when the restore point failed and the request did not allow moving without one;
    // nothing was changed then.
    bool moved = false;
    int plantsMoved = 0;
    QString newPropertyId;
    std::optional<QString> restorePoint;
    bool seasonWindowSaved = false;
    // The work after the move that failed (the move itself stands, the new place is active).
    std::optional<QString> afterMoveFailure;
};

} // namespace vd
