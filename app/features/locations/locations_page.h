#pragma once

#include "data/services/locations/active_places.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace vd {

// How many places the household has moved away from; follows the properties table.
extern const StreamProvider<int> archivedPlaceCountProvider;

// The page behind the home screen's settings action while the settings hub is not built: the
// household's places. Switch (with two places or more), add a place, correct the active place's
// address, and the archived places (while there is one).
class LocationsPage : public Page {
    Q_OBJECT
public:
    explicit LocationsPage(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~LocationsPage() override;

private:
    void showPlaces(const AsyncValue<std::vector<Property>>& places);
    void showActive(const AsyncValue<std::optional<QString>>& activeId);
    void showArchivedCount(const AsyncValue<int>& count);
    void open(Page* page);

    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    std::vector<Property> m_places;
    std::optional<QString> m_activeId;
    QLabel* m_activeName;
    QLabel* m_activeAddress;
    QPushButton* m_switch;
    QPushButton* m_correct;
    QPushButton* m_archived;
};

} // namespace vd
