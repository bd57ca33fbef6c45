#pragma once

#include "features/tasks/quick_forms/quick_log_page.h"

namespace vd {

// A new inspection of one hive: when, whether the queen was seen, frames of bees and notes. Saving
// writes the hive_inspections row and completes the hive's open inspection reminders.
class InspectionFormScreen : public QuickLogPage {
    Q_OBJECT
public:
    InspectionFormScreen(const QString& hiveId, ProviderContainer* container = nullptr,
                         QWidget* parent = nullptr);
};

} // namespace vd
