#pragma once

#include "data/api/failure.h"
#include "data/services/finance/public/finance_ledger_key.h"
#include "data/services/finance/public/finance_report_data.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

namespace vd {

class FinanceEntryListModel;

// This month's expenses, sales and net over every location, then every entry of the ledger,
// newest first, read a window at a time as the list scrolls. The figures are in the user's currency; what
// other currencies hold is named beside them, never added in. A tap on an entry edits it; the add button logs
// a new one.
class FinanceScreen : public Page {
    Q_OBJECT
public:
    explicit FinanceScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~FinanceScreen() override;

    FinanceEntryListModel* model() const { return m_model; }
    QListView* list() const { return m_list; }
    // "loading", "error", "empty" or "list" (tests).
    QString state() const { return m_state; }
    // The three figures as shown, with what other currencies hold below each (tests).
    QString expensesText() const;
    QString salesText() const;
    QString netText() const;

    // Opens the sheet on the row's entry.
    void openEntry(int row);
    void openNewEntry();

private:
    void showTotals();
    void showEntries();
    void showFailure(const Failure& failure);

    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    std::optional<FinanceTotals> m_totals;
    QString m_currency = QStringLiteral("USD");
    QString m_state;

    QWidget* m_body = nullptr;
    struct Tile {
        QLabel* value = nullptr;
        QLabel* others = nullptr;
    };
    Tile m_expenses;
    Tile m_sales;
    Tile m_net;
    QLabel* m_leftOut = nullptr;
    QStackedWidget* m_states = nullptr;
    QLabel* m_message = nullptr;
    QListView* m_list = nullptr;
    FinanceEntryListModel* m_model = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace vd
