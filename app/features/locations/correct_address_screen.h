#pragma once

#include "data/services/locations/public/resolved_location.h"
#include "shared/page.h"
#include "shared/providers/provider_container.h"

#include <QPointer>
#include <optional>

class QPushButton;

namespace vd {

class AddressLookupForm;
class PlaceFinder;

// Fixes the active place's address and coordinates when they were entered wrongly: the place
// keeps its id, plots, plantings and animals; only its location and climate fields change, and
// its growing season is worked out again for the new coordinates.
class CorrectAddressScreen : public Page {
    Q_OBJECT
public:
    explicit CorrectAddressScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    AddressLookupForm* form() const { return m_form; }
    const std::optional<ResolvedLocation>& resolved() const { return m_resolved; }

Q_SIGNALS:
    // A save ended: stored (the screen closes), or failed with its message shown.
    void saveEnded(bool saved);

private:
    void placeFound(const ResolvedLocation& location, bool fromDevice);
    void save();

    QPointer<ProviderContainer> m_container;
    AddressLookupForm* m_form;
    PlaceFinder* m_finder;
    QPushButton* m_save;
    std::optional<ResolvedLocation> m_resolved;
    bool m_saving = false;
};

} // namespace vd
