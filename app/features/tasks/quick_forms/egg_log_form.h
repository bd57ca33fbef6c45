#pragma once

#include "features/tasks/quick_forms/quick_log_page.h"

namespace vd {

// The eggs one flock laid on one day (the whole flock). Saving writes the egg_logs row, completes
// the flock's open production reminders and, once every active flock has a log for that day, the
// egg-log bundle reminder.
class EggLogForm : public QuickLogPage {
    Q_OBJECT
public:
    EggLogForm(const QString& flockId, ProviderContainer* container = nullptr, QWidget* parent = nullptr);
};

} // namespace vd
