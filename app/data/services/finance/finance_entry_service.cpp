#include "data/services/finance/finance_entry_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/finance_entry_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/finance/public/finance_labels.h"
#include "data/services/photos/photo_service.h"
#include "data/tables/equipment_service_logs_table.h"
#include "platform/clock.h"

namespace vd {

namespace {

const QString kFinanceEntriesTable = QStringLiteral("finance_entries");

std::optional<double> storedMoneyOrNone(const std::optional<Money>& money) {
    if (!money)
        return std::nullopt;
    return money->toStored();
}

} // namespace

FinanceEntryService::FinanceEntryService(GardenDatabase& db, QTimeZone zone, UuidSource newId)
    : m_db(db)
    , m_zone(zone.isValid() ? std::move(zone) : QTimeZone::systemTimeZone())
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

QDateTime FinanceEntryService::noonOf(const QDate& day) const {
    return QDateTime(day, QTime(12, 0), m_zone);
}

QDate FinanceEntryService::dayOf(const FinanceEntry& entry) const {
    return entry.occurredAt.toTimeZone(m_zone).date();
}

std::optional<FinanceEntry> FinanceEntryService::find(const QString& id) const {
    return m_db.financeEntries().findById(id);
}

void FinanceEntryService::check(const FinanceEntryDraft& draft, const QString& currencyCode) const {
    if (!draft.amount)
        throw InvalidDataException(QStringLiteral("Enter the amount, such as 12.50."));
    if (draft.amount->isNegative())
        throw InvalidDataException(QStringLiteral("The amount cannot be below zero."));
    if (draft.amount->currencyCode() != currencyCode ||
        (draft.unitPrice && draft.unitPrice->currencyCode() != currencyCode))
        throw InvalidDataException(QStringLiteral("The amount is in another currency than the entry."));
    if (!draft.day.isValid())
        throw InvalidDataException(QStringLiteral("Choose the day of the entry."));
    if (draft.quantity && (!std::isfinite(*draft.quantity) || *draft.quantity < 0))
        throw InvalidDataException(QStringLiteral("The quantity cannot be read."));
}

bool FinanceEntryService::insert(const QString& id, const QString& currencyCode,
                                 const FinanceEntryDraft& draft) {
    check(draft, currencyCode);
    const bool noQuantity = FinanceLabels::takesNoQuantity(draft.category);
    return m_db.transaction([&] {
        if (m_db.financeEntries().findById(id))
            return false;
        FinanceEntriesCompanion values{.id = id,
                                       .entryType = draft.type,
                                       .amount = draft.amount->toStored(),
                                       .quantity = noQuantity ? std::nullopt : draft.quantity,
                                       .quantityUnit = noQuantity ? std::nullopt : draft.quantityUnit,
                                       .unitPrice =
                                           noQuantity ? std::nullopt : storedMoneyOrNone(draft.unitPrice),
                                       .currencyCode = currencyCode,
                                       .occurredAt = noonOf(draft.day),
                                       .category = draft.category,
                                       .relatedEntityType = draft.relatedEntityType,
                                       .relatedEntityId = draft.relatedEntityId,
                                       .domainTag = draft.domain,
                                       .notes = draft.notes};
        if (draft.propertyId)
            values.propertyId = *draft.propertyId;
        FinanceEntryRepository(m_db).insert(values);
        if (draft.logEquipmentService && draft.category == FinanceCategory::equipment &&
            draft.relatedEntityType == EntityType::equipment && draft.relatedEntityId)
            m_db.equipmentServiceLogs().insert(EquipmentServiceLogsCompanion{
                .id = m_newId(),
                .equipmentId = *draft.relatedEntityId,
                .occurredAt = noonOf(draft.day),
                .description = draft.notes.value_or(QStringLiteral("Equipment")),
                .cost = draft.amount->toStored(),
                .notes = std::nullopt});
        return true;
    });
}

FinanceEditOutcome FinanceEntryService::update(const FinanceEntry& loaded, const FinanceEntryDraft& draft,
                                               bool overwrite) {
    check(draft, loaded.currencyCode);
    const bool noQuantity = FinanceLabels::takesNoQuantity(draft.category);
    return m_db.transaction([&] {
        const auto current = m_db.financeEntries().findById(loaded.id);
        if (!current)
            throw StateError(QStringLiteral("This entry was deleted meanwhile."));
        if (!overwrite && !(*current == loaded))
            return FinanceEditOutcome::changedElsewhere;
        FinanceEntriesCompanion values{.entryType = draft.type,
                                       .amount = draft.amount->toStored(),
                                       .quantity = noQuantity ? std::nullopt : draft.quantity,
                                       .quantityUnit = noQuantity ? std::nullopt : draft.quantityUnit,
                                       .unitPrice =
                                           noQuantity ? std::nullopt : storedMoneyOrNone(draft.unitPrice),
                                       .occurredAt = noonOf(draft.day),
                                       .category = draft.category,
                                       .domainTag = draft.domain,
                                       .notes = draft.notes,
                                       .updatedAt = Clock::now()};
        // An edit keeps its stored link unless it is an equipment cost, whose link the sheet shows.
        if (draft.category == FinanceCategory::equipment) {
            values.relatedEntityType = draft.relatedEntityType;
            values.relatedEntityId = draft.relatedEntityId;
        }
        if (draft.propertyId)
            values.propertyId = *draft.propertyId;
        m_db.financeEntries().update(values, QStringLiteral("\"id\" = ?"), {loaded.id});
        return FinanceEditOutcome::saved;
    });
}

bool FinanceEntryService::remove(const QString& id) {
    PhotoService photos(m_db);
    std::vector<Photo> removed;
    const bool deleted = m_db.transaction([&] {
        if (!m_db.financeEntries().findById(id))
            return false;
        removed = photos.deleteRowsFor(id, EntityType::financeEntry);
        return TombstoneRepository(m_db).deleteAndRecord(kFinanceEntriesTable, id);
    });
    if (deleted)
        PhotoService::removeFiles(removed);
    return deleted;
}

} // namespace vd
