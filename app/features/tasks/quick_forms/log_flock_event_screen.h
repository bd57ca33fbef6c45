#pragma once

#include "features/tasks/quick_forms/quick_log_page.h"

namespace vd {

// One event of a flock (fed, watered, cleaned, treated…): saving writes the flock_events row.
class LogFlockEventScreen : public QuickLogPage {
    Q_OBJECT
public:
    LogFlockEventScreen(const QString& flockId, ProviderContainer* container = nullptr,
                        QWidget* parent = nullptr);
};

} // namespace vd
