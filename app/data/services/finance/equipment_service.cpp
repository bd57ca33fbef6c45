/*
 * Stores equipment and its service logs, books their costs as finance entries when asked, and adds
 * up what a machine has cost. Adding a row and booking its expense share one transaction:
 * addEquipment and addServiceLog both call logExpense from inside theirs. Reads go straight to the
 * tables with fixed orders, and the static watches rerun the same reads on the database the stream
 * hands them. Ids for all new rows, finance entries included, come from the one id source given at
 * construction.
 */
#include "data/services/finance/equipment_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/reference/currency_by_country.h"
#include "data/repositories/finance_entry_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/tables/finance_entries_table.h"
#include "data/tables/user_profile_table.h"
#include "platform/clock.h"

namespace vd {

namespace {

// The stored status names sort active, retired, sold.
const QString kEquipmentListOrder = QStringLiteral("\"status\" ASC, \"name\" ASC, \"id\" ASC");

// An empty optional means the field was not edited, so the companion's field stays as it was
// built. A present value is copied even when it equals the stored one.
template <class T, class Field> void writeEquipmentField(Field& field, const std::optional<T>& value) {
    if (value)
        field = *value;
}

} // namespace

// An empty source falls back to newUuid. Passing one gives the caller control over every id this
// service creates.
EquipmentService::EquipmentService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

QString EquipmentService::addEquipment(const NewEquipment& e) {
    const auto profile = UserProfileRepository(m_db).loadProfile();
    if (!profile)
        throw StateError(QStringLiteral("Set up your profile before adding equipment."));
    // Made outside the transaction body so that it can still be returned once the body has run.
    const QString id = m_newId();
    m_db.transaction([&] {
        // The custom label is kept only for category other. With another category, a label the
        // caller still carries is dropped here.
        m_db.equipment().insert(EquipmentCompanion{
            .id = id,
            .userProfileId = profile->id,
            .name = e.name,
            .category = e.category,
            .customCategoryLabel =
                e.category == EquipmentCategory::other ? e.customCategoryLabel : std::optional<QString>(),
            .manufacturer = e.manufacturer,
            .model = e.model,
            .serialNumber = e.serialNumber,
            .purchaseDate = e.purchaseDate,
            .purchasePrice = e.purchasePrice,
            .warrantyExpiresAt = e.warrantyExpiresAt,
            .propertyId = e.propertyId,
            .notes = e.notes});
        // A missing, zero or negative price books nothing even with the flag set. Without a
        // purchase date the expense is dated now, while the equipment row keeps its date empty.
        if (e.logAsExpense && e.purchasePrice && *e.purchasePrice > 0)
            logExpense(id, QStringLiteral("Purchase: ") + e.name, e.purchaseDate.value_or(Clock::now()),
                       e.propertyId, *e.purchasePrice);
    });
    return id;
}

void EquipmentService::updateEquipment(const QString& id, const EquipmentUpdate& u) {
    // The update time is set even when no field of the update is present. Only the equipment row
    // is written here: an expense booked by addEquipment is not rewritten when the price changes.
    EquipmentCompanion values{.updatedAt = Clock::now()};
    writeEquipmentField(values.name, u.name);
    writeEquipmentField(values.category, u.category);
    writeEquipmentField(values.customCategoryLabel, u.customCategoryLabel);
    writeEquipmentField(values.manufacturer, u.manufacturer);
    writeEquipmentField(values.model, u.model);
    writeEquipmentField(values.serialNumber, u.serialNumber);
    writeEquipmentField(values.purchaseDate, u.purchaseDate);
    writeEquipmentField(values.purchasePrice, u.purchasePrice);
    writeEquipmentField(values.warrantyExpiresAt, u.warrantyExpiresAt);
    writeEquipmentField(values.propertyId, u.propertyId);
    writeEquipmentField(values.notes, u.notes);
    writeEquipmentField(values.status, u.status);
    m_db.equipment().update(values, QStringLiteral("\"id\" = ?"), {id});
}

bool EquipmentService::deleteEquipment(const QString& id) {
    // The logs go first, each with its own tombstone: the cascade would take them unrecorded and
    // the other device would keep them.
    return m_db.transaction([&] {
        TombstoneRepository tombstones(m_db);
        // serviceLogs returns its own vector, so deleting rows inside the loop does not disturb
        // the walk.
        for (const EquipmentServiceLog& log : serviceLogs(id))
            tombstones.deleteAndRecord(QStringLiteral("equipment_service_logs"), log.id);
        // Only this result is returned. What the deletes of the logs reported does not change the
        // answer.
        return tombstones.deleteAndRecord(QStringLiteral("equipment"), id);
    });
}

// Needs no profile, unlike addEquipment: the log row carries none, and logExpense copes without
// one when it picks the currency.
QString EquipmentService::addServiceLog(const NewServiceLog& log) {
    const QString id = m_newId();
    m_db.transaction([&] {
        m_db.equipmentServiceLogs().insert(EquipmentServiceLogsCompanion{.id = id,
                                                                         .equipmentId = log.equipmentId,
                                                                         .occurredAt = log.occurredAt,
                                                                         .description = log.description,
                                                                         .cost = log.cost,
                                                                         .notes = log.notes});
        // The same rule as for a purchase: only a cost above zero is booked. The expense points at
        // the machine, not at the log, so purchases and services of one machine share the same
        // related entity.
        if (log.logAsExpense && log.cost && *log.cost > 0)
            logExpense(log.equipmentId, log.description, log.occurredAt, log.propertyId, *log.cost);
    });
    return id;
}

// Opens no transaction of its own, so it has to be called inside the one that writes the row the
// expense belongs to. Otherwise one could be stored without the other.
void EquipmentService::logExpense(const QString& equipmentId, const QString& notes,
                                  const QDateTime& occurredAt, const std::optional<QString>& propertyId,
                                  double amount) {
    // The currency follows the active location's country unless the profile overrides it. With no
    // profile, effectiveCurrencyCode decides from two empty values.
    const auto profile = UserProfileRepository(m_db).loadActiveLocationProfile();
    const QString currency = profile
                                 ? effectiveCurrencyCode(profile->countryCode, profile->currencyCodeOverride)
                                 : effectiveCurrencyCode(std::nullopt, std::nullopt);
    FinanceEntriesCompanion values{.id = m_newId(),
                                   .entryType = FinanceEntryType::expense,
                                   .amount = amount,
                                   .currencyCode = currency,
                                   .occurredAt = occurredAt,
                                   .category = FinanceCategory::equipment,
                                   .relatedEntityType = EntityType::equipment,
                                   .relatedEntityId = equipmentId,
                                   .notes = notes};
    // Set only when given, so an expense without a property leaves the companion's field at its
    // default.
    if (propertyId)
        values.propertyId = *propertyId;
    FinanceEntryRepository(m_db).insert(values);
}

std::vector<EquipmentData> EquipmentService::list() const {
    return m_db.equipment().select({}, {}, kEquipmentListOrder);
}

std::vector<EquipmentData> EquipmentService::activeList() const {
    return m_db.equipment().select(QStringLiteral("\"status\" = 'active'"), {}, kEquipmentListOrder);
}

std::vector<EquipmentServiceLog> EquipmentService::serviceLogs(const QString& equipmentId) const {
    return m_db.equipmentServiceLogs().select(QStringLiteral("\"equipment_id\" = ?"), {equipmentId},
                                              QStringLiteral("\"occurred_at\" DESC, \"id\" DESC"));
}

// All or nothing: one unusable amount gives no total rather than one that is too low. A price of
// 500 with logs of 40 and 60 gives 600, and a log without a cost changes nothing. If the equipment
// row is gone, the sum starts at zero and any logs found still count.
std::optional<Money> EquipmentService::costToDate(const QString& equipmentId,
                                                  const QString& currencyCode) const {
    Money total(currencyCode);
    // Returns true for an absent value, which counts as nothing, and false when the value cannot
    // be added. On false the total is left as it was.
    const auto addStored = [&](std::optional<double> value) {
        if (!value)
            return true;
        // A negative amount is refused before conversion, so it can never lower the total.
        const auto money = *value >= 0 ? Money::fromStored(*value, currencyCode) : std::nullopt;
        const auto sum = money ? total.plus(*money) : std::nullopt;
        if (sum)
            total = *sum;
        return sum.has_value();
    };
    if (const auto row = m_db.equipment().findById(equipmentId); row && !addStored(row->purchasePrice))
        return std::nullopt;
    for (const auto& log : serviceLogs(equipmentId))
        if (!addStored(log.cost))
            return std::nullopt;
    return total;
}

// Trimming serves only to skip blank labels. The text is kept and compared as stored, so labels
// that differ in case or outer spaces are listed separately.
QStringList EquipmentService::customCategoryLabels() const {
    QStringList out;
    for (const auto& row : list())
        if (row.customCategoryLabel && !row.customCategoryLabel->trimmed().isEmpty() &&
            !out.contains(*row.customCategoryLabel))
            out.push_back(*row.customCategoryLabel);
    return out;
}

// The reader uses the database passed to it on each run and captures nothing, so the stream does
// not hold on to the `db` reference given here.
std::shared_ptr<QueryStream<std::vector<EquipmentData>>> EquipmentService::watchList(GardenDatabase& db) {
    return db.watch<std::vector<EquipmentData>>(
        {QStringLiteral("equipment")}, [](GardenDatabase& own) { return EquipmentService(own).list(); });
}

std::shared_ptr<QueryStream<std::vector<EquipmentServiceLog>>>
EquipmentService::watchServiceLogs(GardenDatabase& db, const QString& equipmentId) {
    // The id is captured by value because the reader runs again long after the caller's string may
    // be gone.
    return db.watch<std::vector<EquipmentServiceLog>>(
        {QStringLiteral("equipment_service_logs")},
        [equipmentId](GardenDatabase& own) { return EquipmentService(own).serviceLogs(equipmentId); });
}

} // namespace vd
