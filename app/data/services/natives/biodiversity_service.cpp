/*
 * Builds one list of species from two sources and scores it. Wild observations of the active
 * property come first, grouped by taxon; then the active and planned plantings, grouped by crop.
 * Both go into the same records, which a key index finds again, and one pass over the records
 * fills the buckets, the natives, the invasives and the multi-season list. The score is worked out
 * from the sizes of those lists, and sorting comes last, for display order only.
 */
#include "data/services/natives/biodiversity_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/inat_observation_repository.h"
#include "data/repositories/inat_sync_state_repository.h"
#include "data/repositories/planting_tally.h"
#include "data/repositories/variety_repository.h"
#include "data/tables/inat_observations_table.h"
#include "data/tables/inat_sync_state_table.h"
#include "data/tables/plantings_table.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vd {

namespace {

struct BucketName {
    const char* iconic;
    TrophicBucket bucket;
};
// Names are compared exactly, with case. Several names may share a bucket, which then counts once
// in the score.
constexpr std::array kBuckets{
    BucketName{"Plantae", TrophicBucket::plants},
    BucketName{"Insecta", TrophicBucket::invertebrates},
    BucketName{"Arachnida", TrophicBucket::invertebrates},
    BucketName{"Mollusca", TrophicBucket::invertebrates},
    BucketName{"Aves", TrophicBucket::birds},
    BucketName{"Fungi", TrophicBucket::fungiOther},
    BucketName{"Chromista", TrophicBucket::fungiOther},
    BucketName{"Protozoa", TrophicBucket::fungiOther},
    BucketName{"Mammalia", TrophicBucket::vertebrates},
    BucketName{"Reptilia", TrophicBucket::vertebrates},
    BucketName{"Amphibia", TrophicBucket::vertebrates},
    BucketName{"Actinopterygii", TrophicBucket::vertebrates},
};

// Observed taxa and planted crops never share a record: the key's kind keeps them apart.
struct SpeciesRecord {
    QString name;
    QString latinName;
    TrophicBucket bucket = TrophicBucket::plants;
    // Empty means unknown, which counts neither as native nor as invasive.
    std::optional<QString> establishment{};
    bool alsoPlanted = false;
    // One date per observation, repeats included. It stays empty for planted crops.
    std::vector<QDateTime> observedOn{};
};

// Planted species come first, then names without regard to case. Equal entries keep their creation
// order because the callers use a stable sort.
bool entryBefore(const SpeciesEntry& a, const SpeciesEntry& b) {
    if (a.alsoPlanted != b.alsoPlanted)
        return a.alsoPlanted;
    return a.name.toLower() < b.name.toLower();
}

} // namespace

// A missing taxon and one the table does not list both end up as plants, which also keeps them out
// of the multi-season list.
TrophicBucket BiodiversityService::_bucketFor(const std::optional<QString>& iconicTaxon) {
    if (iconicTaxon)
        for (const auto& entry : kBuckets)
            if (*iconicTaxon == QLatin1String(entry.iconic))
                return entry.bucket;
    return TrophicBucket::plants;
}

int BiodiversityService::_seasonOf(const QDateTime& date) {
    const int month = asPropertyTime(date).date().month();
    // The remainder moves December to the front: 12 gives 0 / 3 = 0, March 3 / 3 = 1, November 11
    // / 3 = 3.
    return (month % 12) / 3;
}

std::optional<BiodiversityScore> BiodiversityService::compute() {
    const auto state = InatSyncStateRepository(m_db).forActiveProperty();
    std::vector<std::pair<QString, SpeciesRecord>> records; // in creation order
    // Holds positions in records, not pointers, since push_back may move the elements.
    std::map<QString, std::size_t> byKey;

    for (const InatObservation& o : InatObservationRepository(m_db).forProperty()) {
        // Captive or cultivated observations are not wildlife and add nothing.
        if (o.captive)
            continue;
        const QString key = QStringLiteral("inat:") + QString::number(o.taxonId);
        auto found = byKey.find(key);
        if (found == byKey.end()) {
            found = byKey.emplace(key, records.size()).first;
            // The first observation of a taxon settles its name, bucket and establishment; later
            // ones only add their date.
            records.push_back({key, SpeciesRecord{.name = o.commonName.value_or(o.scientificName),
                                                  .latinName = o.scientificName,
                                                  .bucket = _bucketFor(o.iconicTaxon),
                                                  .establishment = o.establishment}});
        }
        records[found->second].second.observedOn.push_back(o.observedOn);
    }

    const auto owned = ActivePropertyRepository::ownedOrLegacy(
        QStringLiteral("\"property_id\""), ActivePropertyRepository(m_db).resolveReadOnly());
    // Each distinct variety and native mark once, in the order the plantings first bring it: a later
    // planting of the same three values changes nothing below. The kinds come from the connection's
    // tally of the plantings, by their first planting.
    struct PlantedKind {
        QString varietyId;
        std::optional<QString> nativeEstablishment;
        std::optional<bool> isNative;
    };
    std::vector<PlantedKind> plantings;
    std::unordered_set<std::string> seen;
    const auto textOf = [](std::string_view bytes) {
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    };
    // The tally is ensured before it is read, within one transaction, so the query works on the
    // table that ensure leaves behind.
    m_db.transaction([&] {
        PlantingTally::ensure(m_db);
        forEachRawRow(
            m_db,
            QStringLiteral(
                "SELECT \"variety_id\", \"native_establishment\", CASE WHEN \"is_native\" IS NULL THEN "
                "NULL ELSE \"is_native\" <> 0 END, MIN(first) AS first FROM ") +
                QString::fromLatin1(PlantingTally::kTable) +
                QStringLiteral(" WHERE n > 0 AND \"status\" IN ('active', 'planned') AND (") + owned.sql +
                QStringLiteral(") GROUP BY 1, 2, 3 ORDER BY first"),
            owned.binds, [&](const RawRow& row) {
                const auto variety = row.text(0);
                const auto establishment = row.text(1);
                // The marker bytes keep null apart from empty text and from false. Variety "v1"
                // with no establishment and a true native mark becomes "v1", \1, \2; with an empty
                // establishment it would be "v1", \2, \2.
                std::string key(variety);
                key += row.isNull(1) ? '\1' : '\2';
                key += establishment;
                key += row.isNull(2) ? '\1' : (row.integer(2) != 0 ? '\2' : '\3');
                if (!seen.insert(std::move(key)).second)
                    return;
                PlantedKind kind{textOf(variety), std::nullopt, std::nullopt};
                if (!row.isNull(1))
                    kind.nativeEstablishment = textOf(establishment);
                if (!row.isNull(2))
                    kind.isNative = row.integer(2) != 0;
                plantings.push_back(std::move(kind));
            });
    });
    // A variety can occur in several kinds with different native marks, so its id is listed once
    // for the lookup.
    QStringList varietyIds;
    QSet<QString> listed;
    for (const auto& p : plantings)
        if (!listed.contains(p.varietyId)) {
            listed.insert(p.varietyId);
            varietyIds << p.varietyId;
        }
    const VarietyAndCropLookup lookup = VarietyRepository(m_db).withCrops(varietyIds);
    for (const auto& p : plantings) {
        const auto variety = lookup.varieties.find(p.varietyId);
        // A kind whose variety or crop the lookup does not return is left out of the score.
        if (variety == lookup.varieties.end())
            continue;
        const auto crop = lookup.crops.find(variety->second.cropId);
        if (crop == lookup.crops.end())
            continue;
        // The Latin name identifies the crop, and the plain name stands in when there is none.
        const QString text = crop->second.latinName.value_or(crop->second.name).trimmed();
        if (text.isEmpty())
            continue;
        // The written establishment wins over the yes/no mark, which is used only when there is no
        // text. With neither, it stays unknown.
        std::optional<QString> establishment = p.nativeEstablishment;
        if (!establishment && p.isNative)
            establishment = *p.isNative ? QStringLiteral("native") : QStringLiteral("introduced");
        // The key is the crop's, not the variety's: two tomato varieties make one species.
        const QString key = QStringLiteral("crop:") + text.toLower();
        if (const auto found = byKey.find(key); found != byKey.end()) {
            auto& record = records[found->second].second;
            // The first known establishment stays; a later kind only fills a gap.
            if (!record.establishment)
                record.establishment = establishment;
            record.alsoPlanted = true;
            continue;
        }
        byKey.emplace(key, records.size());
        records.push_back({key, SpeciesRecord{.name = crop->second.name,
                                              .latinName = crop->second.latinName.value_or(crop->second.name),
                                              .bucket = TrophicBucket::plants,
                                              .establishment = establishment,
                                              .alsoPlanted = true}});
    }

    // With a sync state but no species the result is a score of 0, so the caller can still show
    // the last sync.
    if (records.empty() && !state)
        return std::nullopt;

    BiodiversityScore result;
    for (const auto& [key, record] : records) {
        const SpeciesEntry entry{record.name, record.latinName, record.bucket, record.alsoPlanted};
        auto bucket = std::find_if(result.byBucket.begin(), result.byBucket.end(),
                                   [&](const auto& b) { return b.first == record.bucket; });
        // Buckets appear in the order their first species was created, and empty ones are not
        // listed.
        if (bucket == result.byBucket.end())
            bucket = result.byBucket.insert(result.byBucket.end(), {record.bucket, {}});
        bucket->second.push_back(entry);
        result.bucketsPresent.insert(record.bucket);

        const QString means = record.establishment.value_or(QString()).toLower();
        if (means == QLatin1String("native") || means == QLatin1String("endemic"))
            result.natives.push_back(entry);
        // Plain "introduced" is not in this list, so a planting marked as not native costs no
        // points.
        if (means == QLatin1String("invasive") || means == QLatin1String("introduced_invasive") ||
            means == QLatin1String("introduced and invasive"))
            result.invasives.push_back(entry);
        // Two sightings in different seasons are needed. Years are not compared: two Januaries are
        // one season, January and July are two.
        if (record.bucket != TrophicBucket::plants && record.observedOn.size() >= 2) {
            QSet<int> seasons;
            for (const auto& date : record.observedOn)
                seasons.insert(_seasonOf(date));
            if (seasons.size() >= 2)
                result.multiSeason.push_back(entry);
        }
    }
    result.nativeCount = int(result.natives.size());
    result.invasiveCount = int(result.invasives.size());
    result.multiSeasonCount = int(result.multiSeason.size());
    // For example 3 natives, 2 buckets, 1 multi-season species and no invasives give 4.5 + 4 + 1 =
    // 9.5, rounded to 10. One bucket and 3 invasives give 2 - 4.5 = -2.5, which the clamp raises
    // to 0.
    const double raw = 1.5 * result.nativeCount + 2.0 * double(result.bucketsPresent.size()) +
                       1.0 * result.multiSeasonCount - 1.5 * result.invasiveCount;
    result.score = std::clamp(int(std::round(raw)), 0, 100);

    for (auto* list : {&result.natives, &result.invasives, &result.multiSeason})
        std::stable_sort(list->begin(), list->end(), entryBefore);
    for (auto& bucket : result.byBucket)
        std::stable_sort(bucket.second.begin(), bucket.second.end(), entryBefore);
    // Counts records, so a species both observed and planted counts twice.
    result.speciesCount = int(records.size());
    if (state)
        result.lastSyncedAt = state->lastSyncedAt;
    return result;
}

} // namespace vd
