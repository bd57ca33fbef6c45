#pragma once

#include "data/services/locations/public/relocation_options.h"
#include "data/services/locations/public/relocation_request.h"
#include "data/services/locations/public/resolved_location.h"
#include "shared/page.h"
#include "shared/providers/provider_container.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class AddressLookupForm;
class ErrorBox;
class PlaceFinder;
class ProgressRing;

// For a household that has moved: the new address, what comes along, then a confirmation. The
// move writes a restore point first, sets up the new place, archives the old one with what is
// left on it, and makes the new one active. The app bar's back arrow leaves without a change.
class RelocationScreen : public Page {
    Q_OBJECT
public:
    enum Step { address = 0, carry = 1, confirm = 2 };
    static constexpr int kStepCount = 3;

    explicit RelocationScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    int step() const { return m_step; }
    bool isBusy() const { return m_busy; }
    const std::optional<ResolvedLocation>& resolved() const { return m_resolved; }
    const std::optional<RelocationOptions>& options() const { return m_options; }
    const RelocationSelection& selection() const { return m_selection; }
    // The confirm step's "Bringing …." line.
    QString bringingLine() const;

Q_SIGNALS:
    // The options load ended (on step 1, or with the error on step 0).
    void optionsLoaded(bool loaded);
    // The move ended: done (the screen closes), or not, with the reason shown (or declined).
    void moveEnded(bool moved);

private:
    QWidget* buildAddressStep();
    QWidget* buildCarryStep();
    QWidget* buildConfirmStep();
    void rebuildCarryList();
    void refreshConfirm();
    void setStep(int step);
    void setBusy(bool busy);
    void placeFound(const ResolvedLocation& location, bool fromDevice);
    void toCarryStep();
    QCoro::Task<> execute();
    int plantNumber() const;

    QPointer<ProviderContainer> m_container;
    QProgressBar* m_progress;
    QStackedWidget* m_steps;
    AddressLookupForm* m_form;
    PlaceFinder* m_finder;
    QPushButton* m_addressNext;
    QWidget* m_carryContent = nullptr;
    QVBoxLayout* m_carryColumn = nullptr;
    QWidget* m_confirmArchiveTitle = nullptr;
    QLabel* m_archiveTitle;
    QLabel* m_archiveLine;
    QLabel* m_newPlace;
    QLabel* m_bringing;
    ErrorBox* m_confirmError;
    QPushButton* m_move;
    ProgressRing* m_moveSpinner;
    QPushButton* m_confirmBack;
    int m_step = address;
    bool m_busy = false;
    bool m_inGroundExpanded = false;
    std::optional<ResolvedLocation> m_resolved;
    std::optional<RelocationOptions> m_options;
    RelocationSelection m_selection;
};

} // namespace vd
