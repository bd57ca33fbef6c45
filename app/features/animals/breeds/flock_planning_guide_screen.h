#pragma once

#include "data/services/animals/public/poultry_breed.h"
#include "shared/page.h"
#include "shared/providers/async_value.h"
#include "shared/providers/consumer_ref.h"

class QLabel;
class QVBoxLayout;

namespace vd {

// The way into breed planning for poultry keepers: the breed finder, the suggestions for this
// household (when there are any) and the whole catalogue, with a note on where the facts come from.
class FlockPlanningGuideScreen : public Page {
    Q_OBJECT
public:
    explicit FlockPlanningGuideScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // "120 breeds across chickens, ducks, geese & turkeys"; the reference-book line while there is
    // no list yet (loading, or failed before any).
    static QString countLine(const AsyncValue<std::vector<Breed>>& breeds);

private:
    ConsumerRef m_ref;
    QLabel* m_browseSubtitle = nullptr;
};

} // namespace vd
