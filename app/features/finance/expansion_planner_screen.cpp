/*
 * Shows expansion scenarios as cards on two tabs, started and planned, and opens the sheets for
 * adding, opening or starting one. Data comes in through provider listeners: the currency, the
 * scenario list, and a recovery ledger and months figure for each domain that has a started
 * scenario. The listeners store what they get in members and ask for a rebuild, except that a
 * scenario error goes straight to the message page. A rebuild first turns scenarios into plain
 * ScenarioCardModel values, then makes fresh widgets from them. Taps look the scenario up again by
 * id and launch a sheet without waiting for its result.
 */
#include "features/finance/expansion_planner_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/reference/currency_by_country.h"
#include "data/services/finance/public/finance_labels.h"
#include "data/services/finance/public/scenario_payback.h"
#include "features/finance/expansion_scenario_sheet.h"
#include "features/finance/investment_sheets.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/progress_ring.h"
#include "shared/providers/expansion_planner_providers.h"
#include "shared/providers/finance_providers.h"
#include "shared/rounded_box.h"
#include "shared/scrolling_column.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <set>

namespace vd {

namespace {

const AppLocalizations& plannerTexts() {
    return AppLocalizations::ofOrTemplate();
}

// The stretches of 1 and 2 split the spare height, so the child sits above the middle: with 90 px
// to spare, 30 go above it and 60 below.
QWidget* centredPlannerChild(QWidget* child, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    layout->addStretch(1);
    layout->addWidget(child, 0, Qt::AlignCenter);
    layout->addStretch(2);
    return box;
}

// A scenario's card: a tap anywhere but its button opens the scenario.
class PlannerScenarioCard : public RoundedBox {
public:
    PlannerScenarioCard(std::function<void()> onTap, QWidget* parent)
        : RoundedBox(activeColorScheme().surfaceContainerHigh, 12, parent)
        , m_onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Acts on release, and only if the pointer is still over the card, so a press can be called
    // off by dragging away before letting go.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// Runs one sheet as a coroutine that callers start and do not await. `open` is taken by value, so
// the scenario and container captured in it live in the coroutine frame until the sheet is done.
// The context is a QPointer because it may already be gone, in which case nothing opens. The bool
// result is dropped.
QCoro::Task<> plannerSheet(QPointer<QWidget> context, std::function<QCoro::Task<bool>(QWidget*)> open) {
    if (!context)
        co_return;
    auto shown = open(context.data());
    co_await shown;
}

} // namespace

// Only the presence of startedAt counts, not its value: a start date in the future still puts the
// scenario among the started ones.
std::pair<std::vector<ExpansionScenario>, std::vector<ExpansionScenario>>
partitionExpansionScenarios(const std::vector<ExpansionScenario>& all) {
    std::pair<std::vector<ExpansionScenario>, std::vector<ExpansionScenario>> out;
    for (const ExpansionScenario& s : all)
        (s.startedAt ? out.first : out.second).push_back(s);
    return out;
}

// Works only from its arguments, the texts and the colour scheme, and touches no widget. The
// status is chosen in order: the scenario's own payback estimate when the ledger has no recovery
// for it, then paid off, then months left for the active investment, then waiting behind the
// active one.
ScenarioCardModel scenarioCardModel(const ExpansionScenario& scenario, const DomainRecoveryLedger* ledger,
                                    std::optional<std::optional<double>> monthsRemaining,
                                    const QString& currency, const QDateTime& now,
                                    const QString& localeName) {
    const auto& t = plannerTexts();
    ScenarioCardModel m;
    m.id = scenario.id;
    m.name = scenario.name;
    if (scenario.domainHint)
        m.domainLabel = FinanceLabels::domainLabel(*scenario.domainHint);
    // A stored cost that cannot be turned into Money falls back to one made from the currency
    // alone, so the card still gets a cost line.
    const auto cost = Money::fromStored(scenario.oneTimeCost, currency).value_or(Money(currency));
    // U+2066 and U+2069 isolate the amount as left-to-right text, so its symbol and digits keep
    // their order inside a right-to-left sentence.
    m.costText =
        t.plannerOneTimeCost(QChar(0x2066) + moneyFormat(currency).formatWhole(cost) + QChar(0x2069));
    if (scenario.startedAt)
        m.trackingSince = t.plannerTrackingSince(DateFormats::yMMMd(scenario.startedAt->toLocalTime()));
    // Stays null for a planned scenario, one without a domain, a ledger that has not arrived, or a
    // ledger that does not list this id. When set, it points into `ledger`, so it must not outlive
    // this call.
    const InvestmentRecovery* recovery = nullptr;
    if (ledger && scenario.startedAt && scenario.domainHint)
        for (const InvestmentRecovery& r : ledger->recoveries)
            if (r.scenario.id == scenario.id)
                recovery = &r;
    if (!recovery) {
        const auto [text, colour] = expansionResultDisplay(
            activeColorScheme(), scenarioPaybackMonths(scenario), scenario.oneTimeCost);
        m.status = text;
        // The model keeps a flag instead of the colour itself; cardWidget picks the actual colour
        // when it builds the label.
        m.statusPrimary = colour == activeColorScheme().primary;
        return m;
    }
    // `ledger` cannot be null from here on, since a recovery is only found through it. active()
    // may still be null and is checked before each use.
    const InvestmentRecovery* active = ledger->active();
    if (recovery->paidBackAt) {
        m.status = t.plannerPaidOff(FinanceLabels::timeAgo(*recovery->paidBackAt, now, localeName));
        m.statusPrimary = true;
    } else if (active && active->scenario.id == scenario.id) {
        m.footnote = true;
        // Merges two cases: the figure has not arrived (outer none) and there is no figure to give
        // (inner none). Both read as not trending.
        const std::optional<double> months = monthsRemaining ? *monthsRemaining : std::nullopt;
        // The finite check must come before the cast to an integer below, which is undefined for
        // infinity or NaN. The limit applies to the unrounded value: 14.6 shows as 15 and 240
        // still shows as 240, but 240.3 counts as not trending.
        if (!months || !std::isfinite(*months) || *months > 240) {
            m.status = t.plannerNotTrending();
        } else {
            m.status = t.expansionAboutMonths(QString::number(static_cast<long long>(std::round(*months))));
            m.statusPrimary = true;
        }
    } else {
        // This recovery is neither paid back nor the active one, so it names the investment it
        // waits for; the name is empty if the ledger has no active one.
        m.status = t.plannerRecoversAfter(active ? active->scenario.name : QString());
    }
    return m;
}

// Builds the whole widget tree before registering any listener, because the callbacks write to
// m_message, m_states and the lists. Without a container it stops after the widgets and stays on
// the progress ring.
ExpansionPlannerScreen::ExpansionPlannerScreen(std::optional<FinanceDomain> domain,
                                               ProviderContainer* container, QWidget* parent)
    : Page(plannerTexts().financeInvestments(), parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_openFor(domain) {
    setObjectName(QStringLiteral("expansionPlannerScreen"));
    const auto& t = plannerTexts();
    const auto& s = activeColorScheme();
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_states = new QStackedWidget(m_body);
    // The order of the addWidget calls on m_states fixes the page indexes used elsewhere: 0 is the
    // progress ring, 1 the message, 2 the tabs with their lists. Adding a page in between means
    // changing each setCurrentIndex call.
    m_states->addWidget(centredPlannerChild(new ProgressRing(m_states), m_states));
    m_message = typeLabel(QString(), TypeRole::bodyLarge, s.outline, m_states);
    m_message->setObjectName(QStringLiteral("plannerMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setMaximumWidth(480);
    m_states->addWidget(centredPlannerChild(m_message, m_states));
    auto* content = new QWidget(m_states);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(spacing::l, spacing::m, spacing::l, 0);
    contentColumn->setSpacing(spacing::m);
    m_tabs = new SegmentedButton({{t.plannerActive(), {}, QStringLiteral("plannerTabActive")},
                                  {t.plannerPlanned(), {}, QStringLiteral("plannerTabPlanned")}},
                                 content);
    m_tabs->setFillsWidth(true);
    contentColumn->addWidget(m_tabs);
    m_pages = new QStackedWidget(content);
    for (int i = 0; i < 2; ++i) {
        auto* page = new QWidget(m_pages);
        auto* pageColumn = new QVBoxLayout(page);
        pageColumn->setContentsMargins(0, 0, 0, 0);
        // makeScrollingColumn fills in m_lists[i], the layout that rebuildCards later inserts
        // into.
        pageColumn->addWidget(makeScrollingColumn(page, m_lists[i], QMargins(0, 0, 0, 80), spacing::m, 840));
        // The cards keep their own height; the room left stays below them.
        m_lists[i]->addStretch(1);
        m_pages->addWidget(page);
    }
    connect(m_tabs, &SegmentedButton::chosen, m_pages, &QStackedWidget::setCurrentIndex);
    contentColumn->addWidget(m_pages, 1);
    m_states->addWidget(content);
    column->addWidget(m_states, 1);
    // The button belongs to m_body and not to a page of the stack, so it stays available while
    // loading and beside a message as well as over the list.
    m_add = kitButton(ButtonRole::fab, t.plannerAdd(), m_body, QStringLiteral("add"),
                      QStringLiteral("plannerAdd"));
    connect(m_add, &QPushButton::clicked, this, [this] { openAdd(); });
    pinFloatingButton(m_add, m_body);
    setBody(m_body);
    m_state = QStringLiteral("loading");
    if (!m_container)
        return;
    m_subscriptions.push_back(m_container->listen(
        effectiveCurrencyProvider,
        [this](const QString& code) {
            m_currency = code;
            scheduleRebuild();
        },
        true));
    m_subscriptions.push_back(m_container->listen(
        expansionScenariosProvider,
        [this](const AsyncValue<std::vector<ExpansionScenario>>& v) { showScenarios(v); }, true));
}

ExpansionPlannerScreen::~ExpansionPlannerScreen() = default;

void ExpansionPlannerScreen::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    if (!m_openFor || m_openedFor)
        return;
    // Set before the timer is queued, so that hiding and showing the page again does not offer the
    // sheet a second time.
    m_openedFor = true;
    const FinanceDomain domain = *m_openFor;
    QPointer<ExpansionPlannerScreen> self(this);
    // Waits for the event loop, so the sheet opens after the show event has been handled. By then
    // the page may be hidden again, hence the visibility check.
    QTimer::singleShot(0, this, [self, domain] {
        if (!self || !self->isVisible())
            return;
        ProviderContainer* c = self->m_container;
        plannerSheet(self.data(), [domain, c](QWidget* w) {
            return showRetroactiveInvestmentSheet(w, domain, std::nullopt, c);
        });
    });
}

// Asks m_state and not the stack index, since index 1 serves both the error and the empty message.
bool ExpansionPlannerScreen::tabsShown() const {
    return m_state == QStringLiteral("list");
}

int ExpansionPlannerScreen::currentTab() const {
    return m_tabs->current();
}

// Sets the page as well as the button, so the two agree without relying on the button to emit
// `chosen` for a change made in code.
void ExpansionPlannerScreen::setCurrentTab(int tab) {
    m_tabs->setCurrent(tab);
    m_pages->setCurrentIndex(tab);
}

void ExpansionPlannerScreen::showScenarios(const AsyncValue<std::vector<ExpansionScenario>>& value) {
    // An error that comes with a reload in progress is not shown: the code goes on with the value
    // if there is one, and otherwise leaves the screen as it is.
    if (value.hasError() && !value.isLoading()) {
        m_message->setText(friendlyError(value.errorPtr()));
        m_states->setCurrentIndex(1);
        m_state = QStringLiteral("error");
        return;
    }
    if (!value.hasValue())
        return;
    m_scenarios = value.value();
    // Must follow the assignment to m_scenarios, from which it works out the domains to listen to.
    followDomains();
    scheduleRebuild();
}

// Brings the per-domain listeners in line with the scenarios. Domains go through a set, so two
// started scenarios of one domain share one ledger and one months figure. A domain that is still
// wanted keeps its entry and figures, so a new scenario list does not reset them.
void ExpansionPlannerScreen::followDomains() {
    std::set<FinanceDomain> wanted;
    for (const ExpansionScenario& s : m_scenarios)
        if (s.startedAt && s.domainHint)
            wanted.insert(*s.domainHint);
    // Erasing an entry also destroys its subscriptions, which its vector owns. The loop continues
    // from the iterator erase returns, because the erased one is no longer valid.
    for (auto it = m_domains.begin(); it != m_domains.end();)
        it = wanted.count(it->first) ? std::next(it) : m_domains.erase(it);
    if (!m_container)
        return;
    for (const FinanceDomain d : wanted) {
        if (m_domains.count(d))
            continue;
        // The entry is made before listening, so the callbacks find it when they look the domain
        // up. The reference stays valid while further domains are added, as std::map does not move
        // its elements.
        DomainFigures& f = m_domains[d];
        f.subscriptions.push_back(m_container->listen(
            domainRecoveryLedgerProvider(d),
            [this, d](const AsyncValue<DomainRecoveryLedger>& v) {
                auto& figures = m_domains[d];
                // A ledger with an error, or without a value, is cleared, and the cards of that
                // domain go back to the payback estimate.
                figures.ledger = v.hasValue() && !v.hasError() ? std::optional(v.value()) : std::nullopt;
                scheduleRebuild();
            },
            true));
        f.subscriptions.push_back(m_container->listen(
            activeInvestmentMonthsRemainingProvider(d),
            [this, d](const AsyncValue<std::optional<double>>& v) {
                auto& figures = m_domains[d];
                // A value or an error sets the outer optional, an error with nothing inside. A
                // plain loading state matches neither branch and keeps the previous figure.
                if (v.hasValue() && !v.hasError())
                    figures.months = v.value();
                else if (v.hasError())
                    figures.months = std::optional<double>();
                scheduleRebuild();
            },
            true));
    }
}

void ExpansionPlannerScreen::scheduleRebuild() {
    // Several figures land in one turn: the cards are made once for all of them.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so a request made during it queues another one instead of
        // being lost.
        m_rebuildPending = false;
        rebuildCards();
    });
}

void ExpansionPlannerScreen::rebuildCards() {
    if (m_state == QStringLiteral("error") && m_scenarios.empty())
        return;
    ++m_rebuilds;
    if (m_scenarios.empty()) {
        m_message->setText(plannerTexts().plannerNothing());
        m_states->setCurrentIndex(1);
        m_state = QStringLiteral("empty");
        return;
    }
    const auto [started, planned] = partitionExpansionScenarios(m_scenarios);
    // Taken once, so the relative times on all cards are measured from the same moment.
    const QDateTime now = Clock::now();
    const QString locale = plannerTexts().localeName();
    const auto& t = plannerTexts();
    for (int tab = 0; tab < 2; ++tab) {
        const auto& list = tab == 0 ? started : planned;
        m_cards[tab].clear();
        for (const ExpansionScenario& s : list) {
            const DomainRecoveryLedger* ledger = nullptr;
            std::optional<std::optional<double>> months;
            if (s.domainHint) {
                const auto it = m_domains.find(*s.domainHint);
                if (it != m_domains.end()) {
                    // Points into m_domains without copying the ledger; it is used only for the
                    // scenarioCardModel call below.
                    ledger = it->second.ledger ? &*it->second.ledger : nullptr;
                    months = it->second.months;
                }
            }
            m_cards[tab].push_back(scenarioCardModel(s, ledger, months, m_currency, now, locale));
        }
        // Deleting the body destroys its child cards and takes it out of the layout. On the first
        // run the pointer is null, and the delete does nothing.
        delete m_listBodies[tab];
        m_listBodies[tab] = new QWidget(m_lists[tab]->parentWidget());
        auto* body = new QVBoxLayout(m_listBodies[tab]);
        body->setContentsMargins(0, 0, 0, 0);
        body->setSpacing(spacing::m);
        if (m_cards[tab].empty()) {
            auto* none = typeLabel(tab == 0 ? t.plannerNoActive() : t.plannerNoPlanned(), TypeRole::bodyLarge,
                                   activeColorScheme().outline, m_listBodies[tab]);
            none->setAlignment(Qt::AlignCenter);
            none->setContentsMargins(0, spacing::xl, 0, 0);
            body->addWidget(none);
        }
        for (const ScenarioCardModel& card : m_cards[tab])
            body->addWidget(cardWidget(card, tab == 1, m_listBodies[tab]));
        // Index 0 puts the body above the stretch added in the constructor, which keeps the cards
        // at the top.
        m_lists[tab]->insertWidget(0, m_listBodies[tab]);
    }
    m_states->setCurrentIndex(2);
    m_state = QStringLiteral("list");
}

QWidget* ExpansionPlannerScreen::cardWidget(const ScenarioCardModel& model, bool planned, QWidget* parent) {
    const auto& s = activeColorScheme();
    const auto& t = plannerTexts();
    // The id is captured by value, because `model` is a reference into m_cards, which the next
    // rebuild clears.
    auto* card = new PlannerScenarioCard([this, id = model.id] { openScenario(id); }, parent);
    card->setObjectName(QStringLiteral("scenarioCard_") + model.id);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    column->setSpacing(spacing::s);
    auto* top = new QHBoxLayout;
    auto* name = typeLabel(model.name, TypeRole::titleMedium, s.onSurface, card);
    name->setWordWrap(true);
    QFont semi = name->font();
    semi.setWeight(QFont::DemiBold);
    name->setFont(semi);
    top->addWidget(name, 1);
    if (model.domainLabel) {
        auto* chip = new RoundedBox(withAlpha(s.primary, 0.12), 8, card);
        chip->setPill(true);
        auto* chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(spacing::m, 2, spacing::m, 2);
        chipRow->addWidget(typeLabel(*model.domainLabel, TypeRole::labelMedium, s.primary, chip));
        top->addWidget(chip, 0, Qt::AlignTop);
    }
    column->addLayout(top);
    column->addWidget(typeLabel(model.costText, TypeRole::bodySmall, s.outline, card));
    auto* status =
        typeLabel(model.status, TypeRole::bodyMedium, model.statusPrimary ? s.primary : s.outline, card);
    status->setObjectName(QStringLiteral("scenarioStatus"));
    status->setWordWrap(true);
    status->setFont(semi);
    column->addWidget(status);
    if (model.footnote) {
        auto* note = typeLabel(t.plannerFootnote(), TypeRole::bodySmall, s.outline, card);
        note->setWordWrap(true);
        column->addWidget(note);
    }
    // A started scenario shows since when it is tracked, a planned one offers the button instead.
    // The model sets trackingSince exactly when a start exists, so no card has both.
    if (model.trackingSince) {
        auto* chip = new RoundedBox(withAlpha(s.outline, 0.10), 8, card);
        chip->setPill(true);
        auto* chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(spacing::m, 2, spacing::m, 2);
        chipRow->setSpacing(spacing::s);
        chipRow->addWidget(Icons::label(QStringLiteral("trending_up"), 16, s.onSurfaceVariant, chip));
        chipRow->addWidget(typeLabel(*model.trackingSince, TypeRole::labelMedium, s.onSurfaceVariant, chip));
        column->addWidget(chip, 0, startAlignment());
    } else if (planned) {
        auto* start = kitButton(ButtonRole::text, t.startTrackingConfirm(), card,
                                QStringLiteral("check_circle"), QStringLiteral("scenarioStartTracking"));
        connect(start, &QPushButton::clicked, this, [this, id = model.id] { startTracking(id); });
        column->addWidget(start, 0, startAlignment());
    }
    return card;
}

// Looks the id up in the current list, so a tap on a scenario that has since been removed does
// nothing.
void ExpansionPlannerScreen::openScenario(const QString& id) {
    const auto it = std::find_if(m_scenarios.begin(), m_scenarios.end(),
                                 [&](const ExpansionScenario& s) { return s.id == id; });
    if (it == m_scenarios.end())
        return;
    // Copied because a new scenario list may replace m_scenarios while the sheet is open. The
    // screen is the sheet's context, not the tapped card, which a rebuild would delete.
    const ExpansionScenario scenario = *it;
    ProviderContainer* c = m_container;
    if (scenario.startedAt)
        plannerSheet(this, [scenario, c](QWidget* w) {
            return showRetroactiveInvestmentSheet(w, std::nullopt, scenario, c);
        });
    else
        plannerSheet(this, [scenario, c](QWidget* w) { return showExpansionScenarioSheet(w, scenario, c); });
}

// Follows the same steps as openScenario: look up by id, copy, then open. The card itself changes
// only once a new scenario list arrives with the start set.
void ExpansionPlannerScreen::startTracking(const QString& id) {
    const auto it = std::find_if(m_scenarios.begin(), m_scenarios.end(),
                                 [&](const ExpansionScenario& s) { return s.id == id; });
    if (it == m_scenarios.end())
        return;
    const ExpansionScenario scenario = *it;
    ProviderContainer* c = m_container;
    plannerSheet(this, [scenario, c](QWidget* w) { return showStartTrackingDialog(w, scenario, c); });
}

// The sheet's result is not read here; a new card appears when the scenarios listener receives a
// list that contains it.
void ExpansionPlannerScreen::openAdd() {
    ProviderContainer* c = m_container;
    plannerSheet(this, [c](QWidget* w) { return showAddInvestmentSheet(w, c); });
}

} // namespace vd
