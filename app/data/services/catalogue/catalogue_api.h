#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/services/catalogue/catalogue_browse_service.h"
#include "data/services/catalogue/crop_dedupe_service.h"
#include "data/services/catalogue/lifecycle_rule_cloner.h"
#include "data/services/catalogue/seed_catalogue_service.h"
#include "data/services/catalogue/variety_detail_service.h"
#include "data/services/catalogue/variety_merge_group.h"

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

// The catalogue of crops and varieties: browsing it, its calendars, the seeds, merging duplicates.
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

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
