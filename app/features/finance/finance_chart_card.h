#pragma once

#include "data/services/finance/public/finance_report_data.h"
#include "shared/providers/providers.h"
#include "shared/rounded_box.h"

#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vd {

class FinanceNetBars;

// The finance card of the insights screen: this month's net and six months of bars in the
// insights scope, the latest domain that paid for itself, and the ways to add an entry or open the
// investments; a tap elsewhere opens the Finances screen.
class FinanceChartCard : public RoundedBox {
    Q_OBJECT
public:
    explicit FinanceChartCard(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~FinanceChartCard() override;

    QString netText() const;
    // The break-even note; empty while none shows.
    QString noteText() const;
    std::vector<double> barValues() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void followScope(const std::optional<QString>& scope);
    void refresh();

    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    std::vector<std::unique_ptr<ProviderSubscription>> m_scoped;
    std::optional<QString> m_scope;
    QString m_currency = QStringLiteral("USD");
    std::optional<FinanceTotals> m_totals;
    std::vector<FinanceMonthNet> m_months;
    QLabel* m_net = nullptr;
    QVBoxLayout* m_barsBox = nullptr;
    FinanceNetBars* m_bars = nullptr;
    RoundedBox* m_note = nullptr;
    QLabel* m_noteText = nullptr;
};

} // namespace vd
