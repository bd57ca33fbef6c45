#pragma once

#include "shared/providers/app_providers.h"

#include <QObject>
#include <memory>
#include <vector>

namespace vd {

class ProviderContainer;
class ProviderSubscription;
class ReminderListModel;

// Keeps what tiles show beside their reminder up to date in one model: the place tag (only while
// the user keeps more than one active place) and the Hijri date flag of the profile.
class TileExtrasFeeder : public QObject {
    Q_OBJECT
public:
    TileExtrasFeeder(ReminderListModel* model, ProviderContainer* container, QObject* parent);
    ~TileExtrasFeeder() override;

    // Resolves the places of the model's rows again (after new rows were set).
    void refresh();
    const std::vector<Property>& places() const { return m_places; }

private:
    ReminderListModel* m_model;
    ProviderContainer* m_container;
    std::vector<Property> m_places;
    int m_asked = 0; // the latest refresh, whose answer alone is shown
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
};

} // namespace vd
