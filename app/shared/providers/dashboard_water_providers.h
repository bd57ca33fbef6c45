#pragma once

#include "data/services/dashboard/public/fertigation_refill.h"
#include "data/services/dashboard/public/irrigation_card_data.h"
#include "data/services/dashboard/public/irrigation_reconcile.h"
#include "data/services/dashboard/public/rainfed_plant.h"
#include "shared/providers/providers.h"

#include <QSet>
#include <vector>

namespace vd {

// The dashboard's water cards. Each follows the active property and the tables its answer is
// read from (a bulk write re-runs it once), and is computed off the UI thread.

// The active property's irrigation units with their weekly advice.
extern const FutureProvider<IrrigationCardData> irrigationUnitsProvider;
// The rain-fed plantings behind on water, largest deficit first.
extern const FutureProvider<std::vector<RainfedPlant>> rainfedPlantsProvider;
// The fertigation tanks due for a refill, overdue first; follows the set-ups, their refills,
// the zones and the plantings, so a refill logged anywhere shows at once.
extern const FutureProvider<std::vector<FertigationRefill>> fertigationRefillsProvider;
// Brings the irrigation reminders up to date, at most once every 20 minutes; watched by the
// dashboard while it shows its data. Its value is never read.
extern const FutureProvider<Unit> irrigationReconcileProvider;

// The tables each provider follows.
const QSet<QString>& irrigationCardTables();
const QSet<QString>& rainfedCardTables();
const QSet<QString>& fertigationCardTables();

// Replaces what a due reconcile runs (tests); empty puts the real one back.
void setIrrigationReconcileForTests(IrrigationReconcile reconcile);

} // namespace vd
