#pragma once

#include "data/api/profile_types.h"
#include "shared/providers/provider_container.h"
#include "shared/setup/wizard_data.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace vd {

class BusyOverlay;
struct InitialSetupReport;

// The first-run wizard: eight pages in a fixed order (welcome, profile, location, animals,
// irrigation, fertiliser style, outline, getting started). The outline page's Finish stores the
// profile and the first place and loads the plant catalogue; the closing page's button hands
// over to the home screen.
class WizardScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageCount = 8;
    static constexpr int kFinishPage = 6;
    static constexpr int kClosingPage = 7;

    explicit WizardScreen(QWidget* parent = nullptr, ProviderContainer* container = nullptr);
    ~WizardScreen() override;

    int pageIndex() const { return m_index; }
    QWidget* page(int index) const;
    bool isBusy() const { return m_busy; }
    // "Setup (n/7)" on pages 0 to 6, "Getting started" on the closing page.
    static QString titleFor(int index);

    // The record as the profile creation takes it.
    static InitialProfileAnswers answersFrom(const WizardData& data);

Q_SIGNALS:
    // A finish ended (on the closing page, or back on the outline page after a failure).
    void finishEnded(bool succeeded);

private:
    void go(int index);
    void finish();
    void startFirstCycle();
    void showFinishFailure(const InitialSetupReport& report);
    void completeSetup();
    void setBusy(bool busy);

    QPointer<ProviderContainer> m_container;
    QToolButton* m_back;
    QLabel* m_title;
    QStackedWidget* m_pager;
    BusyOverlay* m_overlay;
    int m_index = 0;
    bool m_busy = false;
};

} // namespace vd
