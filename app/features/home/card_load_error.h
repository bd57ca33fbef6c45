#pragma once

#include "shared/dashboard_card.h"

#include <functional>

namespace vd {

// A dashboard card whose data could not be read: its title, one line and "Retry".
class CardLoadError : public SectionCard {
    Q_OBJECT
public:
    CardLoadError(const QString& title, std::function<void()> retry, QWidget* parent = nullptr);
};

} // namespace vd
