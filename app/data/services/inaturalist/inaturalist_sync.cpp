/*
 * Runs one full synchronisation for a property: it refreshes the place ids and species benchmarks,
 * fetches the observations around the property, filters them by its boundary and replaces the
 * stored rows of the time window. All network requests come before the write transaction.
 * Benchmark problems are collected as notes and end up in lastError, while a failed observation
 * fetch throws out of sync before any observation is replaced. The state row is read at the start
 * and updated last, so its sync time moves only when the observations were written.
 */
#include "data/services/inaturalist/inaturalist_sync.h"

#include "data/db/garden_database.h"
#include "data/db/singleton_row_id.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/inat_observation_writer.h"
#include "data/repositories/inat_sync_state_repository.h"
#include "data/services/inaturalist/inaturalist_service.h"
#include "data/tables/inat_observations_table.h"
#include "data/tables/inat_sync_state_table.h"
#include "platform/clock.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <algorithm>
#include <chrono>

namespace vd {

namespace {

QString countsJson(const std::vector<std::int64_t>& counts) {
    QJsonArray list;
    for (const auto count : counts)
        list.append(qint64(count));
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// No value, an empty text and an empty JSON list all mean that no observer counts are stored.
bool emptyCounts(const std::optional<QString>& json) {
    return !json || json->isEmpty() || *json == QLatin1String("[]");
}

} // namespace

// Returns the corners in the order south, west, north, east. Without a boundary the box is centred
// on the given point; otherwise it is the extent of the corners, and both are widened by
// kBoxMargin on each side.
InatBbox INaturalistSync::_bboxFromPolygon(const std::optional<BoundaryPolygon>& polygon, double latitude,
                                           double longitude) {
    if (!polygon || polygon->empty())
        return {latitude - kBoxMargin, longitude - kBoxMargin, latitude + kBoxMargin, longitude + kBoxMargin};
    InatBbox box{polygon->front().latitude, polygon->front().longitude, polygon->front().latitude,
                 polygon->front().longitude};
    for (const auto& p : *polygon) {
        box.south = std::min(box.south, p.latitude);
        box.north = std::max(box.north, p.latitude);
        box.west = std::min(box.west, p.longitude);
        box.east = std::max(box.east, p.longitude);
    }
    return {box.south - kBoxMargin, box.west - kBoxMargin, box.north + kBoxMargin, box.east + kBoxMargin};
}

// Counts how many edges lie to the east of the point; an odd count means inside. For the square
// (0,0), (0,4), (4,4), (4,0) as latitude and longitude, the point (2,1) passes the edge at
// longitude 0 and crosses only the one at 4, so it is inside. A polygon without corners gives
// false.
bool INaturalistSync::_pointInPolygon(double latitude, double longitude, const BoundaryPolygon& polygon) {
    bool inside = false;
    // j trails i by one corner and starts at the last, so the closing edge is tested as well.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const auto& a = polygon[i];
        const auto& b = polygon[j];
        // Skips edges that do not span the point's latitude. The strict comparison puts a corner
        // at exactly that latitude on the lower side, so a corner where the outline passes through
        // is counted once, not twice.
        if ((a.latitude > latitude) == (b.latitude > latitude))
            continue;
        double denominator = b.latitude - a.latitude;
        if (denominator == 0)
            denominator = 1e-12;
        const double crossing =
            a.longitude + (b.longitude - a.longitude) * (latitude - a.latitude) / denominator;
        if (longitude < crossing)
            inside = !inside;
    }
    return inside;
}

INaturalistSyncReport INaturalistSync::sync(const std::optional<BoundaryPolygon>& polygon,
                                            const std::optional<QString>& propertyId, const QString& login,
                                            double latitude, double longitude) {
    INaturalistSyncReport report;
    const InatBbox box = _bboxFromPolygon(polygon, latitude, longitude);
    const QDateTime windowStart = propertyNow().addDays(-kWindowDays);

    const QString rowId = InatSyncStateRepository(m_db).rowId(propertyId);
    // The singleton row stands for no property, so its id must not be written as a property id.
    const std::optional<QString> rowProperty =
        rowId == QLatin1String(kSingletonRowId) ? std::nullopt : std::optional<QString>(rowId);

    auto& states = m_db.inatSyncState();
    auto state = states.findById(rowId);
    if (!state) {
        states.insert(InatSyncStateCompanion{.id = rowId, .propertyId = rowProperty});
        // Read back after the insert because everything below dereferences the state.
        state = states.findById(rowId);
    }

    QStringList notes;
    auto countyId = state->countyPlaceId;
    auto countyName = state->countyName;
    auto stateId = state->statePlaceId;
    auto stateName = state->stateName;

    if (!countyId || !stateId) {
        if (const auto places = m_service.resolvePlaces(latitude, longitude)) {
            // Each value is replaced only if the lookup found one, so a result with just a state
            // keeps the stored county.
            if (places->countyPlaceId)
                countyId = places->countyPlaceId;
            if (places->countyName)
                countyName = places->countyName;
            if (places->statePlaceId)
                stateId = places->statePlaceId;
            if (places->stateName)
                stateName = places->stateName;
            if (!countyId)
                notes << QStringLiteral("no county admin_level=20");
            if (!stateId)
                notes << QStringLiteral("no state admin_level=10");
        } else {
            notes << QStringLiteral("place lookup failed");
        }
    }

    const QDateTime now = Clock::now();
    auto countyCount = state->countySpeciesCount;
    auto stateCount = state->stateSpeciesCount;
    auto observerJson = state->countyObserverSpeciesCountsJson;
    // Counts that were never filled make the benchmark due even when a refresh time is stored.
    const bool neverFilled = !countyCount && !stateCount && emptyCounts(observerJson);
    const bool benchmarkDue = neverFilled || !state->benchmarkRefreshedAt ||
                              state->benchmarkRefreshedAt->secsTo(now) > kBenchmarkMaxAgeSeconds;
    if (benchmarkDue) {
        if (countyId) {
            countyCount = m_service.placeSpeciesCount(*countyId);
            if (!countyCount)
                notes << QStringLiteral("species_count(county=%1) returned null").arg(*countyId);
            auto observers = m_service.topObserverSpeciesCounts(*countyId);
            // The state's observers stand in when the county has none. They go into the same
            // field, so countyObserverSpeciesCountsJson can hold state figures.
            if (observers.empty()) {
                notes << QStringLiteral("observers(county) empty");
                if (stateId) {
                    observers = m_service.topObserverSpeciesCounts(*stateId);
                    if (observers.empty())
                        notes << QStringLiteral("observers(state) also empty");
                }
            }
            observerJson = countsJson(observers);
        } else if (stateId) {
            const auto observers = m_service.topObserverSpeciesCounts(*stateId);
            if (observers.empty())
                notes << QStringLiteral("observers(state, no county) empty");
            observerJson = countsJson(observers);
        }
        if (stateId) {
            stateCount = m_service.placeSpeciesCount(*stateId);
            if (!stateCount)
                notes << QStringLiteral("species_count(state=%1) returned null").arg(*stateId);
        }
    }

    // Wild and captive observations are fetched separately because the service filters them
    // differently. If either call throws, the stored observations stay as they were.
    std::vector<InatRawObservation> observations = m_service.userObservations(
        false, windowStart.date(), login, box.north, box.east, box.south, box.west);
    auto captive =
        m_service.userObservations(true, windowStart.date(), login, box.north, box.east, box.south, box.west);
    observations.insert(observations.end(), std::make_move_iterator(captive.begin()),
                        std::make_move_iterator(captive.end()));
    report.fetched = int(observations.size());

    // Fewer than three corners enclose nothing; such a boundary would drop every placed
    // observation, so it filters nothing.
    if (polygon && polygon->size() >= 3) {
        // Obscured observations are kept wherever they appear, because iNaturalist publishes a
        // displaced position for them that says nothing about the boundary. Those lacking a
        // coordinate are kept too, as there is nothing to test.
        std::erase_if(observations, [&](const InatRawObservation& o) {
            return o.latitude && o.longitude && !o.obscured &&
                   !_pointInPolygon(*o.latitude, *o.longitude, *polygon);
        });
    }
    report.kept = int(observations.size());

    const auto owned =
        ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), rowProperty);
    QHash<std::int64_t, QString> establishments;
    QHash<std::int64_t, QString> plantingLinks;
    // This must run before the delete below. The rows are rebuilt with new ids, so a link to a
    // planting survives only by being carried over under its observation id, and a known
    // establishment saves a request.
    for (const auto& row : m_db.inatObservations().select(owned.sql, owned.binds)) {
        if (row.establishment && !establishments.contains(row.taxonId))
            establishments.insert(row.taxonId, *row.establishment);
        if (row.plantingId)
            plantingLinks.insert(row.inatId, *row.plantingId);
    }

    // Establishments are asked before the write transaction, so no other write waits on the network.
    std::vector<InatObservationsCompanion> rows;
    rows.reserve(observations.size());
    for (const auto& o : observations) {
        auto known = establishments.constFind(o.taxonId);
        // Only taxa without a stored establishment are asked about, and only when the county is
        // known. An answer goes into the hash, so further observations of that taxon in this run
        // reuse it.
        if (known == establishments.constEnd() && countyId)
            if (const auto means = m_service.taxonEstablishment(o.taxonId, *countyId))
                known = establishments.insert(o.taxonId, *means);
        const auto link = plantingLinks.constFind(o.observationId);
        rows.push_back(InatObservationsCompanion{
            .id = QUuid::createUuid().toString(QUuid::WithoutBraces),
            .propertyId = rowProperty,
            .inatId = o.observationId,
            .taxonId = o.taxonId,
            .scientificName = o.scientificName,
            .commonName = o.preferredCommonName,
            .iconicTaxon = o.iconicTaxonName,
            .establishment =
                known != establishments.constEnd() ? std::optional<QString>(*known) : std::nullopt,
            .observedOn = o.observedOn.value_or(now),
            .latitude = o.latitude,
            .longitude = o.longitude,
            .obscured = o.obscured,
            .captive = o.captive,
            .plantingId = link != plantingLinks.constEnd() ? std::optional<QString>(*link) : std::nullopt,
            .photoUrl = o.photoUrl});
    }

    const auto writeStart = std::chrono::steady_clock::now();
    m_db.transaction([&] {
        // The values must follow the order of the placeholders: the window start first, then those
        // of the ownership condition.
        SqlValues binds{windowStart.toSecsSinceEpoch()};
        binds.insert(binds.end(), owned.binds.begin(), owned.binds.end());
        // The parentheses keep the ownership condition together, so an OR inside it could not
        // widen the delete beyond the window.
        m_db.inatObservations().deleteWhere(QStringLiteral("\"observed_on\" >= ? AND (") + owned.sql + u')',
                                            binds);
        InatObservationWriter(m_db).writeAll(rowProperty, rows);
    });
    report.writeSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - writeStart).count();

    const bool holdsData =
        countyCount || stateCount || (observerJson && *observerJson != QLatin1String("[]"));
    InatSyncStateCompanion update{.lastSyncedAt = now,
                                  .lastError = notes.isEmpty()
                                                   ? std::optional<QString>()
                                                   : std::optional<QString>(QStringLiteral("benchmark: ") +
                                                                            notes.join(QStringLiteral(", "))),
                                  .countyPlaceId = countyId,
                                  .countyName = countyName,
                                  .statePlaceId = stateId,
                                  .stateName = stateName,
                                  .countySpeciesCount = countyCount,
                                  .stateSpeciesCount = stateCount,
                                  .countyObserverSpeciesCountsJson = observerJson};
    // The refresh time moves only if there is some benchmark to show for it; otherwise the next
    // run tries again.
    if (benchmarkDue && holdsData)
        update.benchmarkRefreshedAt = now;
    states.update(update, QStringLiteral("\"id\" = ?"), {rowId});
    return report;
}

} // namespace vd
