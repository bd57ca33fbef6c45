#pragma once

#include "data/services/finance/public/domain_breakeven.h"
#include "data/services/finance/public/finance_report_data.h"
#include "features/reports/reports_providers.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <QTimeZone>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QListView;
class QVBoxLayout;

namespace vd {

class ChoiceDropDown;
class LedgerEntryModel;
class ReportPdfAction;
class ReportSectionCard;
class ReportStateView;
class ReportYearStepper;
class SegmentedButton;

// The order of the ledger's entry log.
enum class LedgerSort { dateDesc, amountDesc };

// The entries in the log's order: newest first as the report holds them, or largest first,
// the report's currency first and then each other currency in the order met, never compared
// across currencies. Unreadable amounts go last.
std::vector<FinanceEntry> ledgerEntriesInOrder(const std::vector<FinanceEntry>& entries, LedgerSort sort,
                                               const QString& reportCurrency);

// The yearly finance ledger of the insights scope: the year's net against the year before, the
// highlights of a period, the breakdown by category, the net of each month and the log of the
// year's entries, which opens an entry for editing. It follows the entries while open; the app
// bar's PDF action shares the year as shown.
class FinanceReportScreen : public Page {
    Q_OBJECT
public:
    explicit FinanceReportScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~FinanceReportScreen() override;

    int shownYear() const { return m_year; }
    void setShownYear(int year);
    LedgerPeriod period() const { return m_period; }
    void setPeriod(LedgerPeriod period);
    LedgerSort sort() const { return m_sort; }
    void setSort(LedgerSort sort);
    LedgerRange currentRange() const;

    // What is shown (tests): the body's state, a section card by title, the log's rows.
    QString state() const;
    ReportSectionCard* section(const QString& title) const;
    QListView* entryLog() const { return m_log; }
    ReportPdfAction* pdfAction() const { return m_pdf; }
    ReportYearStepper* yearStepper() const { return m_stepper; }
    // Every text the cards show, in order, for a look at what a reader sees.
    QStringList texts(const QString& sectionTitle) const;
    void openLogRow(int row);
    QString logIdAt(int row) const;

private:
    void listenToLedger();
    void listenToHighlights();
    void showLedger(const AsyncValue<FinanceReportData>& value);
    void showHighlights(const AsyncValue<FinanceHighlights>& value);
    void renderHighlights();
    void scheduleHighlights();
    // The recovery ledgers, as of the period's start, of the domains the highlights show.
    void followUnpaidLedgers();
    // What a domain row subtracts while unrecovered costs are included, and the caption's names.
    std::optional<Money> unpaidFor(FinanceDomain domain, const LedgerRange& range, QStringList& names) const;
    void fillNet(const FinanceReportData& report);
    void fillCategories(const FinanceReportData& report);
    void fillMonths(const FinanceReportData& report);
    void fillLog();
    void fitLog();
    QTimeZone zone() const;

    QPointer<ProviderContainer> m_container;
    std::unique_ptr<ProviderSubscription> m_ledgerSub;
    std::unique_ptr<ProviderSubscription> m_highlightsSub;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;

    int m_year;
    LedgerPeriod m_period = LedgerPeriod::thisYear;
    LedgerSort m_sort = LedgerSort::dateDesc;
    std::optional<FinanceReportData> m_report;
    std::optional<FinanceHighlights> m_highlights;
    bool m_highlightsLoading = true;
    bool m_highlightsPending = false;
    std::optional<std::vector<ExpansionScenario>> m_scenarios;
    bool m_includeUnpaid = true;
    LedgerRange m_unpaidRange;
    std::map<FinanceDomain, std::optional<DomainRecoveryLedger>> m_unpaidLedgers;
    std::vector<std::unique_ptr<ProviderSubscription>> m_unpaidSubs;

    ReportStateView* m_states = nullptr;
    ReportPdfAction* m_pdf = nullptr;
    ReportYearStepper* m_stepper = nullptr;
    ReportSectionCard* m_netCard = nullptr;
    ReportSectionCard* m_highlightsCard = nullptr;
    ReportSectionCard* m_categoryCard = nullptr;
    ReportSectionCard* m_monthCard = nullptr;
    ReportSectionCard* m_logCard = nullptr;
    QWidget* m_netBody = nullptr;
    QWidget* m_highlightsBody = nullptr;
    QWidget* m_categoryBody = nullptr;
    QWidget* m_monthBody = nullptr;
    ChoiceDropDown* m_periodChooser = nullptr;
    SegmentedButton* m_sortChooser = nullptr;
    QLabel* m_logEmpty = nullptr;
    QListView* m_log = nullptr;
    LedgerEntryModel* m_logModel = nullptr;
};

} // namespace vd
