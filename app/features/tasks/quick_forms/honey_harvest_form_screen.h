#pragma once

#include "features/tasks/quick_forms/quick_log_page.h"

namespace vd {

// A new honey harvest of one hive: when, the weight and its unit, frames pulled and notes. Saving
// writes the honey_harvests row and completes the hive's open production reminders.
class HoneyHarvestFormScreen : public QuickLogPage {
    Q_OBJECT
public:
    HoneyHarvestFormScreen(const QString& hiveId, ProviderContainer* container = nullptr,
                           QWidget* parent = nullptr);
};

} // namespace vd
