/*
 * Lists, deletes and merges catalogue crops and varieties. Deletion first looks for records that
 * still use the crop, then removes dependent rows along with their tombstones. The merges group
 * rows by a normalised name key, sort each group so the survivor comes first, and hand the row
 * work to VarietyFold inside one transaction. Groups that include a user's variety are only
 * reported; the caller then merges them into a chosen survivor or marks them as kept apart. That
 * mark is stored as JSON in the recommendation preferences and read back when groups are next
 * searched for.
 */
#include "data/services/catalogue/crop_admin_service.h"

#include "data/db/garden_database.h"
#include "data/preset_ids.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/catalogue/catalogue_name_keys.h"
#include "data/services/catalogue/variety_fold.h"
#include "data/sql_id_lists.h"
#include "data/tables/custom_feeding_programs_table.h"
#include "data/tables/garden_staples_table.h"
#include "data/tables/recommendation_prefs_table.h"
#include "data/tables/wishlist_items_table.h"
#include "platform/clock.h"

#include <QHash>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace vd {

namespace {

using Json = nlohmann::ordered_json;

using sql_id_lists::bindsOf;
using sql_id_lists::placeholders;

// The table name is pasted into the SQL, so pass a literal; only the ids are bound. deleteCrop
// calls this with at least one id.
int countWhereIn(GardenDatabase& db, const char* table, const QStringList& varietyIds) {
    const auto row =
        db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(table) +
                           QStringLiteral(" WHERE variety_id IN (") + placeholders(varietyIds.size()) + u')',
                       bindsOf(varietyIds));
    return row ? static_cast<int>(row->integer(QStringLiteral("n"))) : 0;
}

// The crop id is part of the key, so varieties with the same name under two different crops never
// share a group.
QString varietyGroupKey(const Variety& v) {
    return v.cropId + u'|' + catalogue_names::nameKey(v.name);
}

// Groups in order of first appearance, members in read order.
std::vector<std::vector<Variety>> groupByNameKey(const std::vector<Variety>& varieties) {
    return catalogue_names::groupInOrder(varieties, varietyGroupKey);
}

bool hasRow(GardenDatabase& db, const QString& sql) {
    return db.selectFirst(sql).has_value();
}

// The keep-separate list of a decoded preference object; nothing when the value is not a list.
std::optional<QStringList> keepSeparateList(const Json& prefs) {
    // A missing key gives an empty list, while a value of the wrong type gives nullopt. Callers
    // need the difference: _keepSeparateKeys reads nullopt as no keys, but keepVarietiesSeparate
    // refuses to overwrite the value.
    const auto it = prefs.find(CropAdminService::kKeepSeparateKey);
    if (it == prefs.end())
        return QStringList();
    if (!it->is_array())
        return std::nullopt;
    QStringList keys;
    for (const auto& entry : *it)
        if (entry.is_string())
            keys << QString::fromStdString(entry.get<std::string>());
    return keys;
}

// The result is an object in every case, so callers can use find and assign by key without
// checking the type first.
Json decodedPrefs(const std::optional<RecommendationPref>& row) {
    if (!row)
        return Json::object();
    // The false argument turns off parse exceptions; malformed text comes back as a discarded
    // value, which the next check turns into an empty object.
    Json prefs = Json::parse(row->prefsJson.toStdString(), nullptr, false);
    if (prefs.is_discarded() || !prefs.is_object())
        return Json::object();
    return prefs;
}

} // namespace

// The first non-zero count picks the message, with perennial plans before seed packets. For
// example, (2, 0) names perennial plans, (0, 3) names seed inventory and (0, 0) names plantings.
CropInUseException::CropInUseException(int perennialPlanCount, int seedInventoryCount)
    : std::runtime_error(perennialPlanCount > 0   ? "The crop is used by perennial plans"
                         : seedInventoryCount > 0 ? "The crop is used by seed inventory"
                                                  : "The crop is used by plantings")
    , m_perennialPlanCount(perennialPlanCount)
    , m_seedInventoryCount(seedInventoryCount) {}

// The base class is initialised before the members, so the text is built while the three strings
// are still intact and only then are they moved. A bad survivor "x" reads "Invalid argument
// (survivorId): not in this group: x".
ArgumentError::ArgumentError(QString name, QString value, QString message)
    : std::invalid_argument(
          QStringLiteral("Invalid argument (%1): %2: %3").arg(name, message, value).toStdString())
    , m_name(std::move(name))
    , m_value(std::move(value))
    , m_message(std::move(message)) {}

// ---- Crops ----

std::vector<CropAdminRow> CropAdminService::list() {
    const std::vector<Crop> crops = m_db.crops().select({}, {}, QStringLiteral("\"name\" ASC"));
    QHash<QString, std::vector<Variety>> byCrop;
    for (const Variety& v : m_db.varieties().all())
        byCrop[v.cropId].push_back(v);
    QHash<QString, int> counts;
    // Plantings refer to a variety, not a crop, so the join is what leads to the crop id. Crops
    // without plantings are absent from this result and get 0 from the lookup below.
    for (const auto& row : m_db.select(QStringLiteral("SELECT v.crop_id AS cid, COUNT(*) AS n FROM plantings "
                                                      "p JOIN varieties v ON v.id = p.variety_id "
                                                      "GROUP BY v.crop_id")))
        counts.insert(row.text(QStringLiteral("cid")), static_cast<int>(row.integer(QStringLiteral("n"))));

    std::vector<CropAdminRow> rows;
    rows.reserve(crops.size());
    for (const Crop& crop : crops) {
        // A crop without varieties yields an empty vector here and still gets its row.
        std::vector<Variety> varieties = byCrop.value(crop.id);
        // Default varieties go last, the rest by name ignoring case. With "Plain" as the default,
        // the order is "Beefsteak", "roma", "Plain".
        std::stable_sort(varieties.begin(), varieties.end(), [](const Variety& a, const Variety& b) {
            if (a.isDefault != b.isDefault)
                return !a.isDefault;
            return a.name.toLower() < b.name.toLower();
        });
        rows.push_back(CropAdminRow{crop, std::move(varieties), counts.value(crop.id, 0)});
    }
    return rows;
}

// The usage checks, the tombstones and the deletes share one transaction, so a throw from a check
// leaves the crop as it was.
void CropAdminService::deleteCrop(const QString& cropId) {
    m_db.transaction([&] {
        VarietyFold fold(m_db);
        QStringList varietyIds;
        for (const auto& row :
             m_db.select(QStringLiteral("SELECT id FROM varieties WHERE crop_id = ?"), {cropId}))
            varietyIds << row.text(QStringLiteral("id"));

        // A crop without varieties cannot be in use through them, and skipping the block also
        // avoids building an IN list with no ids.
        if (!varietyIds.isEmpty()) {
            if (countWhereIn(m_db, "plantings", varietyIds) > 0)
                throw CropInUseException(0);
            if (const int plans = countWhereIn(m_db, "perennial_plans", varietyIds); plans > 0)
                throw CropInUseException(plans);
            // Seed packets would leave with the varieties by cascade: refuse like the others.
            if (const int packets = countWhereIn(m_db, "seed_inventory", varietyIds); packets > 0)
                throw CropInUseException(0, packets);

            // One condition serves both the tombstones and the delete, so the two cover the same
            // wishlist rows. The tombstones come first because they are found by querying rows
            // that the delete removes. The feeding programs and staple marks below keep to this
            // order too.
            const QString wished =
                QStringLiteral("\"variety_id\" IN (") + placeholders(varietyIds.size()) + u')';
            fold.tombstoneRowsWhere("wishlist_items", wished, bindsOf(varietyIds));
            m_db.wishlistItems().deleteWhere(wished, bindsOf(varietyIds));
        }

        fold.tombstoneRowsWhere("custom_feeding_programs", QStringLiteral("\"crop_id\" = ?"), {cropId});
        m_db.customFeedingPrograms().deleteWhere(QStringLiteral("\"crop_id\" = ?"), {cropId});

        // The ids were collected at the start of the transaction, so the tombstones do not depend
        // on the variety rows deleted next.
        for (const QString& id : varietyIds)
            TombstoneRepository(m_db).record(QStringLiteral("varieties"), id);
        m_db.varieties().deleteWhere(QStringLiteral("\"crop_id\" = ?"), {cropId});

        // Read before the delete, because the care template id is needed once the row is gone.
        const std::optional<Crop> crop = m_db.crops().findById(cropId);
        // The staple marks go with the crop; their tombstones take the deletion to paired devices.
        fold.tombstoneRowsWhere("garden_staples", QStringLiteral("\"crop_id\" = ?"), {cropId});
        m_db.crops().deleteWhere(QStringLiteral("\"id\" = ?"), {cropId});
        // An unknown crop id is not an error: the deletes match nothing for the crop itself, and
        // no crop tombstone is recorded.
        if (!crop)
            return;
        TombstoneRepository(m_db).record(QStringLiteral("crops"), cropId);
        if (crop->defaultCareTemplateId)
            _deleteCareTemplate(*crop->defaultCareTemplateId);
    });
}

// Runs within deleteCrop's transaction, after the crop row that pointed to the template has been
// deleted.
void CropAdminService::_deleteCareTemplate(const QString& templateId) {
    VarietyFold(m_db).deleteCareTemplateWithRules(templateId);
}

int CropAdminService::mergeDuplicatesByName() {
    std::vector<std::vector<Crop>> groups = catalogue_names::groupInOrder(
        m_db.crops().all(), [](const Crop& c) { return catalogue_names::nameKey(c.name); });
    return m_db.transaction([&] {
        int merged = 0;
        for (auto& group : groups) {
            if (group.size() < 2)
                continue;
            // The survivor must end up at the front. A preset "c9" beats a user crop "a1" even
            // though its id is larger; among crops of equal standing the smaller id wins, so the
            // choice does not depend on read order.
            std::stable_sort(group.begin(), group.end(), [](const Crop& a, const Crop& b) {
                const bool aPreset = a.source == SourceKind::preset;
                const bool bPreset = b.source == SourceKind::preset;
                if (aPreset != bPreset)
                    return aPreset;
                return QString::compare(a.id, b.id, Qt::CaseSensitive) < 0;
            });
            // Starts at 1 because index 0 is the survivor. Three crops with one key give at most 2
            // merges, and only losers that were really deleted are counted.
            for (std::size_t i = 1; i < group.size(); ++i)
                if (_mergeInto(group[i], group.front().id))
                    ++merged;
        }
        return merged;
    });
}

// Works on the caller's open transaction. The result is cropDeleted rather than plain success,
// which keeps the count in mergeDuplicatesByName to crops that went away.
bool CropAdminService::_mergeInto(const Crop& loser, const QString& survivorId) {
    CropFoldRules rules;
    rules.varietyKey = CropFoldRules::VarietyKey::lowerCased;
    rules.tombstoneTemplateRules = true;
    return VarietyFold(m_db, Clock::now(), true).foldCrop(loser, survivorId, rules).cropDeleted;
}

// ---- Varieties ----

void CropAdminService::_foldVarietyInto(const Variety& folded, const Variety& survivor,
                                        const QDateTime& stamp) {
    VarietyFold(m_db, stamp, true).foldVariety(folded.id, survivor.id);
}

std::optional<VarietiesCompanion> CropAdminService::_gapFillVariety(const Variety& survivor,
                                                                    const Variety& folded) {
    return VarietyFold::gapFill(survivor, folded);
}

int CropAdminService::dedupeSameNameVarieties() {
    // A cheap query that lets the usual case, no duplicates, return before whole tables are loaded
    // and a transaction is opened.
    if (!hasRow(m_db, QStringLiteral("SELECT 1 FROM varieties WHERE source != 'user' GROUP BY crop_id, "
                                     "lower(trim(name)) HAVING COUNT(*) > 1 LIMIT 1")))
        return 0;
    std::vector<Variety> catalogue;
    // User varieties are dropped before grouping, so they can be neither folded away nor chosen as
    // survivor here.
    for (const Variety& v : m_db.varieties().all())
        if (v.source != SourceKind::user)
            catalogue.push_back(v);
    const auto groups = groupByNameKey(catalogue);
    QHash<QString, QString> cropNames;
    for (const Crop& c : m_db.crops().all())
        cropNames.insert(c.id, c.name);
    // One time is taken for the whole run, so the folds of all groups carry the same stamp.
    const QDateTime stamp = Clock::now();

    return m_db.transaction([&] {
        int folded = 0;
        VarietyFold fold(m_db, stamp, true);
        for (auto members : groups) {
            if (members.size() < 2)
                continue;
            // Stays empty when the crop row cannot be found; ranking then rests on the default
            // flag and the id alone.
            std::optional<QString> expectedId;
            if (const auto name = cropNames.constFind(members.front().cropId); name != cropNames.constEnd())
                expectedId = PresetIds::plainVarietyId(PresetIds::slug(*name), members.front().name);
            // The lowest rank survives: 0 for the default variety, 1 for the one whose id is the
            // preset id derived from crop and variety name, 2 for the others. If "v3" is the
            // default and "v1" is an ordinary row, "v3" survives despite its larger id.
            const auto rank = [&](const Variety& v) {
                return v.isDefault ? 0 : (expectedId && v.id == *expectedId) ? 1 : 2;
            };
            std::stable_sort(members.begin(), members.end(), [&](const Variety& a, const Variety& b) {
                const int ra = rank(a), rb = rank(b);
                if (ra != rb)
                    return ra < rb;
                return QString::compare(a.id, b.id, Qt::CaseSensitive) < 0;
            });
            for (std::size_t i = 1; i < members.size(); ++i)
                if (fold.foldVariety(members[i].id, members.front().id))
                    ++folded;
        }
        return folded;
    });
}

std::vector<VarietyMergeGroup> CropAdminService::findUserVarietyDuplicates() {
    // The comparison yields 1 or 0, so the sum counts the user's rows in a group. With no group
    // that mixes in a user row, the prompt has nothing to show and the tables are not loaded.
    if (!hasRow(m_db, QStringLiteral("SELECT 1 FROM varieties GROUP BY crop_id, lower(trim(name)) "
                                     "HAVING COUNT(*) > 1 AND SUM(source = 'user') > 0 LIMIT 1")))
        return {};
    const auto groups = groupByNameKey(m_db.varieties().all());
    const QSet<QString> keptApart = _keepSeparateKeys();
    QHash<QString, Crop> crops;
    for (const Crop& c : m_db.crops().all())
        crops.insert(c.id, c);
    QHash<QString, int> plantings;
    for (const auto& row :
         m_db.select(QStringLiteral("SELECT variety_id, COUNT(*) AS n FROM plantings GROUP BY variety_id")))
        plantings.insert(row.text(QStringLiteral("variety_id")),
                         static_cast<int>(row.integer(QStringLiteral("n"))));

    std::vector<VarietyMergeGroup> out;
    for (auto members : groups) {
        if (members.size() < 2)
            continue;
        // Groups made up of catalogue varieties alone are left to dedupeSameNameVarieties, which
        // needs no answer from the user.
        if (std::none_of(members.begin(), members.end(),
                         [](const Variety& v) { return v.source == SourceKind::user; }))
            continue;
        const auto crop = crops.constFind(members.front().cropId);
        if (crop == crops.constEnd())
            continue;
        QStringList ids;
        for (const Variety& v : members)
            ids << v.id;
        // This relies on keyFor giving the same string as the group's key(), which is what
        // keepVarietiesSeparate stores. A change to the key's form would make kept-apart groups
        // reappear.
        if (keptApart.contains(VarietyMergeGroup::keyFor(ids)))
            continue;
        // Oldest member first, with the id breaking ties. The final sort of the groups reads the
        // front member's name, so this order matters there as well.
        std::stable_sort(members.begin(), members.end(), [](const Variety& a, const Variety& b) {
            if (a.createdAt != b.createdAt)
                return a.createdAt < b.createdAt;
            return QString::compare(a.id, b.id, Qt::CaseSensitive) < 0;
        });
        QHash<QString, int> counts;
        for (const Variety& v : members)
            counts.insert(v.id, plantings.value(v.id, 0));
        // Must be computed before the next statement, which moves members away.
        std::optional<Variety> suggested = VarietyMergeGroup::suggestFrom(members);
        out.emplace_back(*crop, std::move(members), std::move(counts), std::move(suggested));
    }
    std::stable_sort(out.begin(), out.end(), [](const VarietyMergeGroup& a, const VarietyMergeGroup& b) {
        const QString ca = a.crop().name.toLower(), cb = b.crop().name.toLower();
        if (ca != cb)
            return ca < cb;
        return QString::compare(a.varieties().front().name, b.varieties().front().name, Qt::CaseSensitive) <
               0;
    });
    return out;
}

// The group may have been built some time ago, so its ids are only a request: the members are read
// again inside the transaction. For a group A, B, C with B deleted since and A as survivor, only C
// is folded and the result is at most 1.
int CropAdminService::mergeVarietyGroup(const VarietyMergeGroup& group, const QString& survivorId) {
    if (!group.contains(survivorId))
        throw ArgumentError(QStringLiteral("survivorId"), survivorId, QStringLiteral("not in this group"));
    const QStringList ids = group.memberIds();
    return m_db.transaction([&] {
        const std::vector<Variety> present = m_db.varieties().select(
            QStringLiteral("\"id\" IN (") + placeholders(ids.size()) + u')', bindsOf(ids));
        // With the survivor gone there is no row to fold into, so nothing is changed and the
        // result is 0.
        if (std::none_of(present.begin(), present.end(),
                         [&](const Variety& v) { return v.id == survivorId; }))
            return 0;
        VarietyFold fold(m_db, Clock::now(), true);
        int folded = 0;
        for (const Variety& v : present) {
            if (v.id == survivorId)
                continue;
            if (fold.foldVariety(v.id, survivorId))
                ++folded;
        }
        return folded;
    });
}

void CropAdminService::keepVarietiesSeparate(const VarietyMergeGroup& group) {
    const QString domain = QString::fromLatin1(kPrefsDomain);
    Json prefs =
        decodedPrefs(m_db.recommendationPrefs().selectOne(QStringLiteral("\"domain\" = ?"), {domain}));
    // The throw comes before any write, so a stored value of an unexpected type is kept as it is.
    const std::optional<QStringList> stored = keepSeparateList(prefs);
    if (!stored)
        throw PreferenceTypeError("The stored keep_separate value is not a list");
    // Marking the same group twice adds no second entry, and sorting makes the stored list
    // independent of the order in which groups were marked.
    QStringList keys = *stored;
    keys << group.key();
    keys.removeDuplicates();
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    Json list = Json::array();
    for (const QString& k : keys)
        list.push_back(k.toStdString());
    // Only this key is replaced; other keys in the decoded object are written back with it.
    prefs[kKeepSeparateKey] = list;
    m_db.recommendationPrefs().insertOnConflictUpdate(RecommendationPrefsCompanion{
        .domain = domain,
        .prefsJson = QString::fromStdString(prefs.dump()),
        .updatedAt = Clock::now(),
    });
}

QSet<QString> CropAdminService::_keepSeparateKeys() {
    const Json prefs = decodedPrefs(m_db.recommendationPrefs().selectOne(
        QStringLiteral("\"domain\" = ?"), {QString::fromLatin1(kPrefsDomain)}));
    const std::optional<QStringList> keys = keepSeparateList(prefs);
    // Reading is lenient where writing is strict: an unusable value means no group counts as kept
    // apart, so the search still works.
    if (!keys)
        return {};
    return QSet<QString>(keys->begin(), keys->end());
}

} // namespace vd
