#pragma once

#include "data/enums.h"
#include "data/services/finance/finance_report_service.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

class QLabel;
class QVBoxLayout;

namespace vd {

class ReportStateView;
class ReportStatusBanner;

// Whether what a finance domain earned has paid for what it cost: its running net so far in
// whole units of the effective currency, drawn over time. Investments to measure it against come
// with the expansion planner; until then the screen shows the net alone.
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
    void showBreakeven(const AsyncValue<DomainBreakeven>& value);

    FinanceDomain m_domain;
    ConsumerRef m_ref;
    ReportStateView* m_states = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    int m_points = 0;
};

} // namespace vd
