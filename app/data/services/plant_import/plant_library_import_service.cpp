#include "data/services/plant_import/plant_library_import_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/planting_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/catalogue/catalogue_name_keys.h"
#include "data/services/catalogue/seed_entry_text.h"
#include "data/tables/care_templates_table.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"
#include "platform/clock.h"

#include <QHash>
#include <QSet>

namespace vd {

namespace {

using catalogue_names::nameKey;

const QString kUnspecified = QStringLiteral("Unspecified");

// Binds an id list as "?, ?, ?".
QString placeholders(const QStringList& ids) {
    QStringList marks;
    for (qsizetype i = 0; i < ids.size(); ++i)
        marks.push_back(QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

SqlValues values(const QStringList& ids) {
    SqlValues out;
    for (const QString& id : ids)
        out.push_back(id);
    return out;
}

SqlValues operator+(SqlValues a, const SqlValues& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

PlantLibraryImportService::PlantLibraryImportService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid))
    , m_calendars(db) {}

const OrderedJson* PlantLibraryImportService::seedEntryFor(const QString& name) {
    return m_calendars._seedEntryFor(name);
}

std::vector<MatchableCrop> PlantLibraryImportService::buildCatalog() {
    std::vector<MatchableCrop> catalog;
    QSet<QString> known;
    // Other names and known varieties are matched too: "Courgette", "Jalapeño".
    const auto namesOf = [](const std::optional<QString>& list) {
        QStringList names;
        for (const QString& part : list.value_or(QString()).split(u','))
            if (const QString name = part.trimmed(); !name.isEmpty())
                names << name;
        return names;
    };
    QHash<QString, QStringList> varietiesOf;
    for (const Variety& variety : m_db.varieties().all())
        if (variety.name != kUnspecified)
            varietiesOf[variety.cropId] << variety.name;
    for (const Crop& crop : m_db.crops().all()) {
        catalog.push_back({crop.id, crop.name, crop.latinName, crop.source == SourceKind::preset,
                           namesOf(crop.alsoKnownAs), varietiesOf.value(crop.id)});
        known.insert(nameKey(crop.name));
        if (const QString latin = nameKey(crop.latinName); !latin.isEmpty())
            known.insert(latin);
    }
    for (const OrderedJson& entry : m_calendars._loadSeed()) {
        const auto name = seed_entry::optionalText(entry, "name");
        if (!name || name->trimmed().isEmpty())
            continue;
        const QString trimmed = name->trimmed();
        // Asset names are not added to the set: the catalogue's own repeats all stay.
        if (known.contains(trimmed.toLower()))
            continue;
        const QString latin = seed_entry::optionalText(entry, "latin_name").value_or(QString()).trimmed();
        QStringList varieties;
        if (const auto list = entry.find("varieties"); list != entry.end() && list->is_array())
            for (const OrderedJson& variety : *list)
                if (const auto name = seed_entry::optionalText(variety, "name");
                    name && !name->trimmed().isEmpty())
                    varieties << name->trimmed();
        catalog.push_back({kSeedCatalogCropPrefix + trimmed, trimmed,
                           latin.isEmpty() ? std::nullopt : std::optional<QString>(latin), true,
                           namesOf(seed_entry::optionalText(entry, "also_known_as")), varieties});
    }
    return catalog;
}

QString PlantLibraryImportService::createCrop(const ResolvedImportRow& row, const QDateTime& now,
                                              ImportResult& result) {
    const QString cropId = m_newId();
    const QString templateId = m_newId();
    m_db.careTemplates().insert(CareTemplatesCompanion{.id = templateId,
                                                       .name = row.cropName + QStringLiteral(" care"),
                                                       .source = CareTemplateSource::user,
                                                       .createdAt = now,
                                                       .updatedAt = now});
    result.careTemplateIds.push_back(templateId);
    m_db.crops().insert(CropsCompanion{.id = cropId,
                                       .name = row.cropName,
                                       .latinName = row.latinName,
                                       .plantUse = row.plantUse,
                                       .isPerennial = false,
                                       .defaultCareTemplateId = templateId,
                                       .source = SourceKind::user,
                                       .createdAt = now,
                                       .updatedAt = now});
    result.cropIds.push_back(cropId);
    if (row.resolution == ImportResolution::seedCatalog && seedEntryFor(row.cropName)) {
        // The catalogue entry's calendar, read the way every catalogue calendar is copied.
        const CalendarDonor donor{row.cropName, false, 0, std::nullopt};
        m_calendars.cloneInto(cropId, m_calendars.previewDonorRules(donor));
    }
    return cropId;
}

QString PlantLibraryImportService::insertVariety(const QString& cropId, const QString& name,
                                                 const ResolvedImportRow& row, bool isDefault,
                                                 const QDateTime& now, ImportResult& result) {
    const QString id = m_newId();
    m_db.varieties().insert(
        VarietiesCompanion{.id = id,
                           .cropId = cropId,
                           .name = name,
                           .latinName = name == kUnspecified ? std::nullopt : row.latinName,
                           .daysToMaturity = row.daysToMaturity,
                           .isDefault = isDefault,
                           .source = SourceKind::user,
                           .createdAt = now,
                           .updatedAt = now});
    result.varietyIds.push_back(id);
    return id;
}

QString PlantLibraryImportService::resolveVarietyId(const QString& cropId, const ResolvedImportRow& row,
                                                    const QDateTime& now, ImportResult& result) {
    const std::vector<Variety> varieties =
        m_db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {cropId});
    const QString wanted = row.varietyName.value_or(QString()).trimmed();
    if (!wanted.isEmpty()) {
        for (const Variety& v : varieties)
            if (v.name.trimmed().toLower() == wanted.toLower())
                return v.id;
        return insertVariety(cropId, wanted, row, varieties.empty(), now, result);
    }
    for (const Variety& v : varieties)
        if (v.isDefault)
            return v.id;
    if (!varieties.empty())
        return varieties.front().id;
    return insertVariety(cropId, kUnspecified, row, true, now, result);
}

ImportResult PlantLibraryImportService::commit(const std::vector<ResolvedImportRow>& rows) {
    ImportResult result;
    if (rows.empty())
        return result;
    const QDateTime now = Clock::now();
    m_db.transaction([&] {
        QHash<QString, QString> cropIdByKey;
        // A latin name several crops share (Capsicum annuum: sweet and hot pepper) names none of
        // them: the review offered the row as a new crop, and so it is saved.
        QHash<QString, int> cropsOfLatin;
        for (const Crop& crop : m_db.crops().all())
            if (const QString latin = nameKey(crop.latinName); !latin.isEmpty())
                ++cropsOfLatin[latin];
        for (const Crop& crop : m_db.crops().all()) {
            cropIdByKey.insert(nameKey(crop.name), crop.id);
            if (const QString latin = nameKey(crop.latinName);
                !latin.isEmpty() && cropsOfLatin.value(latin) == 1)
                cropIdByKey.insert(latin, crop.id);
        }
        for (const ResolvedImportRow& row : rows) {
            QString cropId;
            if (row.resolution == ImportResolution::existingCrop) {
                cropId = row.existingCropId.value_or(QString());
                // A crop removed since the review: fail rather than write a dangling row.
                if (!m_db.crops().findById(cropId))
                    throw std::runtime_error("the crop chosen for " + row.cropName.toStdString() +
                                             " no longer exists");
            } else {
                const QString key = nameKey(row.cropName);
                const QString latinKey = nameKey(row.latinName);
                cropId = cropIdByKey.value(key);
                if (cropId.isEmpty() && !latinKey.isEmpty())
                    cropId = cropIdByKey.value(latinKey);
                if (cropId.isEmpty()) {
                    cropId = createCrop(row, now, result);
                    cropIdByKey.insert(key, cropId);
                    if (!latinKey.isEmpty())
                        cropIdByKey.insert(latinKey, cropId);
                }
            }
            const QString varietyId = resolveVarietyId(cropId, row, now, result);
            if (!row.plantedDate)
                continue;
            const QString plantingId = m_newId();
            PlantingRepository(m_db).insert(PlantingsCompanion{.id = plantingId,
                                                               .varietyId = varietyId,
                                                               .locationText = row.locationText,
                                                               .startedMethod = StartedMethod::transplant,
                                                               .startedDate = dateOnly(*row.plantedDate),
                                                               .startedDatePrecision = row.plantedPrecision,
                                                               .status = PlantingStatus::active,
                                                               .createdAt = now,
                                                               .updatedAt = now});
            result.plantingIds.push_back(plantingId);
        }
    });
    return result;
}

std::optional<QString> PlantLibraryImportService::cropInUse(const ImportResult& result) {
    // A planting made since on an imported variety or crop.
    if (!result.varietyIds.isEmpty() || !result.cropIds.isEmpty()) {
        const QStringList crops = result.cropIds.isEmpty() ? QStringList{QString()} : result.cropIds;
        const QStringList varieties =
            result.varietyIds.isEmpty() ? QStringList{QString()} : result.varietyIds;
        const QStringList plantings =
            result.plantingIds.isEmpty() ? QStringList{QString()} : result.plantingIds;
        const auto planting = m_db.selectFirst(
            QStringLiteral("SELECT c.name AS name FROM plantings AS p "
                           "JOIN varieties AS v ON v.id = p.variety_id JOIN crops AS c ON c.id = v.crop_id "
                           "WHERE (v.id IN (%1) OR v.crop_id IN (%2)) AND p.id NOT IN (%3) LIMIT 1")
                .arg(placeholders(varieties), placeholders(crops), placeholders(plantings)),
            values(varieties) + values(crops) + values(plantings));
        if (planting)
            return planting->text(QStringLiteral("name"));
    }
    // A variety, seed packet, wish or plan added since to what the import made: deleting the crop
    // or variety would take it along.
    if (!result.cropIds.isEmpty()) {
        const QStringList varieties =
            result.varietyIds.isEmpty() ? QStringList{QString()} : result.varietyIds;
        const auto variety = m_db.selectFirst(
            QStringLiteral("SELECT c.name AS name FROM varieties AS v JOIN crops AS c ON c.id = v.crop_id "
                           "WHERE v.crop_id IN (%1) AND v.id NOT IN (%2) LIMIT 1")
                .arg(placeholders(result.cropIds), placeholders(varieties)),
            values(result.cropIds) + values(varieties));
        if (variety)
            return variety->text(QStringLiteral("name"));
    }
    if (!result.varietyIds.isEmpty()) {
        for (const char* table : {"seed_inventory", "wishlist_items", "perennial_plans"}) {
            const auto used = m_db.selectFirst(
                QStringLiteral(
                    "SELECT c.name AS name FROM %1 AS t JOIN varieties AS v ON v.id = t.variety_id "
                    "JOIN crops AS c ON c.id = v.crop_id WHERE v.id IN (%2) LIMIT 1")
                    .arg(QLatin1String(table), placeholders(result.varietyIds)),
                values(result.varietyIds));
            if (used)
                return used->text(QStringLiteral("name"));
        }
    }
    if (!result.cropIds.isEmpty()) {
        for (const char* table : {"garden_staples", "custom_feeding_programs"}) {
            const auto used = m_db.selectFirst(
                QStringLiteral("SELECT c.name AS name FROM %1 AS t JOIN crops AS c ON c.id = t.crop_id "
                               "WHERE c.id IN (%2) LIMIT 1")
                    .arg(QLatin1String(table), placeholders(result.cropIds)),
                values(result.cropIds));
            if (used)
                return used->text(QStringLiteral("name"));
        }
    }
    return std::nullopt;
}

ImportUndoReport PlantLibraryImportService::undo(const ImportResult& result) {
    ImportUndoReport report;
    m_db.transaction([&] {
        if (const auto crop = cropInUse(result)) {
            report.outcome = ImportUndoReport::Outcome::inUse;
            report.cropName = *crop;
            return;
        }
        TombstoneRepository tombstones(m_db);
        // Children before the rows they point to; the calendar rules of an imported care
        // template go with their own tombstones so that a paired device drops them too.
        for (const QString& id : result.plantingIds)
            tombstones.deleteAndRecord(QStringLiteral("plantings"), id);
        for (const QString& id : result.varietyIds)
            tombstones.deleteAndRecord(QStringLiteral("varieties"), id);
        for (const QString& id : result.cropIds)
            tombstones.deleteAndRecord(QStringLiteral("crops"), id);
        for (const QString& templateId : result.careTemplateIds) {
            for (const ResultRow& rule :
                 m_db.select(QStringLiteral("SELECT id FROM lifecycle_rules WHERE care_template_id = ?"),
                             {templateId}))
                tombstones.deleteAndRecord(QStringLiteral("lifecycle_rules"),
                                           rule.text(QStringLiteral("id")));
            tombstones.deleteAndRecord(QStringLiteral("care_templates"), templateId);
        }
    });
    return report;
}

} // namespace vd
