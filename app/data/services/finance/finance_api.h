#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/enums.h"
#include "data/services/finance/equipment_service.h"
#include "data/services/finance/finance_entry_service.h"
#include "data/services/finance/finance_report_service.h"

#include <QFuture>
#include <QStringList>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The ledger: the entries, this month's figures, the yearly report and highlights, the writes of
// the entry sheet, and what the sheet offers (the active equipment, the kinds of livestock kept).
// Days, months and years are those of the active place's calendar: the callers pass its `zone`
// (an invalid zone means the computer's). The watch calls follow the tables they read (their
// queries run on the data thread); the month figures read the clock at each run.
class FinanceApi {
public:
    explicit FinanceApi(std::shared_ptr<GardenDatabase> db);

    // One window of the list of every entry, in the ledger's order (see FinanceLedgerKey): the
    // first `limit` entries, or those after `after`.
    QFuture<Result<std::vector<FinanceEntry>>> ledgerWindow(std::optional<FinanceLedgerKey> after,
                                                            int limit) const;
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
    // Active equipment by name.
    std::shared_ptr<QueryStream<std::vector<EquipmentData>>> watchActiveEquipment() const;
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

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
