#include "features/wizard/wizard_screen.h"

#include "data/helpers/crash_log.h"
#include "data/services/onboarding/public/onboarding_api.h"
#include "data/services/scheduler/public/scheduler_api.h"
#include "data/services/startup/public/startup_services.h"
#include "features/home/home_tab_pages.h"
#include "features/wizard/animals_step.h"
#include "features/wizard/fertilizer_style_step.h"
#include "features/wizard/getting_started_step.h"
#include "features/wizard/location_step.h"
#include "features/wizard/profile_step.h"
#include "features/wizard/welcome_step.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/busy_overlay.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/setup/irrigation_step.h"
#include "shared/setup/polygon_step.h"
#include "shared/setup/wizard_controller.h"
#include "shared/snack_bar.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {
constexpr int kSlideMs = 220;
} // namespace

QString WizardScreen::titleFor(int index) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    if (index >= kClosingPage)
        return t.wizardTitleGettingStarted();
    return t.wizardTitleStep(index + 1, kClosingPage);
}

InitialProfileAnswers WizardScreen::answersFrom(const WizardData& d) {
    InitialProfileAnswers a;
    a.displayName = d.displayName;
    a.addressText = d.addressText;
    a.countryCode = d.countryCode;
    a.hardinessZone = d.hardinessZone;
    a.latitude = d.latitude;
    a.longitude = d.longitude;
    a.extremeMinTempC = d.extremeMinTempC;
    a.units = d.units;
    a.weekStart = d.weekStart;
    a.kind = d.propertyKind;
    a.hasBees = d.hasBees;
    a.hasChickens = d.hasChickens;
    a.hasOtherAnimals = d.hasOtherAnimals;
    a.fertilizerStyle = d.fertilizerStyle;
    a.polygon = outlinePairs(d.polygon);
    a.irrigationType = d.irrigationType;
    a.irrigationMinutesPerRun = d.irrigationMinutesPerRun;
    a.irrigationRunsPerWeek = d.irrigationRunsPerWeek;
    a.soilType = d.soilType;
    return a;
}

WizardScreen::WizardScreen(QWidget* parent, ProviderContainer* container)
    : QWidget(parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("wizardScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("AppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(spacing::s, spacing::xs, spacing::l, spacing::xs);
    barRow->setSpacing(spacing::xs);
    m_back = new QToolButton(bar);
    m_back->setObjectName(QStringLiteral("wizardBack"));
    m_back->setAutoRaise(true);
    m_back->setToolTip(AppLocalizations::ofOrTemplate().wizardBack());
    m_back->setIconSize(QSize(24, 24));
    m_back->setFixedSize(40, 40);
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (m_index > 0 && m_index < kClosingPage && !m_busy)
            go(m_index - 1);
    });
    barRow->addWidget(m_back);
    m_title = new QLabel(bar);
    m_title->setObjectName(QStringLiteral("AppBarTitle"));
    alignToReadingEdge(m_title);
    barRow->addSpacing(spacing::xs);
    barRow->addWidget(m_title, 1);
    layout->addWidget(bar);

    // The pages take the whole width: each centres its own column, so a page taller than the
    // window scrolls with its bar at the window's edge, not beside the column.
    auto* body = new QWidget(this);
    auto* bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    m_pager = new QStackedWidget(body);
    m_pager->setObjectName(QStringLiteral("wizardPager"));
    bodyRow->addWidget(m_pager, 1);
    layout->addWidget(body, 1);

    ProviderContainer& c = *m_container;
    auto to = [this](int index) { return [this, index] { go(index); }; };
    m_pager->addWidget(new WelcomeStep(to(1), c, m_pager));
    m_pager->addWidget(new ProfileStep({to(2), to(0)}, c, m_pager));
    m_pager->addWidget(new LocationStep({to(3), to(1)}, c, m_pager));
    m_pager->addWidget(new AnimalsStep({to(4), to(2)}, c, m_pager));
    m_pager->addWidget(new IrrigationStep({to(5), to(3)}, c, m_pager));
    m_pager->addWidget(new FertilizerStyleStep({to(6), to(4)}, c, m_pager));
    m_pager->addWidget(new PolygonStep({[this] { finish(); }, to(5)}, c, m_pager));
    m_pager->addWidget(new GettingStartedStep([this] { completeSetup(); }, c, m_pager));

    m_overlay = new BusyOverlay(this);
    go(0);
}

WizardScreen::~WizardScreen() = default;

QWidget* WizardScreen::page(int index) const {
    return m_pager->widget(index);
}

void WizardScreen::go(int index) {
    const int from = m_index;
    m_index = index;
    m_title->setText(titleFor(index));
    const bool hasBack = index > 0 && index < kClosingPage;
    m_back->setVisible(hasBack);
    m_back->setIcon(Icons::icon(layoutDirection() == Qt::RightToLeft ? QStringLiteral("arrow_forward")
                                                                     : QStringLiteral("arrow_back"),
                                24));
    QWidget* next = m_pager->widget(index);
    m_pager->setCurrentWidget(next);
    if (from == index || !isVisible())
        return;
    // Slide the new page in from the side it lies on.
    const int direction = (index > from) == (layoutDirection() == Qt::LeftToRight) ? 1 : -1;
    auto* slide = new QPropertyAnimation(next, "pos", next);
    slide->setDuration(kSlideMs);
    slide->setEasingCurve(QEasingCurve::InOutCubic);
    slide->setStartValue(QPoint(direction * m_pager->width(), 0));
    slide->setEndValue(QPoint(0, 0));
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void WizardScreen::setBusy(bool busy) {
    m_busy = busy;
    m_pager->setEnabled(!busy);
    m_back->setEnabled(!busy);
    m_overlay->setBusy(busy);
}

void WizardScreen::finish() {
    if (m_busy || !m_container)
        return;
    setBusy(true);
    const InitialProfileAnswers answers = answersFrom(m_container->read(wizardControllerProvider));
    const auto ended = [this](const InitialSetupReport& report) {
        setBusy(false);
        if (report.succeeded()) {
            startFirstCycle();
            go(kClosingPage);
        } else {
            showFinishFailure(report);
        }
        Q_EMIT finishEnded(report.succeeded());
    };
    whenAnswered(this, m_container->read(faceProvider<OnboardingApi>())->finishSetup(answers), ended,
                 [ended](const Failure& failure) {
                     ended({.failure = InitialSetupReport::Failure::profile, .error = failure});
                 });
}

void WizardScreen::startFirstCycle() {
    // The start-up cycle ran before the place existed and the next is six hours away: a new
    // garden's reminders are made now. Without the scheduler (tests) there is no cycle to run.
    if (StartupServices::instance().runPeriodicCycle && m_container)
        m_container->read(faceProvider<SchedulerApi>())->runCycleAfterThisChange();
}

void WizardScreen::showFinishFailure(const InitialSetupReport& report) {
    const bool saved = report.failure == InitialSetupReport::Failure::catalogue;
    CrashLog::instance().log(saved ? QStringLiteral("Wizard finish · catalogue")
                                   : QStringLiteral("Wizard finish · profile"),
                             report.error.errorText);
    const QString reason = failureReason(report.error);
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    SnackBar bar;
    bar.text =
        inReadingDirection(saved ? t.wizardFinishCatalogueFailed(reason) : t.wizardFinishSaveFailed(reason));
    bar.durationMs = 10000;
    showSnackBarNow(SnackBarMessenger::root(), bar);
}

void WizardScreen::completeSetup() {
    if (m_container)
        m_container->invalidate(userProfileProvider);
}

namespace {
// The root view shows the wizard while no profile is stored.
const bool kWizardRouted = [] {
    return HomeTabPages::mountFirstRun([](ProviderContainer& container, QWidget* parent) -> QWidget* {
        return new WizardScreen(parent, &container);
    });
}();
} // namespace

} // namespace vd
