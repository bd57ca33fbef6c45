#include "data/db/garden_database.h"
#include "data/reference/seed_file.h"
#include "data/services/catalogue/catalogue_name_keys.h"
#include "data/services/catalogue/seed_file_shapes.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/services/catalogue/seed_parsers.h"
#include "data/services/catalogue/seed_reference_tables.h"
#include "data/sql_id_lists.h"
#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"

#include <QHash>
#include <QSet>

namespace vd {

namespace {

using catalogue_names::nameKey;

struct CropName {
    QString id;
    QString name;
};

std::vector<CropName> cropsWhereNull(GardenDatabase& db, const char* column) {
    std::vector<CropName> out;
    for (const ResultRow& row :
         db.select(QStringLiteral("SELECT id, name FROM crops WHERE %1 IS NULL").arg(QLatin1String(column))))
        out.push_back({row.text(QStringLiteral("id")), row.text(QStringLiteral("name"))});
    return out;
}

// The catalogue's value per crop name key; a later entry of the same key wins.
template <class T>
QHash<QString, T> catalogueValues(const std::function<std::optional<T>(const OrderedJson&)>& valueOf) {
    const OrderedJson top = seed_file::loadObject(QString::fromLatin1(seed_shapes::kCropsFile));
    const OrderedJson& crops = seed_file::listOf(top, "crops", QString::fromLatin1(seed_shapes::kCropsFile));
    QHash<QString, T> out;
    for (const auto& entry : crops) {
        const QString key = nameKey(seed_file::text(entry.at("name")));
        if (const std::optional<T> value = valueOf(entry))
            out.insert(key, *value);
    }
    return out;
}

// Crops whose varieties never survive a frost, by name key, "|" between names.
constexpr const char* kFrostTenderCrops =
    "tomato|tomatillo|ground cherry|eggplant|sweet pepper|hot pepper|cucumber|armenian cucumber|"
    "cucamelon|bitter melon|melon|watermelon|jelly melon|summer squash|winter squash|squash (moschata)|"
    "pumpkin|bottle gourd|gourd (argyrosperma)|ornamental gourd|snake gourd|teasel gourd|"
    "wax gourd (winter melon)|luffa|sweet corn|popcorn|bush bean|pole bean|lima bean|runner bean|"
    "adzuki bean|mung bean|tepary bean|yardlong bean|winged bean|hyacinth bean|okra|sweet potato|peanut|"
    "sesame|basil|african blue basil|holy basil (tulsi)|sunflower|tithonia (mexican sunflower)|zinnia|"
    "marigold|french marigold|cosmos";

} // namespace

const QStringList& SeedLoader::_frostTenderCropNames() {
    static const QStringList names = QString::fromLatin1(kFrostTenderCrops).split(u'|');
    return names;
}

int SeedLoader::_backfillLatinNames() {
    int count = 0;
    for (const CropName& crop : cropsWhereNull(m_db, "latin_name")) {
        const std::optional<QString> latin = seed_tables::curatedLatinName(nameKey(crop.name));
        if (!latin)
            continue;
        if (m_db.crops().update(CropsCompanion{.latinName = *latin}, QStringLiteral("\"id\" = ?"),
                                {crop.id}) > 0)
            ++count;
    }
    return count;
}

int SeedLoader::_backfillRotationFamilies() {
    int count = 0;
    for (const CropName& crop : cropsWhereNull(m_db, "rotation_family")) {
        const std::optional<RotationFamily> family = seed_tables::rotationFamily(nameKey(crop.name));
        if (!family)
            continue;
        if (m_db.crops().update(CropsCompanion{.rotationFamily = *family}, QStringLiteral("\"id\" = ?"),
                                {crop.id}) > 0)
            ++count;
    }
    return count;
}

int SeedLoader::_backfillSeasonRoles() {
    const std::vector<CropName> crops = cropsWhereNull(m_db, "season_role");
    if (crops.empty())
        return 0;
    const QHash<QString, SeasonRole> roles = catalogueValues<SeasonRole>([](const OrderedJson& entry) {
        return seed_parsers::seasonRole(entry.value("season_role", OrderedJson()));
    });
    int count = 0;
    for (const CropName& crop : crops) {
        const auto it = roles.constFind(nameKey(crop.name));
        if (it == roles.constEnd())
            continue;
        if (m_db.crops().update(CropsCompanion{.seasonRole = *it}, QStringLiteral("\"id\" = ?"), {crop.id}) >
            0)
            ++count;
    }
    return count;
}

int SeedLoader::_backfillRegionTags() {
    const std::vector<CropName> crops = cropsWhereNull(m_db, "region_tags");
    if (crops.empty())
        return 0;
    const QHash<QString, QString> tags = catalogueValues<QString>([](const OrderedJson& entry) {
        return seed_parsers::regionTags(entry.value("region_tags", OrderedJson()));
    });
    if (tags.isEmpty())
        return 0;
    int count = 0;
    for (const CropName& crop : crops) {
        const auto it = tags.constFind(nameKey(crop.name));
        if (it == tags.constEnd())
            continue;
        if (m_db.crops().update(CropsCompanion{.regionTags = *it}, QStringLiteral("\"id\" = ?"), {crop.id}) >
            0)
            ++count;
    }
    return count;
}

int SeedLoader::_backfillFrostTenderVarieties() {
    const QStringList& tenderNames = _frostTenderCropNames();
    const QSet<QString> tender(tenderNames.begin(), tenderNames.end());
    QStringList cropIds;
    for (const ResultRow& row : m_db.select(QStringLiteral("SELECT id, name FROM crops")))
        if (tender.contains(nameKey(row.text(QStringLiteral("name")))))
            cropIds << row.text(QStringLiteral("id"));
    if (cropIds.isEmpty())
        return 0;
    // Looked for first: this runs at every start, and a write transaction waits for the file's check.
    bool anyUnset = false;
    sql_id_lists::forEachChunk(cropIds, [&](const QStringList& chunk) {
        if (!anyUnset)
            anyUnset = m_db.selectFirst(QStringLiteral("SELECT 1 FROM varieties WHERE frost_hardy IS NULL "
                                                       "AND crop_id IN (%1) LIMIT 1")
                                            .arg(sql_id_lists::placeholders(chunk.size())),
                                        sql_id_lists::bindsOf(chunk))
                           .has_value();
    });
    if (!anyUnset)
        return 0;
    // A first start runs this over every variety the import just wrote: a statement per chunk of
    // crops in one transaction, not a write per variety.
    return m_db.transaction([&] {
        int count = 0;
        sql_id_lists::forEachChunk(cropIds, [&](const QStringList& chunk) {
            count += m_db.varieties().update(VarietiesCompanion{.frostHardy = false},
                                             QStringLiteral("\"frost_hardy\" IS NULL AND \"crop_id\" IN (%1)")
                                                 .arg(sql_id_lists::placeholders(chunk.size())),
                                             sql_id_lists::bindsOf(chunk));
        });
        return count;
    });
}

} // namespace vd
