#pragma once

#include "data/services/apiary/public/pending_swarm.h"

#include <QDateTime>
#include <QString>
#include <optional>

class QWidget;

namespace vd {

class ProviderContainer;

// After a swarm: records the queen an inspection saw as a virgin after swarm, daughter of the
// queen who left, introduced at the inspection. True when a queen was added; false on "Not yet",
// a dismissal, or when the hive gained a queen in the meantime (the sheet then says so).
bool showGenerateQueenSheet(QWidget* context, ProviderContainer* container, const QString& hiveId,
                            const QDateTime& inspectedAt, const std::optional<Queen>& priorQueen);

} // namespace vd
