#pragma once

#include "data/services/climate/public/season_window.h"
#include "data/services/planning/public/season_plan.h"
#include "data/stream/query_stream.h"
#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"

#include <QDateTime>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class FrostDateService;
class GardenDatabase;

// Next season's plan of the active place: its planned plantings of annual crops (one per crop and
// variety, no plot until placed), the crops grown every year, and crops the user adds. Other
// places' plans are never read or pruned. Every write owns its transaction and reports a failure
// instead of throwing; a planting it drops leaves a tombstone, so a paired installation drops it
// too.
class SeasonPlanService {
public:
    using UuidSource = std::function<QString()>;
    explicit SeasonPlanService(GardenDatabase& db, UuidSource newId = {});

    // The tables load() and the annual crops read.
    static const QSet<QString>& watchedTables();
    // Annual crops by name; re-emits when the crops change.
    std::shared_ptr<QueryStream<std::vector<Crop>>> watchAnnualCrops();
    std::vector<Crop> allCrops();
    // The crop's varieties in table order, its default included.
    std::vector<Variety> varietiesOf(const QString& cropId);
    // The crop's named varieties (not its default) by name.
    std::vector<Variety> namedVarietiesOf(const QString& cropId);

    // The plan as stored: staples come back ticked; a planned planting whose crop became perennial
    // is an orphan.
    SeasonPlan load();

    // Pins a crop as grown every year; the write's id is the new row's.
    SeasonPlanWrite pinStaple(const QString& cropId);
    SeasonPlanWrite unpinStaple(const QString& stapleId);
    // Deletes an orphaned planned planting (never one that has been sown since).
    SeasonPlanWrite removeOrphan(const QString& plantingId);

    // The season window of the active profile's coordinates from the archive; when it cannot be
    // had (offline, no coordinates), the stored window or frost dates, else the typed hardiness
    // zone's frost dates; none without any of them. Blocking: run it off the UI thread.
    std::optional<SeasonWindow> activeSeasonWindow(const FrostDateService& frost);

    // Writes the plan in one transaction: a planned planting for each chosen variety not yet
    // planned, started on its rules' date in `window` seen from property time `propertyNow`; the
    // planned plantings of `existing` no longer chosen are dropped. `now` stamps the rows.
    SeasonPlanWrite save(const PlanSelections& confirmed, const ExistingPlan& existing,
                         const std::optional<SeasonWindow>& window, const QDateTime& now,
                         const QDateTime& propertyNow);

    // The variety ids of the selections, making the varieties that do not exist yet (the default
    // "Unspecified" one for no selection). Call it inside a transaction.
    std::vector<QString> resolveVarietyIds(const QString& cropId,
                                           const std::vector<VarietySelection>& selections,
                                           const QDateTime& now);
    // The selections with the id of an existing variety wherever the typed name equals one's,
    // ignoring case and surrounding blanks.
    std::vector<VarietySelection> matchExactNames(const QString& cropId,
                                                  const std::vector<VarietySelection>& selections);

    // A crop the catalogue lacks: its care template, crop, default variety and rules in one
    // transaction; the write's id is the crop's.
    SeasonPlanWrite addCustomCrop(const NewCrop& crop, const QDateTime& now);

private:
    void dropPlanned(const QString& plantingId, int& deleted);

    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
