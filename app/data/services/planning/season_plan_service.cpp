#include "data/services/planning/season_plan_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/new_uuid.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/planting_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/climate/perennial_season.h"
#include "data/services/planning/planning_place.h"
#include "data/services/planning/planning_rules.h"
#include "data/services/planning/season_plan_dates.h"
#include "data/services/plot_links/plot_link_key.h"
#include "data/tables/care_templates_table.h"
#include "data/tables/garden_staples_table.h"
#include "data/tables/lifecycle_rules_table.h"
#include "data/tables/planting_zones_table.h"
#include "data/tables/plantings_table.h"

#include <algorithm>
#include <map>
#include <set>

namespace vd {

namespace {

const QString kPlantings = QStringLiteral("plantings");
const QString kLinks = QStringLiteral("planting_zones");
const QString kStaples = QStringLiteral("garden_staples");
const QString kDefaultVarietyName = QStringLiteral("Unspecified");

QString nameKey(const QString& name) {
    return name.trimmed().toLower();
}

// Runs a write; an exception becomes the report's error and the transaction is undone.
template <class F> SeasonPlanWrite attempt(F&& write) {
    try {
        return write();
    } catch (...) {
        return SeasonPlanWrite{.error = exceptionText(std::current_exception())};
    }
}

} // namespace

SeasonPlanService::SeasonPlanService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

const QSet<QString>& SeasonPlanService::watchedTables() {
    // kv_cache holds the active place.
    static const QSet<QString> tables{kPlantings, QStringLiteral("varieties"), QStringLiteral("crops"),
                                      kStaples, QStringLiteral("kv_cache")};
    return tables;
}

std::shared_ptr<QueryStream<std::vector<Crop>>> SeasonPlanService::watchAnnualCrops() {
    return m_db.watch<std::vector<Crop>>({QStringLiteral("crops")}, [](GardenDatabase& own) {
        return own.crops().select(QStringLiteral("\"is_perennial\" = 0"), {}, QStringLiteral("\"name\" ASC"));
    });
}

std::vector<Crop> SeasonPlanService::allCrops() {
    return m_db.crops().select({}, {}, QStringLiteral("\"name\" ASC"));
}

std::vector<Variety> SeasonPlanService::varietiesOf(const QString& cropId) {
    return m_db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {cropId}, QStringLiteral("rowid"));
}

std::vector<Variety> SeasonPlanService::namedVarietiesOf(const QString& cropId) {
    return m_db.varieties().select(QStringLiteral("\"crop_id\" = ? AND \"is_default\" = 0"), {cropId},
                                   QStringLiteral("\"name\" ASC"));
}

SeasonPlan SeasonPlanService::load() {
    QString where = QStringLiteral("p.status = ?");
    SqlValues binds{enumName(PlantingStatus::planned)};
    PlanningPlace::addOwnedOrLegacy(where, binds, QStringLiteral("p.property_id"),
                                    PlanningPlace::resolve(m_db, std::nullopt));
    SeasonPlan plan{};
    for (const auto& row :
         m_db.select(QStringLiteral("SELECT p.id AS planting_id, v.id AS variety_id, v.name AS variety_name, "
                                    "v.is_default AS is_default, c.id AS crop_id, c.name AS crop_name, "
                                    "c.is_perennial AS is_perennial FROM plantings AS p "
                                    "INNER JOIN varieties AS v ON v.id = p.variety_id "
                                    "INNER JOIN crops AS c ON c.id = v.crop_id WHERE ") +
                         where + QStringLiteral(" ORDER BY p.rowid"),
                     binds)) {
        const QString plantingId = row.text(QStringLiteral("planting_id"));
        if (row.integer(QStringLiteral("is_perennial")) != 0) {
            plan.orphans.push_back(OrphanedPlan{plantingId, row.text(QStringLiteral("crop_name"))});
            continue;
        }
        const QString cropId = row.text(QStringLiteral("crop_id"));
        const QString varietyId = row.text(QStringLiteral("variety_id"));
        plan.existing[cropId][varietyId] = plantingId;
        CropSelection* entry = findSelection(plan.selected, cropId);
        if (!entry) {
            plan.selected.push_back(CropSelection{cropId, {}});
            entry = &plan.selected.back();
        }
        // The default variety stands for "no specific variety"; two plantings of one variety are
        // still one choice.
        const bool named = row.integer(QStringLiteral("is_default")) == 0;
        const bool listed = std::any_of(entry->selections.begin(), entry->selections.end(),
                                        [&](const auto& s) { return s.varietyId == varietyId; });
        if (named && !listed)
            entry->selections.push_back(
                VarietySelection{varietyId, row.text(QStringLiteral("variety_name"))});
    }
    for (const GardenStaple& staple : m_db.gardenStaples().select({}, {}, QStringLiteral("rowid")))
        plan.staples[staple.cropId] = staple.id;
    for (const auto& [cropId, stapleId] : plan.staples)
        if (!findSelection(plan.selected, cropId))
            plan.selected.push_back(CropSelection{cropId, {}});
    return plan;
}

SeasonPlanWrite SeasonPlanService::pinStaple(const QString& cropId) {
    return attempt([&] {
        const QString id = m_newId();
        m_db.gardenStaples().insert(GardenStaplesCompanion{.id = id, .cropId = cropId});
        return SeasonPlanWrite{.id = id};
    });
}

SeasonPlanWrite SeasonPlanService::unpinStaple(const QString& stapleId) {
    return attempt([&] {
        m_db.transaction([&] {
            if (m_db.gardenStaples().deleteWhere(QStringLiteral("\"id\" = ?"), {stapleId}) > 0)
                TombstoneRepository(m_db).record(kStaples, stapleId);
        });
        return SeasonPlanWrite{};
    });
}

void SeasonPlanService::dropPlanned(const QString& plantingId, int& deleted) {
    // A planting sown or placed as a nursery plant since the plan was read is no longer the plan's.
    std::vector<QString> links{};
    for (const PlantingZone& link :
         m_db.plantingZones().select(QStringLiteral("\"planting_id\" = ?"), {plantingId}))
        links.push_back(link.zoneId);
    if (m_db.plantings().deleteWhere(QStringLiteral("\"id\" = ? AND \"status\" = ?"),
                                     {plantingId, enumName(PlantingStatus::planned)}) == 0)
        return;
    TombstoneRepository tombstones(m_db);
    tombstones.record(kPlantings, plantingId);
    for (const QString& zoneId : links)
        tombstones.record(kLinks, plotLinkRowId(plantingId, zoneId));
    ++deleted;
}

SeasonPlanWrite SeasonPlanService::removeOrphan(const QString& plantingId) {
    return attempt([&] {
        SeasonPlanWrite report{};
        m_db.transaction([&] { dropPlanned(plantingId, report.deleted); });
        return report;
    });
}

std::optional<SeasonWindow> SeasonPlanService::activeSeasonWindow(const FrostDateService& frost) {
    const auto profile = UserProfileRepository(m_db).loadActiveLocationProfile();
    if (!profile)
        return std::nullopt;
    if (profile->latitude && profile->longitude)
        if (auto window = frost.forCoordinatesSeasonWindow(*profile->latitude, *profile->longitude))
            return window;
    // Offline (or no coordinates): the stored window or frost dates, else the typed zone's table,
    // so the plan's dates still come from this place's frosts.
    if (auto stored = PerennialSeason::window(m_db))
        return stored;
    const auto zone = usdaZoneForEngine(profile->hardinessZone, profile->latitude, profile->longitude);
    if (const auto dates = FrostDateService::forZone(zone ? std::optional(zone->toLower()) : zone,
                                                     profile->latitude && *profile->latitude < 0))
        return SeasonWindow{SeasonModel::frostBased, SeasonModel::frostBased,
                            dates->lastSpringFrost.dayOfYear(), dates->firstFallFrost.dayOfYear()};
    return std::nullopt;
}

std::vector<QString> SeasonPlanService::resolveVarietyIds(const QString& cropId,
                                                          const std::vector<VarietySelection>& selections,
                                                          const QDateTime& now) {
    const std::vector<Variety> varieties = varietiesOf(cropId);
    if (selections.empty()) {
        for (const Variety& v : varieties)
            if (v.isDefault)
                return {v.id};
        const QString id = m_newId();
        m_db.varieties().insert(VarietiesCompanion{.id = id,
                                                   .cropId = cropId,
                                                   .name = kDefaultVarietyName,
                                                   .isDefault = true,
                                                   .source = SourceKind::user,
                                                   .createdAt = now,
                                                   .updatedAt = now});
        return {id};
    }
    std::map<QString, QString> byName{};
    for (const Variety& v : varieties)
        byName[nameKey(v.name)] = v.id;
    std::vector<QString> ids{};
    for (const VarietySelection& selection : selections) {
        if (selection.varietyId) {
            ids.push_back(*selection.varietyId);
            continue;
        }
        const QString key = nameKey(selection.name);
        if (const auto it = byName.find(key); it != byName.end()) {
            ids.push_back(it->second);
            continue;
        }
        const QString id = m_newId();
        m_db.varieties().insert(VarietiesCompanion{.id = id,
                                                   .cropId = cropId,
                                                   .name = selection.name.trimmed(),
                                                   .source = SourceKind::user,
                                                   .createdAt = now,
                                                   .updatedAt = now});
        byName[key] = id;
        ids.push_back(id);
    }
    return ids;
}

std::vector<VarietySelection>
SeasonPlanService::matchExactNames(const QString& cropId, const std::vector<VarietySelection>& selections) {
    const std::vector<Variety> varieties = varietiesOf(cropId);
    std::vector<VarietySelection> out = selections;
    for (VarietySelection& selection : out) {
        if (selection.varietyId)
            continue;
        const QString typed = nameKey(selection.name);
        for (const Variety& v : varieties)
            if (nameKey(v.name) == typed) {
                selection.varietyId = v.id;
                break;
            }
    }
    return out;
}

SeasonPlanWrite SeasonPlanService::save(const PlanSelections& confirmed, const ExistingPlan& existing,
                                        const std::optional<SeasonWindow>& window, const QDateTime& now,
                                        const QDateTime& propertyNow) {
    return attempt([&] {
        SeasonPlanWrite report{};
        m_db.transaction([&] {
            const PlanningRulesByTemplate rules = loadPlanningRules(m_db);
            PlantingRepository plantings(m_db);
            for (const CropSelection& entry : confirmed) {
                const auto crop = m_db.crops().findById(entry.cropId);
                if (!crop)
                    continue;
                std::optional<std::vector<PlanningRule>> cropRules{};
                if (crop->defaultCareTemplateId) {
                    const auto it = rules.find(*crop->defaultCareTemplateId);
                    cropRules = it == rules.end() ? std::vector<PlanningRule>{} : it->second;
                }
                const PlannedStart start = plannedStart(cropRules, window, propertyNow);
                const std::vector<QString> ids = resolveVarietyIds(entry.cropId, entry.selections, now);
                const auto planned = existing.find(entry.cropId);
                const std::map<QString, QString> none{};
                const auto& byVariety = planned == existing.end() ? none : planned->second;
                std::set<QString> written{};
                for (const QString& varietyId : ids) {
                    if (byVariety.contains(varietyId) || !written.insert(varietyId).second)
                        continue;
                    plantings.insert(PlantingsCompanion{
                        .id = m_newId(),
                        .varietyId = varietyId,
                        .startedMethod = start.method,
                        .startedDate = dateOnly(start.date),
                        .startedDatePrecision = DatePrecision::day,
                        .status = PlantingStatus::planned,
                        .notes = QStringLiteral("Planned for %1 season").arg(start.date.date().year()),
                        .createdAt = now,
                        .updatedAt = now,
                    });
                    ++report.inserted;
                }
                for (const auto& [varietyId, plantingId] : byVariety)
                    if (std::find(ids.begin(), ids.end(), varietyId) == ids.end())
                        dropPlanned(plantingId, report.deleted);
            }
            for (const auto& [cropId, byVariety] : existing)
                if (!findSelection(confirmed, cropId))
                    for (const auto& [varietyId, plantingId] : byVariety)
                        dropPlanned(plantingId, report.deleted);
        });
        return report;
    });
}

SeasonPlanWrite SeasonPlanService::addCustomCrop(const NewCrop& crop, const QDateTime& now) {
    return attempt([&] {
        const QString cropId = m_newId();
        const QString templateId = m_newId();
        m_db.transaction([&] {
            m_db.careTemplates().insert(CareTemplatesCompanion{.id = templateId,
                                                               .name = crop.name + QStringLiteral(" care"),
                                                               .source = CareTemplateSource::user,
                                                               .createdAt = now,
                                                               .updatedAt = now});
            m_db.crops().insert(CropsCompanion{.id = cropId,
                                               .name = crop.name,
                                               .plantUse = crop.plantUse,
                                               .isPerennial = false,
                                               .defaultCareTemplateId = templateId,
                                               .source = SourceKind::user,
                                               .createdAt = now,
                                               .updatedAt = now});
            m_db.varieties().insert(VarietiesCompanion{.id = m_newId(),
                                                       .cropId = cropId,
                                                       .name = kDefaultVarietyName,
                                                       .isDefault = true,
                                                       .source = SourceKind::user,
                                                       .createdAt = now,
                                                       .updatedAt = now});
            for (const NewCropRule& rule : crop.rules)
                m_db.lifecycleRules().insert(LifecycleRulesCompanion{.id = m_newId(),
                                                                     .careTemplateId = templateId,
                                                                     .action = rule.action,
                                                                     .reference = rule.reference,
                                                                     .offsetMinDays = rule.offsetMinDays,
                                                                     .offsetMaxDays = rule.offsetMaxDays,
                                                                     .label = rule.label,
                                                                     .notes = rule.notes});
        });
        return SeasonPlanWrite{.id = cropId};
    });
}

} // namespace vd
