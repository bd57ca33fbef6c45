#include "data/services/plants/plot_mutator.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/tombstone_repository.h"
#include "data/tables/planting_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/zones_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

#include <QRegularExpression>
#include <array>
#include <utility>

namespace vd {

namespace {

const QString kPlotById = QStringLiteral("\"id\" = ?");

constexpr std::array<std::pair<GrowingMedium, const char*>, 3> kSoillessBaseNames{{
    {GrowingMedium::hydroponic, "System"},
    {GrowingMedium::aquaponic, "Aquaponics"},
    {GrowingMedium::otherSoilless, "Soilless plot"},
}};

constexpr std::array<std::pair<ZoneKind, const char*>, 9> kKindBaseNames{{
    {ZoneKind::bed, "Bed"},
    {ZoneKind::row, "Row"},
    {ZoneKind::field, "Field"},
    {ZoneKind::orchard, "Orchard"},
    {ZoneKind::apiary, "Apiary"},
    {ZoneKind::run, "Run"},
    {ZoneKind::pasture, "Pasture"},
    {ZoneKind::ornamental, "Bed"},
    {ZoneKind::other, "Plot"},
}};

bool growsInSoil(const std::optional<GrowingMedium>& medium) {
    return !medium || *medium == GrowingMedium::soil;
}

} // namespace

PlotMutator::PlotMutator(GardenDatabase& db, PhotoRemover removePhotos, UuidSource newId)
    : m_db(db)
    , m_removePhotos(std::move(removePhotos))
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

QString PlotMutator::baseName(ZoneKind kind, GrowingMedium medium) {
    if (medium != GrowingMedium::soil) {
        for (const auto& [m, name] : kSoillessBaseNames)
            if (m == medium)
                return QString::fromLatin1(name);
    }
    for (const auto& [k, name] : kKindBaseNames)
        if (k == kind)
            return QString::fromLatin1(name);
    return QStringLiteral("Plot");
}

QString PlotMutator::create(const QString& name, const QString& propertyId, ZoneKind kind,
                            GrowingMedium medium, std::optional<double> centerLat,
                            std::optional<double> centerLng, std::optional<double> widthFt,
                            std::optional<double> lengthFt, std::optional<double> areaSqftOverride) {
    const QString id = m_newId();
    const QDateTime now = Clock::now();
    const bool soil = medium == GrowingMedium::soil;
    ZonesCompanion row{.id = id,
                       .propertyId = propertyId,
                       .name = name,
                       .kind = kind,
                       .centerLat = centerLat,
                       .centerLng = centerLng,
                       .growingMedium = medium,
                       .widthFt = soil ? widthFt : std::nullopt,
                       .lengthFt = soil ? lengthFt : std::nullopt,
                       .areaSqftOverride = soil ? areaSqftOverride : std::nullopt,
                       .notes = std::nullopt,
                       .createdAt = now,
                       .updatedAt = now};
    m_db.zones().insert(row);
    return id;
}

void PlotMutator::updateOverrides(const QString& plotId, const PlotOverrides& o) {
    ZonesCompanion changes{.updatedAt = Clock::now()};
    if (o.clearGrowEnvironment)
        changes.growEnvironment = std::nullopt;
    else if (o.growEnvironment)
        changes.growEnvironment = o.growEnvironment;
    if (o.clearGrowingMedium)
        changes.growingMedium = std::nullopt;
    else if (o.growingMedium)
        changes.growingMedium = o.growingMedium;
    const bool goesSoilless = o.growingMedium && *o.growingMedium != GrowingMedium::soil;
    if (goesSoilless || o.clearSoil)
        changes.soilType = std::nullopt;
    else if (o.soilType)
        changes.soilType = o.soilType;
    if (goesSoilless || o.clearMulch)
        changes.mulchType = std::nullopt;
    else if (o.mulchType)
        changes.mulchType = o.mulchType;
    if (goesSoilless) {
        changes.widthFt = std::nullopt;
        changes.lengthFt = std::nullopt;
        changes.areaSqftOverride = std::nullopt;
    }
    if (o.clearIrrigationZone)
        changes.irrigationZoneId = std::nullopt;
    else if (o.irrigationZoneId)
        changes.irrigationZoneId = o.irrigationZoneId;
    m_db.zones().update(changes, kPlotById, {plotId});
}

QString PlotMutator::nextDefaultName(const QString& propertyId, ZoneKind kind, GrowingMedium medium) {
    const bool soilless = medium != GrowingMedium::soil;
    const QString base = baseName(kind, medium);
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(base) +
                                         QStringLiteral(" ([0-9]+)$"),
                                     QRegularExpression::CaseInsensitiveOption);
    std::int64_t largest = 0;
    for (const Zone& plot : m_db.zones().select(QStringLiteral("\"property_id\" = ?"), {propertyId})) {
        const bool comparable =
            soilless ? plot.growingMedium == medium : growsInSoil(plot.growingMedium) && plot.kind == kind;
        if (!comparable)
            continue;
        const auto match = pattern.match(plot.name);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const qlonglong n = match.captured(1).toLongLong(&ok);
        if (ok && n > largest)
            largest = n;
    }
    return base + u' ' + QString::number(largest + 1);
}

void PlotMutator::deletePlot(const QString& plotId) {
    const bool deleted = m_db.transaction([&] {
        // A file upgraded from before the links cascaded keeps them otherwise: the plantings stay,
        // untagged.
        m_db.plantingZones().deleteWhere(QStringLiteral("\"zone_id\" = ?"), {plotId});
        PlantingsCompanion untagged{};
        untagged.zoneId = std::optional<QString>();
        untagged.updatedAt = Clock::now();
        m_db.plantings().update(untagged, QStringLiteral("\"zone_id\" = ?"), {plotId});
        const int count = m_db.zones().deleteWhere(kPlotById, {plotId});
        if (count > 0)
            TombstoneRepository(m_db).record(QStringLiteral("zones"), plotId);
        return count > 0;
    });
    // Files cannot be rolled back, so they go only once the plot is gone for good.
    if (deleted && m_removePhotos)
        m_removePhotos(plotId, EntityType::zone);
}

QString PlotMutator::checkedName(const QString& propertyId, const QString& name, const QString& plotId) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw InvalidDataException(t.plantsPlotNameEmpty());
    if (trimmed.size() > kPlotNameMaxLength)
        throw InvalidDataException(t.plantsPlotNameTooLong(kPlotNameMaxLength));
    for (const Zone& plot : m_db.zones().select(QStringLiteral("\"property_id\" = ?"), {propertyId}))
        if (plot.id != plotId && plot.name.trimmed().compare(trimmed, Qt::CaseInsensitive) == 0)
            throw InvalidDataException(t.plantsPlotNameTaken(plot.name.trimmed()));
    return trimmed;
}

QString PlotMutator::propertyOf(const QString& plotId) {
    const auto plot = m_db.zones().findById(plotId);
    return plot ? plot->propertyId : QString();
}

void PlotMutator::rename(const QString& plotId, const QString& name) {
    m_db.zones().update(ZonesCompanion{.name = name.trimmed(), .updatedAt = Clock::now()}, kPlotById,
                        {plotId});
}

void PlotMutator::updateDimensions(const QString& plotId, std::optional<double> widthFt,
                                   std::optional<double> lengthFt, std::optional<double> areaSqftOverride) {
    m_db.zones().update(ZonesCompanion{.widthFt = widthFt,
                                       .lengthFt = lengthFt,
                                       .areaSqftOverride = areaSqftOverride,
                                       .updatedAt = Clock::now()},
                        kPlotById, {plotId});
}

void PlotMutator::setLocation(const QString& plotId, std::optional<double> latitude,
                              std::optional<double> longitude) {
    m_db.zones().update(
        ZonesCompanion{.centerLat = latitude, .centerLng = longitude, .updatedAt = Clock::now()}, kPlotById,
        {plotId});
}

} // namespace vd
