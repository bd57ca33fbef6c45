#include "data/db/garden_database.h"
#include "data/services/catalogue/catalogue_name_keys.h"
#include "data/services/catalogue/seed_entry_text.h"
#include "data/services/catalogue/seed_file_shapes.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/services/catalogue/variety_fold.h"
#include "data/tables/crops_table.h"
#include "platform/clock.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <unordered_map>

namespace vd {

namespace {

using catalogue_names::collapsedKey;
using catalogue_names::isUsersOwnCrop;
using catalogue_names::nameKey;

const QString kCropsFileName = QString::fromLatin1(seed_shapes::kCropsFile);
const QString kLegacyIdsFile = QString::fromLatin1(seed_shapes::kLegacyCatalogIdsFile);
const QString kReparentsFile = QString::fromLatin1(seed_shapes::kVarietyReparentsFile);
const QString kNameRepairFile = QString::fromLatin1(seed_shapes::kCropNameRepairFile);
const QString kCropIdPrefix = QStringLiteral("preset-crop-");

const TableUpdates kCropsChanged{TableUpdate{QStringLiteral("crops"), UpdateKind::update}};
const TableUpdates kVarietiesChanged{TableUpdate{QStringLiteral("varieties"), UpdateKind::update}};

std::optional<QString> textOrAbsent(const SqlValue& v) {
    if (const auto* s = std::get_if<QString>(&v))
        return *s;
    return std::nullopt;
}

using seed_entry::optionalText;

QString requiredEntryText(const OrderedJson& entry, const char* key) {
    return seed_file::text(entry.at(key));
}

// The list under `key`, or nothing when absent or null; any other type fails.
const OrderedJson* optionalList(const OrderedJson& top, const char* key, const QString& file) {
    const auto it = top.find(key);
    if (it == top.end() || it->is_null())
        return nullptr;
    if (!it->is_array())
        throw SeedFileError(file, {}, QString::fromLatin1(key),
                            QStringLiteral("must be a list, not %1").arg(seed_file::typeName(*it)));
    return &*it;
}

void requireObjectEntry(const OrderedJson& entry, const QString& file, const char* list, std::size_t index) {
    if (!entry.is_object())
        throw SeedFileError(file, QStringLiteral("%1[%2]").arg(QLatin1String(list)).arg(index), {},
                            QStringLiteral("must be an object, not %1").arg(seed_file::typeName(entry)));
}

struct CropRow {
    QString id;
    QString name;
    std::optional<QString> latinName;
    QString source;
    QString sourceRef;
    std::optional<QString> catalogId;
    std::optional<QString> defaultCareTemplateId;
    std::optional<QString> alsoKnownAs;
};

std::vector<CropRow> readCrops(GardenDatabase& db, const QString& where = {}, const SqlValues& binds = {}) {
    std::vector<CropRow> out;
    for (const auto& r :
         db.select(QStringLiteral("SELECT id, name, latin_name, source, source_ref, catalog_id, "
                                  "default_care_template_id, also_known_as FROM crops ") +
                       where,
                   binds)) {
        out.push_back(CropRow{r.text(QStringLiteral("id")), r.text(QStringLiteral("name")),
                              textOrAbsent(r.value(QStringLiteral("latin_name"))),
                              r.text(QStringLiteral("source")), r.text(QStringLiteral("source_ref")),
                              textOrAbsent(r.value(QStringLiteral("catalog_id"))),
                              textOrAbsent(r.value(QStringLiteral("default_care_template_id"))),
                              textOrAbsent(r.value(QStringLiteral("also_known_as")))});
    }
    return out;
}

struct VarietyRow {
    QString id;
    QString name;
    std::optional<QString> latinName;
    QString source;
};

std::vector<VarietyRow> readVarieties(GardenDatabase& db, const QString& cropId) {
    std::vector<VarietyRow> out;
    for (const auto& r :
         db.select(QStringLiteral("SELECT id, name, latin_name, source FROM varieties WHERE crop_id = ?"),
                   {cropId}))
        out.push_back(VarietyRow{r.text(QStringLiteral("id")), r.text(QStringLiteral("name")),
                                 textOrAbsent(r.value(QStringLiteral("latin_name"))),
                                 r.text(QStringLiteral("source"))});
    return out;
}

// Target crop of a catalogue identifier, else of a name (name key), in the order the crops were read.
const CropRow* lookupCrop(const std::vector<CropRow>& crops, const std::optional<QString>& catalogId,
                          const std::optional<QString>& cropName) {
    if (catalogId && !catalogId->isEmpty())
        for (const auto& c : crops)
            if (c.catalogId && *c.catalogId == *catalogId)
                return &c;
    const QString wanted = nameKey(cropName.value_or(QString()));
    for (const auto& c : crops)
        if (nameKey(c.name) == wanted)
            return &c;
    return nullptr;
}

// First crop whose collapsed name matches and, when a latin name is given, whose collapsed latin matches.
const CropRow* pickCrop(const std::vector<CropRow>& crops, const QSet<QString>& gone, const QString& name,
                        const std::optional<QString>& latin) {
    const QString nameWanted = collapsedKey(name);
    const bool checkLatin = latin && !latin->isEmpty();
    const QString latinWanted = checkLatin ? collapsedKey(*latin) : QString();
    for (const auto& c : crops) {
        if (gone.contains(c.id) || collapsedKey(c.name) != nameWanted)
            continue;
        if (checkLatin && collapsedKey(c.latinName) != latinWanted)
            continue;
        return &c;
    }
    return nullptr;
}

// Folds a merged-away crop into its survivor through the one fold of catalogue rows: its feeding
// programs, staple mark and varieties move (or fold into the survivor's variety of the same key,
// taking plantings, seed packets, wishes and plans along), then the crop and its care template go
// with tombstones.
void foldCropInto(GardenDatabase& db, const QString& loserId, const QString& survivorId,
                  const CropFoldRules& rules, const std::function<void()>& afterVarieties = {}) {
    const std::optional<Crop> loser = db.crops().findById(loserId);
    if (!loser)
        return;
    VarietyFold(db).foldCrop(*loser, survivorId, rules, afterVarieties);
}

} // namespace

int SeedLoader::stampCatalogIds(bool dryRun) {
    const OrderedJson top = seed_file::loadObject(kCropsFileName);
    QSet<QString> known;
    QHash<QString, QString> shippedNames;
    for (const auto& entry : seed_file::listOf(top, "crops", kCropsFileName)) {
        const std::optional<QString> id = optionalText(entry, "catalog_id");
        if (!id || id->trimmed().isEmpty())
            continue;
        known.insert(id->trimmed());
        shippedNames.insert(nameKey(optionalText(entry, "name")), id->trimmed());
    }
    if (known.isEmpty())
        return 0;

    struct LegacyPair {
        QString id;
        QString latinKey;
    };
    QHash<QString, LegacyPair> legacy;
    try {
        const OrderedJson file = seed_file::loadObject(kLegacyIdsFile);
        for (const auto& [name, value] : file.at("mapped").items()) {
            const QString id = optionalText(value, "catalog_id").value_or(QString()).trimmed();
            if (known.contains(id))
                legacy.insert(nameKey(QString::fromStdString(name)),
                              LegacyPair{id, nameKey(optionalText(value, "latin"))});
        }
    } catch (const std::exception&) {
        // The legacy names are a help, not a requirement: what was read stays in use.
    }

    int stamped = 0;
    for (const auto& crop : readCrops(m_db, QStringLiteral("WHERE catalog_id IS NULL"))) {
        if (crop.source != QLatin1String("preset"))
            continue;
        std::optional<QString> chosen;
        if (crop.id.startsWith(kCropIdPrefix) && known.contains(crop.id.mid(kCropIdPrefix.size())))
            chosen = crop.id.mid(kCropIdPrefix.size());
        else if (const auto it = shippedNames.constFind(nameKey(crop.name)); it != shippedNames.constEnd())
            chosen = *it;
        else if (const auto l = legacy.constFind(nameKey(crop.name));
                 l != legacy.constEnd() && l->latinKey == nameKey(crop.latinName))
            chosen = l->id;
        if (!chosen)
            continue;
        if (!dryRun)
            m_db.execute(QStringLiteral("UPDATE crops SET catalog_id = ? WHERE id = ?"), {*chosen, crop.id},
                         kCropsChanged);
        ++stamped;
    }
    return stamped;
}

int SeedLoader::reparentCatalogVarieties(bool dryRun) {
    OrderedJson file;
    try {
        file = seed_file::loadObject(kReparentsFile);
    } catch (const SeedFileError&) {
        return 0; // no usable reparent list shipped
    }
    const OrderedJson* entries = optionalList(file, "reparents", kReparentsFile);
    if (!entries || entries->empty())
        return 0;

    const std::vector<CropRow> crops = readCrops(m_db);
    int count = 0;
    std::size_t index = 0;
    for (const auto& entry : *entries) {
        requireObjectEntry(entry, kReparentsFile, "reparents", index++);
        const CropRow* target =
            lookupCrop(crops, optionalText(entry, "to_catalog_id"), optionalText(entry, "to_crop"));
        const CropRow* donor =
            lookupCrop(crops, optionalText(entry, "from_catalog_id"), optionalText(entry, "from_crop"));
        // "into": the variety is another name of one the target lists (a synonym, or a placeholder
        // of the crop's own "Unspecified"), so it may stay under its own crop.
        const std::optional<QString> into = optionalText(entry, "into");
        const bool joinsAnother = into && !into->trimmed().isEmpty();
        if (!target || !donor || (target->id == donor->id && !joinsAnother))
            continue;
        const QString wanted = nameKey(optionalText(entry, "variety"));
        const QString landing = joinsAnother ? nameKey(into) : wanted;
        QHash<QString, QString> targetByKey;
        for (const auto& v : readVarieties(m_db, target->id))
            targetByKey.insert(nameKey(v.name), v.id);
        for (const auto& v : readVarieties(m_db, donor->id)) {
            if (nameKey(v.name) != wanted || v.source == QLatin1String("user"))
                continue;
            if (const auto it = targetByKey.constFind(landing); it == targetByKey.constEnd()) {
                if (!dryRun) {
                    VarietyFold(m_db).moveVariety(v.id, target->id);
                    if (joinsAnother)
                        m_db.varieties().update(VarietiesCompanion{.name = into->trimmed()},
                                                QStringLiteral("\"id\" = ?"), {v.id});
                }
                targetByKey.insert(landing, v.id);
            } else if (*it == v.id) {
                continue;
            } else if (!dryRun) {
                const QString survivor = *it;
                // Re-pointing and the delete go together, so no half-folded variety is left.
                m_db.transaction([&] { VarietyFold(m_db).foldVariety(v.id, survivor); });
            }
            ++count;
        }
    }
    return count;
}

int SeedLoader::repairVarietyLatins(bool dryRun) {
    const OrderedJson file = seed_file::loadObject(kNameRepairFile);
    const OrderedJson* entries = optionalList(file, "clear_variety_latin", kNameRepairFile);
    if (!entries || entries->empty())
        return 0;
    const std::vector<CropRow> crops = readCrops(m_db);
    int count = 0;
    QSet<QString> cleared; // a dry run must not count one variety twice
    std::size_t index = 0;
    for (const auto& entry : *entries) {
        requireObjectEntry(entry, kNameRepairFile, "clear_variety_latin", index++);
        const QString cropKey = collapsedKey(optionalText(entry, "crop"));
        const QString varietyKey = collapsedKey(optionalText(entry, "variety"));
        const QString wasKey = collapsedKey(optionalText(entry, "was"));
        for (const auto& crop : crops) {
            if (collapsedKey(crop.name) != cropKey)
                continue;
            for (const auto& v : readVarieties(m_db, crop.id)) {
                if (collapsedKey(v.name) != varietyKey || v.source == QLatin1String("user"))
                    continue;
                if (!wasKey.isEmpty() && collapsedKey(v.latinName) != wasKey)
                    continue;
                if (!v.latinName || cleared.contains(v.id))
                    continue;
                if (dryRun)
                    cleared.insert(v.id);
                else
                    m_db.execute(QStringLiteral("UPDATE varieties SET latin_name = NULL WHERE id = ?"),
                                 {v.id}, kVarietiesChanged);
                ++count;
            }
        }
    }
    return count;
}

int SeedLoader::previewDedupePresetCropsCount() {
    const auto row = m_db.selectFirst(QStringLiteral("SELECT COALESCE(SUM(c - 1), 0) AS n FROM (SELECT name, "
                                                     "COUNT(*) as c FROM crops WHERE source = 'preset' "
                                                     "GROUP BY name HAVING COUNT(*) > 1)"));
    return row ? static_cast<int>(row->integer(QStringLiteral("n"))) : 0;
}

int SeedLoader::dedupePresetCrops(bool dryRun) {
    const auto names = m_db.select(
        QStringLiteral("SELECT name FROM crops WHERE source = 'preset' GROUP BY name HAVING COUNT(*) > 1"));
    if (names.empty())
        return 0;

    // The groups that pass both checks, each with its survivor first.
    const auto mergeable = [&] {
        std::vector<std::vector<CropRow>> groups;
        for (const auto& n : names) {
            const QString name = n.text(QStringLiteral("name"));
            std::vector<CropRow> group = readCrops(
                m_db, QStringLiteral("WHERE source = 'preset' AND name = ? ORDER BY id ASC"), {name});
            if (group.size() < 2)
                continue;
            QSet<QString> latins, catalogIds;
            for (const auto& c : group) {
                if (const QString l = nameKey(c.latinName); !l.isEmpty())
                    latins.insert(l);
                if (c.catalogId && !c.catalogId->isEmpty())
                    catalogIds.insert(*c.catalogId);
            }
            if (latins.size() > 1 || catalogIds.size() > 1)
                continue;
            const QString presetId = presetCropId(name);
            const auto survivor =
                std::find_if(group.begin(), group.end(), [&](const CropRow& c) { return c.id == presetId; });
            if (survivor != group.end())
                std::rotate(group.begin(), survivor, survivor + 1);
            groups.push_back(std::move(group));
        }
        return groups;
    };

    if (dryRun) {
        int count = 0;
        for (const auto& group : mergeable())
            count += static_cast<int>(group.size()) - 1;
        return count;
    }

    return m_db.transaction([&] {
        int removed = 0;
        for (const auto& group : mergeable()) {
            const CropRow& survivor = group.front();
            for (std::size_t i = 1; i < group.size(); ++i) {
                foldCropInto(m_db, group[i].id, survivor.id,
                             CropFoldRules{CropFoldRules::VarietyKey::lowerCased, false});
                ++removed;
            }
        }
        return removed;
    });
}

int SeedLoader::repairCropNames(bool dryRun) {
    const OrderedJson file = seed_file::loadObject(kNameRepairFile);
    const OrderedJson& renames = seed_file::listOf(file, "renames", kNameRepairFile);

    std::unordered_map<QString, CropRow> byKey;
    for (auto& crop : readCrops(m_db))
        byKey.insert_or_assign(nameKey(crop.name), std::move(crop));

    int renamed = 0;
    std::size_t index = 0;
    for (const auto& entry : renames) {
        requireObjectEntry(entry, kNameRepairFile, "renames", index++);
        const QString from = requiredEntryText(entry, "from").trimmed();
        const QString to = requiredEntryText(entry, "to").trimmed();
        const std::optional<QString> latin = optionalText(entry, "latin");
        const auto found = byKey.find(nameKey(from));
        if (found == byKey.end() || isUsersOwnCrop(found->second.source, found->second.sourceRef))
            continue;
        if (byKey.count(nameKey(to)) != 0)
            continue;
        if (latin && !nameKey(*latin).isEmpty() && nameKey(found->second.latinName) != nameKey(*latin))
            continue;
        CropRow crop = std::move(found->second);
        byKey.erase(found);
        if (!dryRun)
            m_db.execute(QStringLiteral("UPDATE crops SET name = ? WHERE id = ?"), {to, crop.id},
                         kCropsChanged);
        crop.name = to;
        byKey.insert_or_assign(nameKey(to), std::move(crop));
        ++renamed;
    }
    return renamed + _clearFabricatedCropLatins(file, dryRun) + _applyCuratedMerges(file, dryRun);
}

int SeedLoader::_clearFabricatedCropLatins(const OrderedJson& repairFile, bool dryRun) {
    const OrderedJson* entries = optionalList(repairFile, "clear_crop_latin", kNameRepairFile);
    if (!entries || entries->empty())
        return 0;
    int count = 0;
    QSet<QString> cleared;
    std::size_t index = 0;
    for (const auto& entry : *entries) {
        requireObjectEntry(entry, kNameRepairFile, "clear_crop_latin", index++);
        const QString name = requiredEntryText(entry, "name").trimmed();
        const QString was = optionalText(entry, "was").value_or(QString()).trimmed();
        for (const auto& crop : readCrops(m_db, QStringLiteral("WHERE name = ?"), {name})) {
            if (!crop.latinName || crop.latinName->trimmed().isEmpty() || cleared.contains(crop.id))
                continue;
            if (!was.isEmpty() && collapsedKey(crop.latinName) != collapsedKey(was))
                continue;
            if (dryRun)
                cleared.insert(crop.id);
            else
                m_db.execute(QStringLiteral("UPDATE crops SET latin_name = NULL WHERE id = ?"), {crop.id},
                             kCropsChanged);
            ++count;
        }
    }
    return count;
}

int SeedLoader::_applyCuratedMerges(const OrderedJson& repairFile, bool dryRun) {
    const OrderedJson* merges = optionalList(repairFile, "merges", kNameRepairFile);
    if (!merges || merges->empty())
        return 0;

    QHash<QString, QString> shippedNameOf;
    const OrderedJson catalogue = seed_file::loadObject(kCropsFileName);
    for (const auto& entry : seed_file::listOf(catalogue, "crops", kCropsFileName)) {
        const std::optional<QString> id = optionalText(entry, "catalog_id");
        if (id && !id->trimmed().isEmpty())
            shippedNameOf.insert(id->trimmed(), requiredEntryText(entry, "name").trimmed());
    }

    int count = 0;
    QSet<QString> gone; // donors a dry run has merged away
    std::size_t index = 0;
    for (const auto& entry : *merges) {
        requireObjectEntry(entry, kNameRepairFile, "merges", index++);
        const std::vector<CropRow> crops = readCrops(m_db);
        const CropRow* donor =
            pickCrop(crops, gone, requiredEntryText(entry, "from"), optionalText(entry, "from_latin"));
        const CropRow* target =
            pickCrop(crops, gone, requiredEntryText(entry, "into"), optionalText(entry, "into_latin"));
        if (!donor || !target || donor->id == target->id)
            continue;
        if (donor->catalogId) {
            const auto shipped = shippedNameOf.constFind(*donor->catalogId);
            if (shipped != shippedNameOf.constEnd() && collapsedKey(*shipped) != collapsedKey(target->name))
                continue;
        }
        if (isUsersOwnCrop(donor->source, donor->sourceRef))
            continue;
        ++count;
        if (dryRun) {
            gone.insert(donor->id);
            continue;
        }
        const CropRow d = *donor;
        const CropRow t = *target;
        const std::optional<QString> setAka = optionalText(entry, "set_aka");
        m_db.transaction([&] {
            // A moved user variety becomes the one later donor varieties of its key fold into.
            foldCropInto(m_db, d.id, t.id, CropFoldRules{CropFoldRules::VarietyKey::collapsed, true}, [&] {
                const std::optional<QString> base = (setAka && !setAka->isEmpty()) ? setAka : t.alsoKnownAs;
                const std::optional<QString> aka = addAka(base, d.name, t.name);
                if (aka != t.alsoKnownAs)
                    m_db.execute(QStringLiteral("UPDATE crops SET also_known_as = ? WHERE id = ?"),
                                 {aka ? SqlValue(*aka) : SqlValue(), t.id}, kCropsChanged);
            });
        });
    }
    return count;
}

int SeedLoader::_renameMislabeledCrop(const QString& from, const QString& to) {
    const auto crop = m_db.selectFirst(QStringLiteral("SELECT id FROM crops WHERE name = ? LIMIT 1"), {from});
    if (!crop)
        return 0;
    if (m_db.selectFirst(QStringLiteral("SELECT 1 FROM crops WHERE name = ? LIMIT 1"), {to}))
        return 0;
    m_db.execute(QStringLiteral("UPDATE crops SET name = ?, updated_at = ? WHERE id = ?"),
                 {to, Clock::nowSeconds(), crop->text(QStringLiteral("id"))}, kCropsChanged);
    return 1;
}

int SeedLoader::_capitalizeCropNames() {
    const qint64 now = Clock::nowSeconds();
    int count = 0;
    for (const auto& row : m_db.select(QStringLiteral("SELECT id, name FROM crops"))) {
        const QString name = row.text(QStringLiteral("name"));
        if (name.isEmpty())
            continue;
        // The first code point, so a letter outside the BMP is handled whole.
        const int width = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
        const QString first = name.left(width);
        const QString upper = first.toUpper();
        if (first.toLower() != first || upper == first)
            continue;
        m_db.execute(QStringLiteral("UPDATE crops SET name = ?, updated_at = ? WHERE id = ?"),
                     {upper + name.mid(width), now, row.text(QStringLiteral("id"))}, kCropsChanged);
        ++count;
    }
    return count;
}

} // namespace vd
