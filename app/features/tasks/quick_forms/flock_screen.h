#pragma once

#include "features/tasks/quick_forms/quick_target_list.h"

namespace vd {

// The active flocks of the active place with their last egg log and a "Log eggs" button.
class FlockScreen : public QuickTargetList {
    Q_OBJECT
public:
    explicit FlockScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
};

} // namespace vd
