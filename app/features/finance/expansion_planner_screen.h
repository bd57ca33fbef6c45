#pragma once

#include "data/services/finance/public/domain_breakeven.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QColor>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class SegmentedButton;

// The started scenarios (a start is set) and the planned ones, each in the given order.
std::pair<std::vector<ExpansionScenario>, std::vector<ExpansionScenario>>
partitionExpansionScenarios(const std::vector<ExpansionScenario>& all);

// What one scenario's card shows.
struct ScenarioCardModel {
    QString id;
    QString name;
    std::optional<QString> domainLabel;
    QString costText;
    QString status;
    // The status in the primary colour (else the outline colour).
    bool statusPrimary = false;
    bool footnote = false;
    // "Tracking since …" for a started scenario; none for a planned one (it offers the start).
    std::optional<QString> trackingSince;
};

// The card of `scenario`: its recovery in `ledger` (none while not loaded or not started with a
// domain), the active investment's months remaining (outer none while not loaded).
ScenarioCardModel scenarioCardModel(const ExpansionScenario& scenario, const DomainRecoveryLedger* ledger,
                                    std::optional<std::optional<double>> monthsRemaining,
                                    const QString& currency, const QDateTime& now, const QString& localeName);

// The investments and plans, in two tabs ("Active" and "Planned"), each card with its standing.
// Opened for a finance domain, it first offers the sheet of a past investment of that domain.
class ExpansionPlannerScreen : public Page {
    Q_OBJECT
public:
    explicit ExpansionPlannerScreen(std::optional<FinanceDomain> domain = std::nullopt,
                                    ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~ExpansionPlannerScreen() override;

    // "loading", "error", "empty" or "list" (tests).
    QString state() const { return m_state; }
    bool tabsShown() const;
    int currentTab() const;
    void setCurrentTab(int tab);
    const std::vector<ScenarioCardModel>& cards(int tab) const { return m_cards[tab]; }
    int rebuilds() const { return m_rebuilds; }

    void openScenario(const QString& id);
    void startTracking(const QString& id);
    void openAdd();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showScenarios(const AsyncValue<std::vector<ExpansionScenario>>& value);
    void followDomains();
    void scheduleRebuild();
    void rebuildCards();
    QWidget* cardWidget(const ScenarioCardModel& model, bool planned, QWidget* parent);

    QPointer<ProviderContainer> m_container;
    std::optional<FinanceDomain> m_openFor;
    bool m_openedFor = false;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    struct DomainFigures {
        std::optional<DomainRecoveryLedger> ledger;
        std::optional<std::optional<double>> months;
        std::vector<std::unique_ptr<ProviderSubscription>> subscriptions;
    };
    std::map<FinanceDomain, DomainFigures> m_domains;
    std::vector<ExpansionScenario> m_scenarios;
    QString m_currency = QStringLiteral("USD");
    QString m_state;
    bool m_rebuildPending = false;
    int m_rebuilds = 0;
    std::vector<ScenarioCardModel> m_cards[2];

    QWidget* m_body = nullptr;
    QStackedWidget* m_states = nullptr;
    QLabel* m_message = nullptr;
    SegmentedButton* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QVBoxLayout* m_lists[2] = {nullptr, nullptr};
    QWidget* m_listBodies[2] = {nullptr, nullptr};
    QPushButton* m_add = nullptr;
};

} // namespace vd
