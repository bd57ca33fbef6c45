#pragma once

#include "data/services/locations/public/resolved_location.h"
#include "shared/page.h"
#include "shared/providers/provider_container.h"

#include <QPointer>
#include <exception>
#include <optional>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace vd {

class AddressLookupForm;
struct Failure;
class BusyOverlay;
class ErrorBox;
class PlaceFinder;
class PolygonStep;
class PropertyKindChoice;

// Adds a further place and makes it the active one, in four steps: where it is, its name and
// kind, its watering (the wizard's irrigation page) and its outline (the wizard's outline page).
// Nothing is written before the last step; the app bar's back arrow leaves without a trace.
class AddLocationScreen : public Page {
    Q_OBJECT
public:
    enum Step { address = 0, details = 1, irrigation = 2, outline = 3 };
    static constexpr int kStepCount = 4;

    explicit AddLocationScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~AddLocationScreen() override;

    int step() const { return m_step; }
    const std::optional<ResolvedLocation>& resolved() const { return m_resolved; }
    bool isBusy() const { return m_busy; }
    // "<name> added — you're managing it now" after the label rule of the place's name.
    static QString addedLabel(const QString& typedName, const ResolvedLocation& location, PropertyKind kind);

Q_SIGNALS:
    // The creation ended: with the new place, or with a failure shown in a snack bar.
    void createEnded(bool created);

private:
    QWidget* buildAddressStep();
    QWidget* buildDetailsStep();
    void setStep(int step);
    void placeFound(const ResolvedLocation& location, bool fromDevice);
    void create();
    void createFailed(const Failure& failure);
    // The place exists: refresh the providers, say so and go back.
    void showCreated();
    void setBusy(bool busy);

    QPointer<ProviderContainer> m_container;
    QProgressBar* m_progress;
    QStackedWidget* m_steps;
    AddressLookupForm* m_form;
    PlaceFinder* m_finder;
    QPushButton* m_addressNext;
    QLineEdit* m_name;
    PropertyKindChoice* m_kindChoice;
    ErrorBox* m_detailsError;
    PolygonStep* m_outline;
    BusyOverlay* m_overlay;
    int m_step = address;
    bool m_busy = false;
    std::optional<ResolvedLocation> m_resolved;
    std::optional<QString> m_createdId;
    PropertyKind m_kind = PropertyKind::garden;
};

} // namespace vd
