#pragma once

#include "data/services/plants/public/planting_candidate.h"
#include "data/services/plants/public/planting_list_item.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <memory>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

// The active property's undecided cultivated iNaturalist observations.
extern const FutureProvider<std::vector<PlantingCandidate>> candidatesProvider;

// Lists cultivated observations from iNaturalist that are not plantings yet; each can be added
// as a planting (then opened in the edit screen to place it) or skipped for good.
class CandidatePlantingsScreen : public Page {
    Q_OBJECT
public:
    explicit CandidatePlantingsScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~CandidatePlantingsScreen() override;

    void add(const PlantingCandidate& candidate);
    void skip(const PlantingCandidate& candidate);

private:
    void showCandidates();
    void refreshAll();
    void writeCandidate(const PlantingCandidate& candidate);
    void showAdded(const PlantingCandidate& candidate, bool added,
                   const std::optional<PlantingListItem>& item);
    ProviderContainer& m_container;
    // One add or skip at a time.
    bool m_busy = false;
    QStackedWidget* m_states;
    QLabel* m_message;
    QVBoxLayout* m_cards;
    std::unique_ptr<ProviderSubscription> m_subscription;
};

} // namespace vd
