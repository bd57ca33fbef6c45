/*
 * Hands catalogue work to short-lived service objects and gives the results back as futures. Apart
 * from the snapshot stream, which is built directly on the caller's thread, and the zone look-up,
 * which gets a worker of its own, calls are queued through onData. Their lambdas capture arguments
 * by value and hold their own copy of the shared database pointer, so the database outlives queued
 * work even if this object is destroyed first. The services are built inside the lambda and die
 * with it, so the database is the only state that calls share. Bulk changes to the catalogue write
 * a restore point first and stop when that fails.
 */
#include "data/services/catalogue/public/catalogue_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/catalogue/catalog_update_service.h"
#include "data/services/catalogue/catalogue_browse_service.h"
#include "data/services/catalogue/crop_admin_service.h"
#include "data/services/catalogue/crop_dedupe_service.h"
#include "data/services/catalogue/lifecycle_rule_cloner.h"
#include "data/services/catalogue/recorded_dedupe_answers.h"
#include "data/services/catalogue/seed_catalogue_service.h"
#include "data/services/catalogue/variety_detail_service.h"
#include "data/services/climate/hardiness_zone_service.h"

namespace vd {

// The pointer must not be null: the methods dereference it without a check.
CatalogueApi::CatalogueApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

// The browse service is a temporary that is gone when this returns; only the stream is handed on.
std::shared_ptr<QueryStream<CatalogueSnapshot>> CatalogueApi::watchSnapshot() const {
    return CatalogueBrowseService(*m_db).watch();
}

QFuture<Result<std::vector<CalendarDonor>>> CatalogueApi::calendarDonors(QString cropId) const {
    return onData([db = m_db, cropId] { return LifecycleRuleCloner(*db).listDonors(cropId); });
}

QFuture<Result<std::vector<DraftRule>>> CatalogueApi::donorRules(CalendarDonor donor) const {
    return onData([db = m_db, donor] { return LifecycleRuleCloner(*db).previewDonorRules(donor); });
}

// The rules are moved into the closure, so a long list is copied at most once, at the call. The
// lambda is not mutable, so cloneInto sees them as const.
QFuture<Result<int>> CatalogueApi::copyCalendar(QString cropId, std::vector<DraftRule> rules) const {
    return onData([db = m_db, cropId, rules = std::move(rules)] {
        return LifecycleRuleCloner(*db).cloneInto(cropId, rules);
    });
}

QFuture<Result<bool>> CatalogueApi::cropHasCalendar(QString cropId) const {
    return onData([db = m_db, cropId] { return LifecycleRuleCloner(*db).cropHasCalendar(cropId); });
}

QFuture<Result<std::optional<Variety>>> CatalogueApi::variety(QString varietyId) const {
    return onData([db = m_db, varietyId] { return SeedCatalogueService(*db).variety(varietyId); });
}

QFuture<Result<std::vector<Variety>>> CatalogueApi::varietiesOf(QString cropId) const {
    return onData([db = m_db, cropId] { return SeedCatalogueService(*db).varietiesOf(cropId); });
}

QFuture<Result<std::optional<QString>>> CatalogueApi::defaultVarietyOf(QString cropId) const {
    return onData([db = m_db, cropId] { return SeedCatalogueService(*db).defaultVarietyOf(cropId); });
}

QFuture<Result<QString>> CatalogueApi::unspecifiedVarietyOf(QString cropId) const {
    return onData(
        [db = m_db, cropId] { return SeedCatalogueService(*db).findOrCreateUnspecifiedVariety(cropId); });
}

// The recorder stands in for a user who could be asked: chooseVariety puts its question to it, and
// the variety asked about is read back afterwards. The order matters, as askedVariety has
// something to report only once the choice has run.
QFuture<Result<TypedVarietyChoice>> CatalogueApi::chooseTypedVariety(QString cropId, QString typed) const {
    return onData([db = m_db, cropId, typed] {
        RecordedDedupeAnswers noted;
        const VarietyChoice choice = CropDedupeService(*db).chooseVariety(cropId, typed, noted);
        return TypedVarietyChoice{choice, noted.askedVariety()};
    });
}

// Meant to follow chooseTypedVariety once the user has turned the near variety down: the recorder
// is built with false, so that question is answered with no instead of being raised again.
QFuture<Result<VarietyResolution>> CatalogueApi::makeTypedVariety(QString cropId, QString typed) const {
    return onData([db = m_db, cropId, typed] {
        RecordedDedupeAnswers declined(false);
        return CropDedupeService(*db).resolveOrCreateVariety(cropId, typed, declined);
    });
}

// Both reads run in one queued job, the seed first, since braces evaluate left to right. Either
// half can be empty without the other.
QFuture<Result<std::pair<std::optional<SeedInventoryData>, std::optional<Variety>>>>
CatalogueApi::seedAndVariety(QString varietyId) const {
    return onData([db = m_db, varietyId] {
        SeedCatalogueService service(*db);
        return std::pair{service.seedOf(varietyId), service.variety(varietyId)};
    });
}

QFuture<Result<void>> CatalogueApi::saveSeed(SeedDetailsSave change) const {
    return onData([db = m_db, change = std::move(change)] { SeedCatalogueService(*db).save(change); });
}

QFuture<Result<void>> CatalogueApi::removeSeed(QString seedId) const {
    return onData([db = m_db, seedId] { SeedCatalogueService(*db).remove(seedId); });
}

// The first three reads sit outside the try, so an exception from one of them abandons the whole
// result, while a failing advisory only leaves its field empty.
QFuture<Result<VarietyFirstReads>> CatalogueApi::varietyFirstReads(Crop crop, QString varietyId) const {
    return onData([db = m_db, crop = std::move(crop), varietyId] {
        VarietyDetailService service(*db);
        VarietyFirstReads reads;
        reads.status = service.planStatus(varietyId);
        reads.growing = service.isGrowing(varietyId);
        reads.cropDefault = service.defaultVariety(crop.id);
        try {
            reads.advisory = service.saltAdvisory(crop);
        } catch (...) {
            // No advisory is shown when the table cannot be read.
        }
        return reads;
    });
}

QFuture<Result<std::optional<Variety>>> CatalogueApi::varietyWithZones(QString varietyId) const {
    // The look-up asks outside services and stores what they answer in one go: a worker of its
    // own, so that the data thread is not held up while they answer.
    return onWorker([db = m_db, varietyId] {
        // The keys are read anew for each look-up, on the worker, so a key stored since the last
        // call is picked up by the next one.
        ApiKeyStorage keys;
        const auto flora = keys.read(ApiProvider::floraapi);
        const auto perenual = keys.read(ApiProvider::perenual);
        const HardinessZoneService zones;
        return VarietyDetailService(*db).withZonesFilled(varietyId, flora, perenual, zones);
    });
}

QFuture<Result<void>> CatalogueApi::setWishlisted(QString varietyId, bool on) const {
    return onData([db = m_db, varietyId, on] { VarietyDetailService(*db).setWishlisted(varietyId, on); });
}

QFuture<Result<void>> CatalogueApi::setPlanned(QString varietyId, bool on) const {
    return onData([db = m_db, varietyId, on] { VarietyDetailService(*db).setPlanned(varietyId, on); });
}

QFuture<Result<void>> CatalogueApi::clearPlans(QString varietyId) const {
    return onData([db = m_db, varietyId] { VarietyDetailService(*db).clearPlans(varietyId); });
}

QFuture<Result<std::vector<VarietyMergeGroup>>> CatalogueApi::varietyDuplicates() const {
    return onData([db = m_db] { return CropAdminService(*db).findUserVarietyDuplicates(); });
}

// Every group passed in gets decided. With groups A and B and survivors naming only A, A is merged
// into its survivor and B is recorded as separate; the answer counts A's merges alone. An empty
// map therefore merges nothing, returns 0 and marks all the groups as separate, so pass only
// groups the user has really answered for.
QFuture<Result<int>> CatalogueApi::mergeVarieties(std::vector<VarietyMergeGroup> groups,
                                                  std::map<QString, QString> survivors) const {
    return onData([db = m_db, groups = std::move(groups), survivors = std::move(survivors)] {
        CropAdminService admin(*db);
        int merged = 0;
        for (const auto& group : groups) {
            const auto it = survivors.find(group.key());
            if (it != survivors.end())
                merged += admin.mergeVarietyGroup(group, it->second);
            else
                admin.keepVarietiesSeparate(group);
        }
        return merged;
    });
}

QFuture<Result<std::vector<CropAdminRow>>> CatalogueApi::cropRows() const {
    return onData([db = m_db] { return CropAdminService(*db).list(); });
}

// A crop still in use is an expected outcome, so that exception becomes an ordinary value carrying
// the plan and seed counts that block the removal. Other exceptions leave the lambda as failures.
QFuture<Result<CropRemoval>> CatalogueApi::deleteCrop(QString cropId) const {
    return onData([db = m_db, cropId] {
        try {
            CropAdminService(*db).deleteCrop(cropId);
            return CropRemoval{true, 0, 0};
        } catch (const CropInUseException& inUse) {
            return CropRemoval{false, inUse.perennialPlanCount(), inUse.seedInventoryCount()};
        }
    });
}

// Without a restore point nothing is merged, and the caller sees restorePointWritten as false with
// the merge count at its default. The writer reports failure as an empty optional and never
// throws, so has_value covers both a failed and an uninstalled writer.
QFuture<Result<CatalogueChange>> CatalogueApi::mergeDuplicateCrops() const {
    return onData([db = m_db] {
        CatalogueChange change;
        change.restorePointWritten = CatalogUpdateService::writeRestorePoint(*db).has_value();
        if (change.restorePointWritten)
            change.cropsMerged = CropAdminService(*db).mergeDuplicatesByName();
        return change;
    });
}

QFuture<Result<CatalogUpdateResult>> CatalogueApi::previewCatalogueUpdate() const {
    return onData([db = m_db] { return CatalogUpdateService(*db).previewAll(); });
}

// False is a normal answer, not an error: the preview still found changes pending and nothing was
// recorded.
QFuture<Result<bool>> CatalogueApi::markCatalogueCurrent() const {
    return onData([db = m_db] { return CatalogUpdateService(*db).markCurrent(); });
}

// The early return leaves the counts at their defaults, so check restorePointWritten before
// reading them.
QFuture<Result<CatalogueChange>> CatalogueApi::applyCatalogueUpdate() const {
    return onData([db = m_db] {
        CatalogueChange change;
        change.restorePointWritten = CatalogUpdateService::writeRestorePoint(*db).has_value();
        if (!change.restorePointWritten)
            return change;
        CatalogUpdateService service(*db);
        // Called without a resume token, so all the steps run, including those an interrupted run
        // had finished, and the progress record is left alone.
        change.counts = service.applyAll();
        // A failing step does not throw out of applyAll, it is only listed, so the list has to be
        // checked here. Even with no failures markCurrent previews again and records the catalogue
        // only if nothing is pending.
        if (change.counts.failedSteps.isEmpty())
            service.markCurrent();
        return change;
    });
}

} // namespace vd
