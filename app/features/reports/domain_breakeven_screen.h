#pragma once

#include "data/enums.h"
#include "data/services/finance/public/domain_breakeven.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

class QLabel;
class QVBoxLayout;

namespace vd {

class ReportStateView;

// Whether what was invested in a finance domain has paid for itself: with logged investments the
// planner's recovery ledger (its standing, chart and, with two or more, each one's), without one
// the domain's net so far and the way to log what it cost to start. Whole units of the effective
// currency, in the insights scope.
class DomainBreakevenScreen : public Page {
    Q_OBJECT
public:
    explicit DomainBreakevenScreen(FinanceDomain domain, ProviderContainer* container = nullptr,
                                   QWidget* parent = nullptr);
    FinanceDomain domain() const { return m_domain; }
    QString state() const;
    // The texts shown, in order (tests).
    QStringList texts() const;
    int chartPoints() const;

private:
    void showLedger(const AsyncValue<DomainRecoveryLedger>& value);
    void showNoInvestment(const AsyncValue<DomainBreakevenWithSavings>& value);
    QWidget* freshBody();
    void addLogOriginalCost(QVBoxLayout* body);

    FinanceDomain m_domain;
    ConsumerRef m_ref;
    ReportStateView* m_states = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    bool m_hasInvestments = false;
    std::optional<AsyncValue<DomainBreakevenWithSavings>> m_breakeven;
    int m_points = 0;
};

} // namespace vd
