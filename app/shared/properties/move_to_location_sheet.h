#pragma once

// Lets the user send a planting, a plot, a hive or an animal to another of their places. Usage
// from a detail screen:
//   showMoveToLocationSheet(this, container, planting.propertyId, texts.moveItemPlant(),
//       [plants, id](const QString& target) { return plants->movePlanting(id, target); });
// The move (a façade call) runs off the UI thread in one transaction; then the active-place and profile
// providers refresh and "Moved to <name>" (or "Could not move: …") shows. With no other active
// place nothing opens. The future completes when all of it is done.

#include "data/api/result.h"
#include "data/services/properties/public/property_move_outcome.h"
#include "shared/providers/provider_container.h"

#include <QFuture>
#include <functional>
#include <optional>

class QWidget;

namespace vd {

using MoveAction = std::function<QFuture<Result<PropertyMoveOutcome>>(const QString& targetPropertyId)>;

QFuture<Unit> showMoveToLocationSheet(QWidget* context, ProviderContainer& container,
                                      const std::optional<QString>& currentPropertyId,
                                      const QString& itemLabel, MoveAction move);

} // namespace vd
