#pragma once

#include "data/services/locations/public/archived_location.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <memory>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

// The archived places with their counts, read afresh on every visit.
extern const FutureProvider<std::vector<ArchivedLocation>> archivedLocationsProvider;

// Places the household moved away from, as read-only history: one card per place (name,
// address, counts) that opens its detail.
class ArchivedLocationsScreen : public Page {
    Q_OBJECT
public:
    explicit ArchivedLocationsScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~ArchivedLocationsScreen() override;

    // The card buttons in order (objectName "archivedLocationCard").
    std::vector<QWidget*> cards() const;

    // "1 plot, 3 plantings" in the interface language.
    static QString countsText(const ArchivedLocation& location);
    static QString reasonLabel(ArchivedReason reason);

private:
    void showLocations(const AsyncValue<std::vector<ArchivedLocation>>& state);

    QPointer<ProviderContainer> m_container;
    std::unique_ptr<ProviderSubscription> m_subscription;
    QStackedWidget* m_states;
    QLabel* m_message;
    QVBoxLayout* m_list;
    bool m_shown = false;
};

// One archived place: its address, counts and every planting left there with its reason.
class ArchivedLocationDetail : public Page {
    Q_OBJECT
public:
    ArchivedLocationDetail(ArchivedLocation location, ProviderContainer* container = nullptr,
                           QWidget* parent = nullptr);

    // The planting rows once loaded (objectName "archivedPlanting").
    std::vector<QWidget*> plantingRows() const;

Q_SIGNALS:
    void plantingsLoaded();

private:
    void showPlantings(const std::vector<NamedPlanting>& plantings);

    QPointer<ProviderContainer> m_container;
    QVBoxLayout* m_rows;
};

} // namespace vd
