/*
 * Keeps a hive's winter records, one per start year, and carries equipment corrections over to the
 * hive itself. Both add and edit write the record first and then call recordEquipment in the same
 * transaction, which logs an event and, unless a later winter is on record, updates the hive row.
 * That order matters: recordEquipment asks newest for the latest winter and has to see a row that
 * add has just inserted. The WinterConfigYears functions at the end work out start years from the
 * date in the property's time zone.
 */
#include "data/services/apiary/winter_config_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/apiary/apiary_season.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hives_table.h"
#include "platform/clock.h"

#include <QTime>

namespace vd {

namespace {

const QString kWinterConfigTable = QStringLiteral("hive_winter_configs");
const QString kWinterOfHive = QStringLiteral("\"hive_id\" = ?");
const QString kNewestWinterFirst = QStringLiteral("\"winter_start_year\" DESC");

// A note of nothing but spaces becomes no note, and any other loses its outer spaces, so add and
// edit store the same text for the same input.
std::optional<QString> winterNoteText(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

} // namespace

// An empty source is replaced by newUuid here, because calling an empty std::function throws.
WinterConfigService::WinterConfigService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

std::vector<HiveWinterConfig> WinterConfigService::list(const QString& hiveId) {
    return m_db.hiveWinterConfigs().select(kWinterOfHive, {hiveId}, kNewestWinterFirst);
}

std::optional<HiveWinterConfig> WinterConfigService::newest(const QString& hiveId) {
    // Sorted by start year descending, so the single row asked for is the latest winter, whatever
    // order the records were entered in.
    const auto rows = m_db.hiveWinterConfigs().select(kWinterOfHive, {hiveId}, kNewestWinterFirst, 1);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

WinterConfigSaved WinterConfigService::add(const QString& hiveId, int winterStartYear,
                                           const WinterConfigEntry& entry) {
    // Taken once, so that the record, the event and the hive row of one save carry the same time.
    const QDateTime now = Clock::now();
    WinterConfigSaved saved;
    m_db.transaction([&] {
        // Looked up inside the transaction that inserts. A second record for the same hive and
        // year writes nothing, not even its equipment, and the caller gets the duplicate flag
        // without an id.
        if (m_db.hiveWinterConfigs().selectOne(
                QStringLiteral("\"hive_id\" = ? AND \"winter_start_year\" = ?"),
                {hiveId, std::int64_t{winterStartYear}})) {
            saved.duplicate = true;
            return;
        }
        saved.id = m_newId();
        m_db.hiveWinterConfigs().insert(HiveWinterConfigsCompanion{.id = saved.id,
                                                                   .hiveId = hiveId,
                                                                   .winterStartYear = winterStartYear,
                                                                   .configJson = QStringLiteral("{}"),
                                                                   .outcome = entry.outcome,
                                                                   .notes = winterNoteText(entry.notes),
                                                                   .createdAt = now,
                                                                   .updatedAt = now});
        recordEquipment(hiveId, winterStartYear, entry, now);
    });
    return saved;
}

void WinterConfigService::edit(const QString& configId, const WinterConfigEntry& entry) {
    const QDateTime now = Clock::now();
    m_db.transaction([&] {
        // The stored row supplies the hive and the year that recordEquipment needs. If it is gone,
        // the throw comes before anything is written.
        const auto row = m_db.hiveWinterConfigs().findById(configId);
        if (!row)
            throw StateError(QStringLiteral("This winter is no longer on record."));
        m_db.hiveWinterConfigs().update(HiveWinterConfigsCompanion{.outcome = entry.outcome,
                                                                   .notes = winterNoteText(entry.notes),
                                                                   .updatedAt = now},
                                        QStringLiteral("\"id\" = ?"), {configId});
        recordEquipment(row->hiveId, static_cast<int>(row->winterStartYear), entry, now);
    });
}

void WinterConfigService::recordEquipment(const QString& hiveId, int winterStartYear,
                                          const WinterConfigEntry& entry, const QDateTime& now) {
    // Equipment the user did not touch makes no event, and neither does a hive that no longer
    // exists; the winter record itself is still saved.
    if (!entry.equipmentEdited || !m_db.hives().findById(hiveId))
        return;
    std::optional<QString> text;
    // Missing and empty equipment both leave the text null, so clearing the set-up is still logged
    // as a change.
    if (entry.equipment && !entry.equipment->isEmpty())
        text = entry.equipment->toJsonString();
    // Dated to midnight on 1 November of the winter's start year, not to the time of the edit: a
    // correction to winter 2023 made in 2025 lands on 1 November 2023.
    m_db.hiveEvents().insert(
        HiveEventsCompanion{.id = m_newId(),
                            .hiveId = hiveId,
                            .eventType = HiveEventType::equipmentChanged,
                            .occurredAt = propertyDateTime(QDate(winterStartYear, 11, 1), QTime(0, 0)),
                            .payloadJson = text,
                            .notes = std::optional<QString>(),
                            .updatedAt = now});
    // With 2023 and 2024 on record, a correction to 2023 ends here with its event written, while
    // one to 2024 goes on to the hive.
    const auto latest = newest(hiveId);
    if (latest && winterStartYear < latest->winterStartYear)
        return; // an older winter's correction leaves today's set-up alone
    m_db.hives().update(HivesCompanion{.equipmentJson = text, .equipmentUpdatedAt = now, .updatedAt = now},
                        QStringLiteral("\"id\" = ?"), {hiveId});
}

bool WinterConfigService::remove(const QString& configId) {
    return TombstoneRepository(m_db).deleteAndRecord(kWinterConfigTable, configId);
}

int WinterConfigYears::proposedStartYear(const QDateTime& now, std::optional<double> latitude) {
    return ApiarySeason::winterStartYearFor(asPropertyTime(now).date(), latitude);
}

// Seven years, latest first: during 2025 the list runs from 2026 down to 2020.
std::vector<int> WinterConfigYears::pickableStartYears(const QDateTime& now) {
    const int year = asPropertyTime(now).date().year();
    std::vector<int> years;
    for (int y = year + 1; y >= year - 5; --y)
        years.push_back(y);
    return years;
}

} // namespace vd
