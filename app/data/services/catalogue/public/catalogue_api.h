#pragma once

#include "data/api/result.h"
#include "data/rows/crops_row.h"
#include "data/rows/seed_inventory_row.h"
#include "data/rows/varieties_row.h"
#include "data/services/catalogue/public/calendar_donor.h"
#include "data/services/catalogue/public/catalog_update_result.h"
#include "data/services/catalogue/public/catalogue_browse.h"
#include "data/services/catalogue/public/crop_admin_row.h"
#include "data/services/catalogue/public/crop_resolution.h"
#include "data/services/catalogue/public/seed_details_save.h"
#include "data/services/catalogue/public/variety_merge_group.h"
#include "data/services/catalogue/public/variety_plan_status.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

class GardenDatabase;

// What a variety's page reads first, in one call (an advisory that cannot be read is left out).
struct VarietyFirstReads {
    VarietyPlanStatus status;
    bool growing = false;
    std::optional<Variety> cropDefault;
    std::optional<QString> advisory;
};

// A typed variety name's choice, with the near variety the user is still to be asked about.
struct TypedVarietyChoice {
    VarietyChoice choice;
    std::optional<Variety> near;
};

// A crop removal: done, or refused while the user's records use the crop.
struct CropRemoval {
    bool removed = false;
    int perennialPlans = 0;
    int seedPackets = 0;
};

// A change of the whole catalogue (an update or a merge): none is made unless a restore point
// was written first.
struct CatalogueChange {
    bool restorePointWritten = false;
    CatalogUpdateResult counts{};
    int cropsMerged = 0;
};

// The catalogue of crops and varieties: browsing it, its calendars, the seeds, merging duplicates,
// and managing its crops (removing, merging same-named ones, bringing it up to the shipped one).
class CatalogueApi {
public:
    explicit CatalogueApi(std::shared_ptr<GardenDatabase> db);

    std::shared_ptr<QueryStream<CatalogueSnapshot>> watchSnapshot() const;

    // Lending a crop's planting calendar to one without.
    QFuture<Result<std::vector<CalendarDonor>>> calendarDonors(QString cropId) const;
    QFuture<Result<std::vector<DraftRule>>> donorRules(CalendarDonor donor) const;
    // The number of rules written.
    QFuture<Result<int>> copyCalendar(QString cropId, std::vector<DraftRule> rules) const;
    QFuture<Result<bool>> cropHasCalendar(QString cropId) const;

    // Varieties and their seeds.
    QFuture<Result<std::optional<Variety>>> variety(QString varietyId) const;
    QFuture<Result<std::vector<Variety>>> varietiesOf(QString cropId) const;
    QFuture<Result<std::optional<QString>>> defaultVarietyOf(QString cropId) const;
    // The crop's default variety, made when it has none.
    QFuture<Result<QString>> unspecifiedVarietyOf(QString cropId) const;
    // The existing variety a typed name means; a near one is noted, not asked about.
    QFuture<Result<TypedVarietyChoice>> chooseTypedVariety(QString cropId, QString typed) const;
    // The typed variety, made when none fits (a near one counts as declined).
    QFuture<Result<VarietyResolution>> makeTypedVariety(QString cropId, QString typed) const;
    QFuture<Result<std::pair<std::optional<SeedInventoryData>, std::optional<Variety>>>>
    seedAndVariety(QString varietyId) const;
    QFuture<Result<void>> saveSeed(SeedDetailsSave change) const;
    QFuture<Result<void>> removeSeed(QString seedId) const;

    // A variety's page.
    QFuture<Result<VarietyFirstReads>> varietyFirstReads(Crop crop, QString varietyId) const;
    // The variety with its hardiness zones looked up when it has none (network work, on a worker
    // of its own); none when the variety is gone.
    QFuture<Result<std::optional<Variety>>> varietyWithZones(QString varietyId) const;
    QFuture<Result<void>> setWishlisted(QString varietyId, bool on) const;
    QFuture<Result<void>> setPlanned(QString varietyId, bool on) const;
    QFuture<Result<void>> clearPlans(QString varietyId) const;

    // The user's duplicate varieties, and merging them: `survivors` maps a group's key to the
    // variety that stays; groups not in it are kept apart. Answers how many were merged.
    QFuture<Result<std::vector<VarietyMergeGroup>>> varietyDuplicates() const;
    QFuture<Result<int>> mergeVarieties(std::vector<VarietyMergeGroup> groups,
                                        std::map<QString, QString> survivors) const;

    // Managing the crops: every crop with its varieties and how many plantings use it.
    QFuture<Result<std::vector<CropAdminRow>>> cropRows() const;
    QFuture<Result<CropRemoval>> deleteCrop(QString cropId) const;
    QFuture<Result<CatalogueChange>> mergeDuplicateCrops() const;
    QFuture<Result<CatalogUpdateResult>> previewCatalogueUpdate() const;
    QFuture<Result<bool>> markCatalogueCurrent() const;
    // Every step in order; a step that fails is named in the counts' failedSteps and the
    // catalogue is then not recorded as current, so the next start runs it again.
    QFuture<Result<CatalogueChange>> applyCatalogueUpdate() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
