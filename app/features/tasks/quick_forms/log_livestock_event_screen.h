#pragma once

#include "features/tasks/quick_forms/quick_log_page.h"

namespace vd {

// One event of an animal or group (fed, weighed, vaccinated…): saving writes the livestock_events row.
class LogLivestockEventScreen : public QuickLogPage {
    Q_OBJECT
public:
    LogLivestockEventScreen(const QString& livestockId, ProviderContainer* container = nullptr,
                            QWidget* parent = nullptr);
};

} // namespace vd
