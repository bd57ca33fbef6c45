#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/services/finance/public/domain_breakeven.h"
#include "data/services/finance/public/expansion_scenario_draft.h"
#include "data/services/finance/public/expansion_scenarios_row.h"
#include "data/services/finance/public/finance_entries_row.h"
#include "data/services/finance/public/finance_entry_draft.h"
#include "data/services/finance/public/finance_ledger_key.h"
#include "data/services/finance/public/finance_report_data.h"
#include "data/stream/query_stream.h"

#include <QDateTime>
#include <QFuture>
#include <QStringList>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The money of the household: the ledger (the entries, this month's figures, the yearly report and
// highlights, the writes of the entry sheet and the kinds of livestock it offers), and the
// expansion planner over it (the scenarios, what each finance domain has earned back, the writes
// of the scenario and investment sheets). The machines are EquipmentApi's. Days, months and
// years are those of the active place's calendar: the callers pass its `zone` (an invalid zone
// means the computer's). The watch calls follow the tables they read (their queries run on the
// data thread); the month figures and the planner's read the clock at each run.
class FinanceApi {
public:
    explicit FinanceApi(std::shared_ptr<GardenDatabase> db);

    // One window of the list of every entry, in the ledger's order (see FinanceLedgerKey): the
    // first `limit` entries, or those after `after`.
    QFuture<Result<std::vector<FinanceEntry>>> ledgerWindow(std::optional<FinanceLedgerKey> after,
                                                            int limit) const;
    // One window of a year's entry log of the property's calendar (`zone`), in the order asked.
    QFuture<Result<std::vector<FinanceEntry>>> yearLog(QTimeZone zone, FinanceLogWindow window) const;
    // The entries of `ids` still stored, in the ledger's order: what a list re-reads of a write.
    QFuture<Result<std::vector<FinanceEntry>>> entriesWithIds(QStringList ids) const;
    // Calls `onChange` on `context`'s thread once per event-loop turn in which entries were
    // written, while `context` lives: with the ids of the entries written, or none when the write
    // may have changed any entry.
    void whenEntriesChange(QObject* context, std::function<void(std::optional<QStringList>)> onChange) const;
    // `propertyId` none: every location.
    std::shared_ptr<QueryStream<FinanceTotals>> watchMonthTotals(QTimeZone zone,
                                                                 std::optional<QString> propertyId) const;
    std::shared_ptr<QueryStream<std::vector<FinanceMonthNet>>>
    watchMonthlyNet(QTimeZone zone, QString currencyCode, std::optional<QString> propertyId) const;
    // The kinds of the active livestock of the place or of no place, each once, in the order met
    // among them newest acquisition first.
    std::shared_ptr<QueryStream<std::vector<LivestockKind>>>
    watchOwnedLivestockKinds(std::optional<QString> propertyId) const;

    // The yearly ledger and a range's highlights, again after every change of the entries.
    std::shared_ptr<QueryStream<FinanceReportData>>
    watchReport(QTimeZone zone, int year, QString fallbackCurrency, std::optional<QString> propertyId) const;
    std::shared_ptr<QueryStream<FinanceHighlights>> watchHighlights(QTimeZone zone, QDateTime start,
                                                                    QDateTime endExclusive,
                                                                    QString currencyCode,
                                                                    std::optional<QString> propertyId) const;

    QFuture<Result<FinanceReportData>> report(QTimeZone zone, int year, QString fallbackCurrency,
                                              std::optional<QString> propertyId) const;
    QFuture<Result<FinanceHighlights>> highlights(QTimeZone zone, QDateTime start, QDateTime endExclusive,
                                                  QString currencyCode,
                                                  std::optional<QString> propertyId) const;
    QFuture<Result<std::optional<FinanceEntry>>> entry(QString id) const;

    // A new entry id for a sheet to keep: a second SAVE of the same sheet then writes nothing more.
    QString newEntryId() const;
    // False when the id was already stored (nothing written).
    QFuture<Result<bool>> insertEntry(QTimeZone zone, QString id, QString currencyCode,
                                      FinanceEntryDraft draft) const;
    QFuture<Result<FinanceEditOutcome>> updateEntry(QTimeZone zone, FinanceEntry loaded,
                                                    FinanceEntryDraft draft, bool overwrite) const;
    // With a tombstone and the entry's photos; false when it was not there.
    QFuture<Result<bool>> deleteEntry(QString id) const;

    // ---- The expansion planner. Figures are in `currencyCode` (the effective currency); the
    // watch calls follow both the ledger and the scenarios.
    // Every scenario, newest created first.
    std::shared_ptr<QueryStream<std::vector<ExpansionScenario>>> watchScenarios() const;
    // `propertyId` none: every location.
    std::shared_ptr<QueryStream<std::vector<DomainBreakevenWithSavings>>>
    watchDomainBreakevens(QTimeZone zone, QString currencyCode, std::optional<QString> propertyId) const;
    std::shared_ptr<QueryStream<DomainBreakevenWithSavings>>
    watchBreakeven(QTimeZone zone, QString currencyCode, FinanceDomain domain,
                   std::optional<QString> propertyId) const;
    // As of `asOf`, or of each run's now.
    std::shared_ptr<QueryStream<DomainRecoveryLedger>>
    watchRecoveryLedger(QTimeZone zone, QString currencyCode, FinanceDomain domain,
                        std::optional<QString> propertyId, std::optional<QDateTime> asOf) const;
    std::shared_ptr<QueryStream<std::optional<double>>>
    watchMonthsRemaining(QTimeZone zone, QString currencyCode, FinanceDomain domain,
                         std::optional<QString> propertyId) const;

    QFuture<Result<std::vector<DomainBreakevenWithSavings>>>
    domainBreakevens(QTimeZone zone, QString currencyCode, std::optional<QString> propertyId) const;

    // A new scenario id for a sheet to keep.
    QString newScenarioId() const;
    // False when the id was already stored (nothing written).
    QFuture<Result<bool>> insertScenario(QTimeZone zone, QString id, QString currencyCode,
                                         ExpansionScenarioDraft draft) const;
    QFuture<Result<void>> updatePlan(QTimeZone zone, QString id, ExpansionScenarioDraft draft) const;
    QFuture<Result<void>> updateInvestment(QTimeZone zone, QString id, ExpansionScenarioDraft draft) const;
    QFuture<Result<void>> startTracking(QTimeZone zone, QString id, FinanceDomain domain,
                                        QDateTime startedAt) const;
    // With a tombstone; false when it was not there.
    QFuture<Result<bool>> deleteScenario(QString id) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
