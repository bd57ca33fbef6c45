/*
 * Hands zone reads and writes for the irrigation screens to onData, or to the database's watch for
 * a live list, and gives back a future or a stream. The bodies do little themselves: they build a
 * short-lived service, query or mutator object on the database and return its answer. Each
 * future's lambda holds its own copy of the shared database pointer and of its arguments, so it
 * does not depend on this object or the caller's variables still existing when it runs.
 */
#include "data/services/irrigation/public/irrigation_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/irrigation/irrigation_zone_mutator.h"
#include "data/services/irrigation/irrigation_zone_queries.h"
#include "data/services/irrigation/irrigation_zone_service.h"

namespace vd {

IrrigationApi::IrrigationApi(std::shared_ptr<GardenDatabase> db, NitrogenRate nitrogenRate)
    : m_db(std::move(db))
    , m_nitrogenRate(std::move(nitrogenRate)) {}

QFuture<Result<IrrigationPlaceZones>> IrrigationApi::placeZones() const {
    return onData([db = m_db] {
        IrrigationZoneService reads(*db);
        // With several places, the one the household is working in now.
        IrrigationPlaceZones read{reads.activeProperty(), {}};
        // Without an active place the zones stay empty and no zone query is made.
        if (read.place)
            read.zones = reads.zonesOf(read.place->id);
        return read;
    });
}

QFuture<Result<void>> IrrigationApi::createSingleZone(QString placeId) const {
    return onData([db = m_db, placeId] { IrrigationZoneMutator(*db).createSingleZone(placeId); });
}

QFuture<Result<ZoneEditorData>> IrrigationApi::editorData(std::optional<IrrigationZone> given,
                                                          std::optional<QString> zoneId, QString placeId,
                                                          bool withPickers) const {
    return onData([db = m_db, given, zoneId, placeId, withPickers] {
        IrrigationZoneService reads(*db);
        ZoneEditorData loaded;
        loaded.units = reads.units();
        // A zone handed in wins over its id, and the database is read only when just the id is
        // given. With neither, the zone stays empty and so do its members, while units and pickers
        // are still loaded.
        loaded.zone = given ? given : (zoneId ? reads.zone(*zoneId) : std::nullopt);
        if (loaded.zone)
            loaded.members = reads.members(loaded.zone->id);
        if (withPickers) {
            loaded.plots = reads.plotItems(placeId);
            loaded.plants = reads.standalonePlantItems(placeId);
        }
        return loaded;
    });
}

QFuture<Result<std::optional<double>>> IrrigationApi::coverageEstimateSqft(std::vector<QString> plotIds,
                                                                           int plantCount) const {
    return onData([db = m_db, plotIds = std::move(plotIds), plantCount] {
        return IrrigationZoneService(*db).coverageEstimateSqft(plotIds, plantCount);
    });
}

QFuture<Result<ZoneCrops>> IrrigationApi::zoneCrops(QString zoneId) const {
    return onData([db = m_db, nitrogenRate = m_nitrogenRate, zoneId] {
        ZoneCrops crops;
        // Uses and rates are caught separately, so a failure in the rates keeps the uses already
        // read. If the uses fail, the loop below has nothing to go through and both come back
        // empty.
        try {
            crops.uses = IrrigationZoneService(*db).cropCategories(zoneId);
        } catch (...) {
            crops.uses.clear(); // the check stays absent; the speed suggestion asks instead
        }
        try {
            for (const PlantUse use : crops.uses)
                if (const auto rate = nitrogenRate(*db, use))
                    crops.rates.emplace(use, *rate);
        } catch (...) {
            crops.rates.clear(); // an unreadable guide: no nitrogen check
        }
        return crops;
    });
}

QFuture<Result<std::optional<QDateTime>>> IrrigationApi::lastRefillAt(QString setupId) const {
    return onData([db = m_db, setupId] { return IrrigationZoneService(*db).lastRefillAt(setupId); });
}

QFuture<Result<ZoneSaveOutcome>> IrrigationApi::saveZone(ZoneEdit edit) const {
    return onData([db = m_db, edit = std::move(edit)] { return IrrigationZoneMutator(*db).save(edit); });
}

QFuture<Result<void>> IrrigationApi::removeZone(QString zoneId) const {
    return onData([db = m_db, zoneId] { IrrigationZoneMutator(*db).remove(zoneId); });
}

QFuture<Result<std::vector<IrrigationZone>>> IrrigationApi::attachableZones() const {
    return onData([db = m_db] { return IrrigationZoneQueries(*db).attachableZones(); });
}

std::shared_ptr<QueryStream<std::vector<IrrigationZone>>>
IrrigationApi::watchZonesOf(QString propertyId) const {
    // The query runs on the database passed to it, so the lambda captures only the property id and
    // not m_db.
    return m_db->watch<std::vector<IrrigationZone>>(
        {QStringLiteral("irrigation_zones")},
        [propertyId](GardenDatabase& own) { return IrrigationZoneService(own).zonesOf(propertyId); });
}

} // namespace vd
