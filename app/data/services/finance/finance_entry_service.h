#pragma once

#include "data/services/finance/public/finance_entry_draft.h"
#include "data/tables/finance_entries_table.h"

#include <QDate>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// Writes the ledger. Each call is one transaction; a refused value (no amount, beyond the range,
// an amount of another currency) is thrown as InvalidDataException before anything is written.
class FinanceEntryService {
public:
    using UuidSource = std::function<QString()>;

    FinanceEntryService(GardenDatabase& db, QTimeZone zone, UuidSource newId = {});

    // A new id for the sheet to keep, so a second SAVE of the same sheet writes nothing more.
    QString newEntryId() const { return m_newId(); }

    // Inserts the entry `id` in `currencyCode`; with logEquipmentService the equipment's service
    // log too, in the same transaction. An id already stored is left as it is (false).
    bool insert(const QString& id, const QString& currencyCode, const FinanceEntryDraft& draft);
    // Rewrites the row the sheet loaded (`loaded`). Unless `overwrite`, a row that no longer
    // matches `loaded` is left alone. A row deleted meanwhile is a StateError.
    FinanceEditOutcome update(const FinanceEntry& loaded, const FinanceEntryDraft& draft,
                              bool overwrite = false);
    // Deletes the row with a tombstone and its photos (rows with tombstones, then files). False
    // when it is not there.
    bool remove(const QString& id);

    std::optional<FinanceEntry> find(const QString& id) const;
    // The day of the property's calendar an entry belongs to.
    QDate dayOf(const FinanceEntry& entry) const;
    QDateTime noonOf(const QDate& day) const;

private:
    void check(const FinanceEntryDraft& draft, const QString& currencyCode) const;

    GardenDatabase& m_db;
    QTimeZone m_zone;
    UuidSource m_newId;
};

} // namespace vd
