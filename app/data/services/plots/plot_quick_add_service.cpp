/*
 * Turns the crop and variety tables into a searchable catalogue, and a pick from it into an active
 * planting that can be taken back. Entries are joined and sorted first, then grouped by crop, and
 * the groups are searched by typed text. Both ways of adding end in add(), which either converts a
 * planned planting or saves a new one. The QuickAddition it returns holds what undo() needs, so
 * callers must keep it unchanged.
 */
#include "data/services/plots/plot_quick_add_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/plants/add_planting_service.h"
#include "data/services/plants/planned_planting_conversion.h"
#include "data/services/plants/planting_mutator.h"
#include "data/services/plants/public/catalogue_matches.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"
#include "platform/clock.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace vd {

QString CatalogEntry::label() const {
    return varietyName.isEmpty() ? cropName : cropName + QStringLiteral(" \u2014 ") + varietyName;
}

int CatalogCropGroup::namedVarieties() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const CatalogEntry& e) { return !e.varietyName.isEmpty(); }));
}

// Needs at least one entry, as crop() does, because front() of an empty vector is undefined.
// groupByCrop() keeps to this by filling a group as soon as it creates it.
const CatalogEntry& CatalogCropGroup::unspecifiedEntry() const {
    for (const auto& e : entries)
        if (e.varietyName.isEmpty())
            return e;
    return entries.front();
}

// Only the stored text is lower-cased here, so q must already be: "Rom" would miss "Roma", while
// "rom" finds it. The crop's name, Latin name and aliases are read from the first entry, which
// stands for the whole group.
bool CatalogCropGroup::matches(const QString& q) const {
    const CatalogEntry& c = crop();
    if (c.cropName.toLower().contains(q) || c.latinName.toLower().contains(q) ||
        c.alsoKnownAs.toLower().contains(q))
        return true;
    return std::any_of(entries.begin(), entries.end(),
                       [&](const CatalogEntry& e) { return e.varietyName.toLower().contains(q); });
}

// An empty std::function tests false, so leaving out newId falls back to newUuid; a caller can
// pass its own source to get predictable ids.
PlotQuickAddService::PlotQuickAddService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

std::vector<CatalogEntry> PlotQuickAddService::catalogEntries() {
    // Crops are keyed by id up front so that each variety finds its crop without a query of its
    // own.
    std::map<QString, Crop> crops;
    for (auto& c : m_db.crops().all())
        crops.emplace(c.id, c);
    std::vector<CatalogEntry> out;
    for (const Variety& v : m_db.varieties().all()) {
        const auto it = crops.find(v.cropId);
        if (it == crops.end())
            continue;
        const Crop& c = it->second;
        CatalogEntry e;
        e.cropId = c.id;
        e.varietyId = v.id;
        e.cropName = c.name;
        // The placeholder name becomes an empty string here, and label(), namedVarieties() and
        // unspecifiedEntry() all rely on that emptiness to recognise the unspecified variety.
        e.varietyName = v.name == QLatin1String(PlantingListItem::kUnspecifiedVariety) ? QString() : v.name;
        // The variety's own Latin name wins over the crop's; with neither, the field is empty.
        e.latinName = v.latinName ? *v.latinName : c.latinName.value_or(QString());
        e.perennial = c.isPerennial;
        e.alsoKnownAs = c.alsoKnownAs.value_or(QString());
        e.family = c.rotationFamily;
        out.push_back(std::move(e));
    }
    // An unspecified entry's label is the bare crop name, so "tomato" sorts ahead of "tomato —
    // roma". The stable sort leaves equal labels in the order the table gave them.
    std::stable_sort(out.begin(), out.end(), [](const CatalogEntry& a, const CatalogEntry& b) {
        return a.label().toLower() < b.label().toLower();
    });
    return out;
}

std::vector<CatalogCropGroup> CatalogSearch::groupByCrop(const std::vector<CatalogEntry>& entries) {
    std::vector<CatalogCropGroup> groups;
    std::map<QString, std::size_t> index;
    for (const auto& e : entries) {
        // groups.size() is the position a new group is about to take, and emplace() leaves a known
        // crop's position alone. Entries of crops A, B, A get positions 0, 1 and again 0, giving A
        // two entries and B one.
        const auto [it, fresh] = index.emplace(e.cropId, groups.size());
        if (fresh)
            groups.push_back({});
        groups[it->second].entries.push_back(e);
    }
    return groups;
}

std::vector<const CatalogCropGroup*> CatalogSearch::search(const std::vector<CatalogCropGroup>& groups,
                                                           const QString& query, bool includePerennials,
                                                           std::size_t limit) {
    std::vector<const CatalogCropGroup*> out;
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return out;
    for (const auto& g : groups) {
        if ((includePerennials || !g.crop().perennial) && g.matches(q)) {
            // The results point into the caller's vector, so they hold only while groups is alive
            // and unchanged. Matches keep the order of the groups, and the scan ends once the
            // limit is reached.
            out.push_back(&g);
            if (out.size() >= limit)
                break;
        }
    }
    return out;
}

std::vector<Variety> PlotQuickAddService::varietiesOf(const QString& cropId) {
    return m_db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {cropId}, QStringLiteral("name ASC"));
}

std::vector<Crop> PlotQuickAddService::allCrops() {
    return m_db.crops().all();
}

// Gives none when no variety of the crop is flagged as its default.
std::optional<QString> PlotQuickAddService::defaultVarietyId(const QString& cropId) {
    if (const auto v =
            m_db.varieties().selectOne(QStringLiteral("\"crop_id\" = ? AND \"is_default\" = 1"), {cropId}))
        return v->id;
    return std::nullopt;
}

QuickAddition PlotQuickAddService::add(const QString& plotId, const QString& cropId,
                                       const std::optional<QString>& varietyId,
                                       const std::optional<QString>& newVarietyName, std::int64_t quantity) {
    if (quantity < 1)
        throw std::invalid_argument("a planting holds at least one plant");
    const auto crop = m_db.crops().findById(cropId);
    if (!crop)
        throw std::invalid_argument("the crop is no longer in the catalogue");
    return m_db.transaction([&] {
        QuickAddition addition;
        // Read before anything is written, since this copy of the planned row is what undo() later
        // restores.
        addition.plannedBefore = findConvertiblePlannedPlanting(m_db, cropId, plotId);
        NewPlanting form;
        form.crop = *crop;
        // A typed name takes precedence over varietyId; a blank one such as "  " counts as not
        // typed.
        if (newVarietyName && !newVarietyName->trimmed().isEmpty())
            form.newVariety = NewVarietyDetails{.name = *newVarietyName};
        else
            form.varietyId = varietyId;
        form.method = StartedMethod::directSow;
        // Today's date at midnight, matching the day precision set below.
        form.startedDate = QDateTime(Clock::now().date(), QTime(0, 0));
        form.precision = DatePrecision::day;
        form.quantityText = QString::number(quantity);
        form.plotIds = {plotId};
        AddPlantingService plantings(m_db, m_newId);
        // The planned row keeps its id, so the returned plantingId equals planned->id. Its plots
        // are then replaced by this one alone.
        if (const auto& planned = addition.plannedBefore) {
            // The plan becomes the planting; its notes, row and other details stay.
            const QString variety = plantings.resolveVariety(form, Clock::now());
            convertPlannedPlantingToActive(m_db, *planned, quantity, form.startedDate.date(), variety);
            PlantingMutator(m_db).setPlots(planned->id, {plotId});
            addition.plantingId = planned->id;
            return addition;
        }
        // plannedBefore stays empty on this path, which tells undo() to delete the planting
        // instead of restoring it.
        addition.plantingId = plantings.save(form).plantingId;
        return addition;
    });
}

QuickAddition PlotQuickAddService::addNewCrop(const QString& plotId, const QString& name,
                                              const std::optional<QString>& latinName, PlantUse use,
                                              bool perennial, std::int64_t quantity) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw std::invalid_argument("a new plant needs a name");
    const QDateTime now = Clock::now();
    // The crop goes in first because add() looks it up by id and throws when it is missing. Both
    // steps share this transaction. A quantity of 0 or -3 is raised to 1 here, whereas add()
    // called directly refuses it.
    return m_db.transaction([&] {
        const QString cropId = m_newId();
        m_db.crops().insert(CropsCompanion{.id = cropId,
                                           .name = trimmed,
                                           .latinName = latinName,
                                           .plantUse = use,
                                           .isPerennial = perennial,
                                           .source = SourceKind::user,
                                           .createdAt = now,
                                           .updatedAt = now});
        // No variety given: the service makes the crop's default "Unspecified" one.
        return add(plotId, cropId, std::nullopt, std::nullopt, std::max<std::int64_t>(quantity, 1));
    });
}

void PlotQuickAddService::undo(const QuickAddition& addition) {
    m_db.transaction([&] {
        // Writes back the fields listed here from the copy taken before the conversion. updatedAt
        // takes the current time instead of the old one, because the restore is itself a change to
        // the row.
        if (const auto& p = addition.plannedBefore) {
            PlantingsCompanion back{};
            back.status = p->status;
            back.varietyId = p->varietyId;
            back.startedMethod = p->startedMethod;
            back.startedDate = p->startedDate;
            back.startedDatePrecision = p->startedDatePrecision;
            back.transplantedDate = p->transplantedDate;
            back.quantity = p->quantity;
            back.zoneId = p->zoneId;
            back.rowLabel = p->rowLabel;
            back.updatedAt = Clock::now();
            m_db.plantings().update(back, QStringLiteral("\"id\" = ?"), {p->id});
            return;
        }
        // A tombstone is recorded only if a row really went, so undoing twice adds no second one.
        // Just the planting is deleted: a crop made by addNewCrop() stays in the catalogue.
        const int deleted = m_db.plantings().deleteWhere(QStringLiteral("\"id\" = ?"), {addition.plantingId});
        if (deleted > 0)
            TombstoneRepository(m_db).record(QStringLiteral("plantings"), addition.plantingId);
    });
}

} // namespace vd
