#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/rows/properties_row.h"
#include "data/services/irrigation/public/irrigation_zone_edit.h"
#include "data/services/irrigation/public/irrigation_zone_members.h"
#include "data/services/irrigation/public/irrigation_zones_row.h"
#include "data/stream/query_stream.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The place the household works in now with its irrigation zones.
struct IrrigationPlaceZones {
    std::optional<Property> place;
    std::vector<IrrigationZone> zones;
};

// What the zone editor opens with; the pickers' items only when asked for.
struct ZoneEditorData {
    Units units = Units::imperial;
    std::optional<IrrigationZone> zone;
    IrrigationZoneMembers members;
    std::vector<PickerItem> plots;
    std::vector<PickerItem> plants;
};

// The kinds of crop a zone waters, with the nitrogen each needs a year per 1,000 sq ft where known.
struct ZoneCrops {
    std::vector<PlantUse> uses;
    std::map<PlantUse, double> rates;
};

// The irrigation zones: reading, writing and what the editor shows about one.
class IrrigationApi {
public:
    // The yearly nitrogen per 1,000 sq ft that the fertiliser guide gives a kind of crop (none
    // without a number; a throw when the guide cannot be read). Fertilising reads the irrigation
    // setups, so it sits above irrigation: the composition root hands the guide's answer in.
    using NitrogenRate = std::function<std::optional<double>(GardenDatabase& db, PlantUse use)>;

    IrrigationApi(std::shared_ptr<GardenDatabase> db, NitrogenRate nitrogenRate);

    QFuture<Result<IrrigationPlaceZones>> placeZones() const;
    QFuture<Result<void>> createSingleZone(QString placeId) const;
    // `given` is the zone itself when the caller has it; else `zoneId` names one (none: a new zone).
    QFuture<Result<ZoneEditorData>> editorData(std::optional<IrrigationZone> given,
                                               std::optional<QString> zoneId, QString placeId,
                                               bool withPickers) const;
    QFuture<Result<std::optional<double>>> coverageEstimateSqft(std::vector<QString> plotIds,
                                                                int plantCount) const;
    // Never fails: an unreadable part is left empty.
    QFuture<Result<ZoneCrops>> zoneCrops(QString zoneId) const;
    QFuture<Result<std::optional<QDateTime>>> lastRefillAt(QString setupId) const;
    QFuture<Result<ZoneSaveOutcome>> saveZone(ZoneEdit edit) const;
    QFuture<Result<void>> removeZone(QString zoneId) const;

    // The zones a plant can be attached to, in stored order.
    QFuture<Result<std::vector<IrrigationZone>>> attachableZones() const;

    // The place's irrigation zones, read again when they change.
    std::shared_ptr<QueryStream<std::vector<IrrigationZone>>> watchZonesOf(QString propertyId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
    NitrogenRate m_nitrogenRate;
};

} // namespace vd
