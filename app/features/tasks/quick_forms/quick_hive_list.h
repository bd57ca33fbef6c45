#pragma once

#include "features/tasks/quick_forms/quick_target_list.h"

namespace vd {

// Every active hive with its last inspection and an "Inspect" button.
class QuickHiveList : public QuickTargetList {
    Q_OBJECT
public:
    explicit QuickHiveList(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
};

} // namespace vd
