#include "data/services/finance/public/finance_api.h"

#include "data/api/on_data.h"
#include "data/db/change_hub.h"
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/services/finance/finance_entry_service.h"
#include "data/services/finance/finance_report_service.h"
#include "data/tables/livestock_table.h"
#include "platform/clock.h"

#include <algorithm>

namespace vd {

namespace {

const QString kLedgerTable = QStringLiteral("finance_entries");

std::vector<LivestockKind> ownedKindsOf(GardenDatabase& db, const std::optional<QString>& propertyId) {
    QString where = QStringLiteral("\"status\" = 'active' AND (\"property_id\" IS NULL");
    SqlValues binds;
    if (propertyId) {
        where += QStringLiteral(" OR \"property_id\" = ?");
        binds.push_back(*propertyId);
    }
    where += QStringLiteral(")");
    std::vector<LivestockKind> kinds;
    for (const LivestockData& animal :
         db.livestock().select(where, binds, QStringLiteral("\"acquired_date\" DESC, \"id\" ASC")))
        if (std::find(kinds.begin(), kinds.end(), animal.kind) == kinds.end())
            kinds.push_back(animal.kind);
    return kinds;
}

} // namespace

FinanceApi::FinanceApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<std::vector<FinanceEntry>>> FinanceApi::yearLog(QTimeZone zone,
                                                               FinanceLogWindow window) const {
    return onData([db = m_db, zone, window] { return FinanceReportService(*db, zone).yearLog(window); });
}

QFuture<Result<std::vector<FinanceEntry>>> FinanceApi::ledgerWindow(std::optional<FinanceLedgerKey> after,
                                                                    int limit) const {
    return onData([db = m_db, after, limit] {
        return FinanceReportService(*db, QTimeZone::systemTimeZone()).ledgerWindow(after, limit);
    });
}

QFuture<Result<std::vector<FinanceEntry>>> FinanceApi::entriesWithIds(QStringList ids) const {
    return onData([db = m_db, ids] {
        return FinanceReportService(*db, QTimeZone::systemTimeZone()).entriesWithIds(ids);
    });
}

void FinanceApi::whenEntriesChange(QObject* context,
                                   std::function<void(std::optional<QStringList>)> onChange) const {
    QObject::connect(m_db->connection()->hub(), &ChangeHub::changed, context,
                     [onChange = std::move(onChange)](const TableChanges& changes) {
                         if (!changes.touchesAny({kLedgerTable}))
                             return;
                         const QSet<QString>* ids = changes.keysOf(kLedgerTable);
                         if (!ids) {
                             onChange(std::nullopt);
                         } else if (!ids->isEmpty()) {
                             QStringList written(ids->begin(), ids->end());
                             written.sort();
                             onChange(written);
                         }
                     });
}

std::shared_ptr<QueryStream<FinanceTotals>>
FinanceApi::watchMonthTotals(QTimeZone zone, std::optional<QString> propertyId) const {
    auto db = m_db;
    return db->watch<FinanceTotals>({kLedgerTable}, std::function<FinanceTotals()>([db, zone, propertyId] {
                                        return FinanceReportService(*db, zone).monthTotals(Clock::now(),
                                                                                           propertyId);
                                    }));
}

std::shared_ptr<QueryStream<std::vector<FinanceMonthNet>>>
FinanceApi::watchMonthlyNet(QTimeZone zone, QString currencyCode, std::optional<QString> propertyId) const {
    auto db = m_db;
    return db->watch<std::vector<FinanceMonthNet>>(
        {kLedgerTable}, std::function<std::vector<FinanceMonthNet>()>([db, zone, currencyCode, propertyId] {
            return FinanceReportService(*db, zone).monthlyNet(Clock::now(), currencyCode, propertyId);
        }));
}

std::shared_ptr<QueryStream<std::vector<LivestockKind>>>
FinanceApi::watchOwnedLivestockKinds(std::optional<QString> propertyId) const {
    auto db = m_db;
    return db->watch<std::vector<LivestockKind>>(
        {QStringLiteral("livestock")}, std::function<std::vector<LivestockKind>()>(
                                           [db, propertyId] { return ownedKindsOf(*db, propertyId); }));
}

std::shared_ptr<QueryStream<FinanceReportData>>
FinanceApi::watchReport(QTimeZone zone, int year, QString fallbackCurrency,
                        std::optional<QString> propertyId) const {
    auto db = m_db;
    return db->watch<FinanceReportData>(
        {kLedgerTable}, std::function<FinanceReportData()>([db, zone, year, fallbackCurrency, propertyId] {
            return FinanceReportService(*db, zone).build(year, fallbackCurrency, propertyId, false);
        }));
}

std::shared_ptr<QueryStream<FinanceHighlights>>
FinanceApi::watchHighlights(QTimeZone zone, QDateTime start, QDateTime endExclusive, QString currencyCode,
                            std::optional<QString> propertyId) const {
    auto db = m_db;
    return db->watch<FinanceHighlights>(
        {kLedgerTable},
        std::function<FinanceHighlights()>([db, zone, start, endExclusive, currencyCode, propertyId] {
            return FinanceReportService(*db, zone).highlightsForRange(start, endExclusive, currencyCode,
                                                                      propertyId);
        }));
}

QFuture<Result<FinanceReportData>> FinanceApi::report(QTimeZone zone, int year, QString fallbackCurrency,
                                                      std::optional<QString> propertyId) const {
    return onData([db = m_db, zone, year, fallbackCurrency, propertyId] {
        return FinanceReportService(*db, zone).build(year, fallbackCurrency, propertyId);
    });
}

QFuture<Result<FinanceHighlights>> FinanceApi::highlights(QTimeZone zone, QDateTime start,
                                                          QDateTime endExclusive, QString currencyCode,
                                                          std::optional<QString> propertyId) const {
    return onData([db = m_db, zone, start, endExclusive, currencyCode, propertyId] {
        return FinanceReportService(*db, zone).highlightsForRange(start, endExclusive, currencyCode,
                                                                  propertyId);
    });
}

QFuture<Result<std::optional<FinanceEntry>>> FinanceApi::entry(QString id) const {
    return onData([db = m_db, id] { return FinanceEntryService(*db, QTimeZone::systemTimeZone()).find(id); });
}

QString FinanceApi::newEntryId() const {
    return newUuid();
}

QFuture<Result<bool>> FinanceApi::insertEntry(QTimeZone zone, QString id, QString currencyCode,
                                              FinanceEntryDraft draft) const {
    return onData([db = m_db, zone, id, currencyCode, draft] {
        return FinanceEntryService(*db, zone).insert(id, currencyCode, draft);
    });
}

QFuture<Result<FinanceEditOutcome>> FinanceApi::updateEntry(QTimeZone zone, FinanceEntry loaded,
                                                            FinanceEntryDraft draft, bool overwrite) const {
    return onData([db = m_db, zone, loaded, draft, overwrite] {
        return FinanceEntryService(*db, zone).update(loaded, draft, overwrite);
    });
}

QFuture<Result<bool>> FinanceApi::deleteEntry(QString id) const {
    return onData(
        [db = m_db, id] { return FinanceEntryService(*db, QTimeZone::systemTimeZone()).remove(id); });
}

} // namespace vd
