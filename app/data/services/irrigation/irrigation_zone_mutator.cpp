#include "data/services/irrigation/irrigation_zone_mutator.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/fertigation_unit_key.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/tombstone_repository.h"
#include "data/tables/fertigation_events_table.h"
#include "data/tables/irrigation_zone_snapshots_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/zones_table.h"
#include "platform/clock.h"

#include <cmath>

namespace vd {

namespace {

std::optional<QString> blankAsNone(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

std::optional<std::int64_t> runsPerWeekOf(const ZoneEdit& edit) {
    return edit.mode == IrrigationFrequencyMode::daysPerWeek ? edit.frequency : std::nullopt;
}

std::optional<std::int64_t> intervalOf(const ZoneEdit& edit) {
    return edit.mode == IrrigationFrequencyMode::everyNDays ? edit.frequency : std::nullopt;
}

FertigationSetupsCompanion setupColumns(const ZoneFertigationEdit& f, const QString& zoneId,
                                        const QDateTime& now) {
    return FertigationSetupsCompanion{
        .name = f.name.trimmed(),
        .injectorKind = f.kind,
        .injectorBrand = blankAsNone(f.brand),
        .attachedUnitKey = FertigationUnitKey::forIrrigationZone(zoneId).toString(),
        .tankGal = f.tankGal,
        .dilutionRatio = f.dilutionRatio,
        .systemFlowGph = f.systemFlowGph,
        .fertilizerLabel = blankAsNone(f.fertilizerLabel),
        .fertilizerForm = f.form,
        .fertilizerNPct = f.nFraction,
        .fertilizerPPct = f.pFraction,
        .fertilizerKPct = f.kFraction,
        .coverageSqft = f.coverageSqft,
        .doseLbPer1000Sqft = f.doseLbPer1000Sqft,
        .doseCupsPer1000Sqft = f.doseCupsPer1000Sqft,
        .isEnabled = true,
        .updatedAt = now,
    };
}

} // namespace

IrrigationZoneMutator::IrrigationZoneMutator(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

QString IrrigationZoneMutator::createSingleZone(const QString& propertyId) {
    const QString id = m_newId();
    const QDateTime now = Clock::now();
    m_db.irrigationZones().insert(IrrigationZonesCompanion{
        .id = id, .propertyId = propertyId, .name = kSingleZoneName, .createdAt = now, .updatedAt = now});
    return id;
}

ZoneSaveOutcome IrrigationZoneMutator::save(const ZoneEdit& edit) {
    if (const QString why = refusal(edit); !why.isEmpty())
        return {.message = why};
    try {
        return m_db.transaction([&] {
            const QDateTime now = Clock::now();
            const auto calibration = calibrationMinutes(edit);
            IrrigationZonesCompanion columns{
                .name = edit.name.trimmed(),
                .irrigationType = edit.irrigationType,
                .irrigationMinutesPerRun = edit.minutesPerRun,
                .irrigationRunsPerWeek = runsPerWeekOf(edit),
                .irrigationRunsPerDay = edit.runsPerDay,
                .irrigationIntervalDays = intervalOf(edit),
                .soilType = edit.soilType,
                .mulchType = edit.mulchType,
                .isEnabled = edit.isEnabled,
                .updatedAt = now,
            };
            if (calibration)
                columns.irrigationCalibrationMinutes = *calibration;
            QString zoneId;
            if (edit.zoneId) {
                zoneId = *edit.zoneId;
                if (m_db.irrigationZones().update(columns, QStringLiteral("\"id\" = ?"), {zoneId}) == 0)
                    throw InvalidDataException(
                        QStringLiteral("This zone was deleted elsewhere; nothing was saved."));
            } else {
                zoneId = m_newId();
                columns.id = zoneId;
                columns.propertyId = edit.propertyId;
                columns.createdAt = now;
                if (!calibration)
                    columns.irrigationCalibrationMinutes = std::optional<std::int64_t>();
                m_db.irrigationZones().insert(columns);
            }
            m_db.irrigationZoneSnapshots().insertOnConflictUpdate(
                IrrigationZoneSnapshotsCompanion{.id = m_newId(),
                                                 .irrigationZoneId = zoneId,
                                                 .effectiveFrom = now,
                                                 .minutesPerRun = edit.minutesPerRun,
                                                 .runsPerWeek = runsPerWeekOf(edit),
                                                 .runsPerDay = edit.runsPerDay,
                                                 .intervalDays = intervalOf(edit)});

            // Members: only the link column changes.
            const std::optional<QString> none;
            m_db.zones().update(ZonesCompanion{.irrigationZoneId = none},
                                QStringLiteral("\"irrigation_zone_id\" = ?"), {zoneId});
            for (const auto& id : edit.plotIds)
                m_db.zones().update(ZonesCompanion{.irrigationZoneId = zoneId}, QStringLiteral("\"id\" = ?"),
                                    {id});
            m_db.plantings().update(PlantingsCompanion{.irrigationZoneId = none},
                                    QStringLiteral("\"irrigation_zone_id\" = ?"), {zoneId});
            // A picked plant follows the zone: its own type (the plotless default "none" above
            // all) would otherwise win over the link and keep it off the zone's advice.
            for (const auto& id : edit.plantIds) {
                PlantingsCompanion attach{.irrigationZoneId = zoneId};
                attach.irrigationType = std::optional<IrrigationType>();
                m_db.plantings().update(attach, QStringLiteral("\"id\" = ?"), {id});
            }

            std::optional<FertigationSetup> setup;
            if (edit.fertigation) {
                FertigationSetupsCompanion values = setupColumns(*edit.fertigation, zoneId, now);
                const bool updated = edit.fertigationSetupId &&
                                     m_db.fertigationSetups().update(values, QStringLiteral("\"id\" = ?"),
                                                                     {*edit.fertigationSetupId}) > 0;
                QString setupId = updated ? *edit.fertigationSetupId : m_newId();
                if (!updated) {
                    values.id = setupId;
                    values.propertyId = edit.propertyId;
                    values.createdAt = now;
                    m_db.fertigationSetups().insert(values);
                }
                setup = m_db.fertigationSetups().findById(setupId);
            } else if (edit.fertigationSetupId) {
                TombstoneRepository(m_db).deleteAndRecord(QStringLiteral("fertigation_setups"),
                                                          *edit.fertigationSetupId);
            }
            return ZoneSaveOutcome{
                .saved = true, .zone = m_db.irrigationZones().findById(zoneId), .fertigationSetup = setup};
        });
    } catch (const std::exception&) {
        return {.message = exceptionText(std::current_exception())};
    }
}

bool IrrigationZoneMutator::remove(const QString& zoneId) {
    return m_db.transaction([&] {
        TombstoneRepository tombstones(m_db);
        const QString key = FertigationUnitKey::forIrrigationZone(zoneId).toString();
        for (const auto& setup :
             m_db.fertigationSetups().select(QStringLiteral("\"attached_unit_key\" = ?"), {key})) {
            // The refill events go with their setup; a peer learns of each.
            for (const auto& event :
                 m_db.fertigationEvents().select(QStringLiteral("\"setup_id\" = ?"), {setup.id}))
                tombstones.record(QStringLiteral("fertigation_events"), event.id);
            tombstones.deleteAndRecord(QStringLiteral("fertigation_setups"), setup.id);
        }
        for (const auto& snapshot :
             m_db.irrigationZoneSnapshots().select(QStringLiteral("\"irrigation_zone_id\" = ?"), {zoneId}))
            tombstones.record(QStringLiteral("irrigation_zone_snapshots"), snapshot.id);
        return tombstones.deleteAndRecord(QStringLiteral("irrigation_zones"), zoneId);
    });
}

} // namespace vd
