#pragma once

#include "data/services/animals/public/livestock_records.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>

class QVBoxLayout;

namespace vd {

// The Animals tab: breeding stock, the flock page and the livestock by kind with their head counts.
// The poultry card opens whatever page the poultry area mounts on the Flock tab.
class AnimalsScreen : public QWidget {
    Q_OBJECT
public:
    explicit AnimalsScreen(const UserProfileData& profile, ProviderContainer* container = nullptr,
                           QWidget* parent = nullptr);

private:
    void showCounts(const AsyncValue<LivestockCounts>& counts);

    ConsumerRef m_ref;
    UserProfileData m_profile;
    QVBoxLayout* m_livestock = nullptr;
};

} // namespace vd
