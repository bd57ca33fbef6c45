/*
 * Brings the stored catalogue in line with the shipped one by running a fixed list of repair
 * steps, and skips the work when a hash of the shipped data and the step list equals the one
 * stored after the last complete run. A run saves the names of finished steps under that hash, so
 * an interrupted or partly failed run picks up where it stopped. The hash is stored as applied
 * only at the end, which also removes the progress record. The preview counts the same work
 * without keeping any change, and decides whether a second pass is needed.
 */
#include "data/services/catalogue/catalog_update_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/helpers/crash_log.h"
#include "data/reference/seed_file.h"
#include "data/services/catalogue/catalog_top_up_service.h"
#include "data/services/catalogue/catalogue_name_keys.h"
#include "data/services/catalogue/crop_admin_service.h"
#include "data/services/catalogue/live_row_tombstones.h"
#include "data/services/catalogue/seed_file_shapes.h"
#include "data/services/catalogue/seed_loader.h"

#include <QCryptographicHash>
#include <mutex>

namespace vd {

namespace {

const QString kCropsAsset = QString::fromLatin1(seed_shapes::kCropsFile);
// Their raw text is hashed, in this order.
const std::array<QString, 6> kRepairAssets{
    QString::fromLatin1(seed_shapes::kCropNameRepairFile),
    QString::fromLatin1(seed_shapes::kPepperConsolidationFile),
    QString::fromLatin1(seed_shapes::kLegacyCatalogIdsFile),
    QString::fromLatin1(seed_shapes::kVarietyReparentsFile),
    QString::fromLatin1(seed_shapes::kBreedsFile),          // its withdrawn breeds
    QString::fromLatin1(seed_shapes::kLivestockBreedsFile), // the facts its breed pages show
};

// Guards the two callbacks below, which belong to the whole process and not to one service object.
std::mutex g_seamMutex;
CatalogUpdateService::RestorePointWriter g_restorePointWriter;
CatalogUpdateService::StepObserver g_stepObserver;

// Returns a copy, so the lock is released before the caller invokes the writer. Calling it under
// this non-recursive mutex would deadlock if the callback set a new writer or observer.
CatalogUpdateService::RestorePointWriter restorePointWriter() {
    std::lock_guard lock(g_seamMutex);
    return g_restorePointWriter;
}

CatalogUpdateService::StepObserver stepObserver() {
    std::lock_guard lock(g_seamMutex);
    return g_stepObserver;
}

// What every step body gets: the database and the one top-up service of the run.
struct StepContext {
    // Both references point at objects of one applyAll call, so a step must not keep them after it
    // returns.
    GardenDatabase& db;
    CatalogTopUpService& topUp;
};

struct Step {
    int CatalogUpdateResult::*count; // nullptr: the step's number is not kept
    // A plain function pointer: a step body can capture nothing and has to reach all it needs
    // through the context.
    int (*run)(StepContext&);
};

// In the order of stepNames().
const std::array<Step, CatalogUpdateService::kStepCount> kSteps{{
    {&CatalogUpdateResult::cropsAdded, [](StepContext& c) { return c.topUp.apply(c.topUp.preview()); }},
    {&CatalogUpdateResult::catalogIdsStamped,
     [](StepContext& c) { return SeedLoader(c.db).stampCatalogIds(); }},
    {&CatalogUpdateResult::varietiesReparented,
     [](StepContext& c) { return SeedLoader(c.db).reparentCatalogVarieties(); }},
    {&CatalogUpdateResult::varietiesAdded,
     [](StepContext& c) { return c.topUp.addNewVarieties(c.topUp.previewNewVarieties()); }},
    {&CatalogUpdateResult::varietiesEnriched,
     [](StepContext& c) { return c.topUp.enrichExistingVarieties(); }},
    {&CatalogUpdateResult::varietyLatinsCleared,
     [](StepContext& c) { return SeedLoader(c.db).repairVarietyLatins(); }},
    {&CatalogUpdateResult::categoriesRealigned,
     [](StepContext& c) { return c.topUp.realignCropCategories(); }},
    {&CatalogUpdateResult::cropRenames, [](StepContext& c) { return c.topUp.renameStalePresetCrops(); }},
    {&CatalogUpdateResult::akaEnriched, [](StepContext& c) { return c.topUp.enrichExistingCropsAka(); }},
    {&CatalogUpdateResult::presetCropsDeduped,
     [](StepContext& c) { return SeedLoader(c.db).dedupePresetCrops(); }},
    {nullptr, [](StepContext& c) { return SeedLoader(c.db).repairCropNames(); }},
    {nullptr, [](StepContext& c) { return SeedLoader(c.db).mergeImportedDuplicateCrops(); }},
    {nullptr,
     [](StepContext& c) {
         // previewAll passes the same two names to missingShippedCrops. Change both together, or
         // the preview will count different crops from those this step adds.
         return c.topUp.addByName({QStringLiteral("Hot pepper"), QStringLiteral("Sweet pepper")});
     }},
    {nullptr, [](StepContext& c) { return SeedLoader(c.db).consolidatePepperCrops(); }},
    {nullptr, [](StepContext& c) { return CropAdminService(c.db).dedupeSameNameVarieties(); }},
    {&CatalogUpdateResult::varietiesPruned,
     [](StepContext& c) { return c.topUp.pruneStalePresetVarieties(); }},
    {&CatalogUpdateResult::lifecycleRulesBackfilled,
     [](StepContext& c) { return c.topUp.backfillMissingLifecycleRules(); }},
    {&CatalogUpdateResult::lifecycleRulesDeduped,
     [](StepContext& c) { return SeedLoader(c.db).dedupePresetLifecycleRules(); }},
    {&CatalogUpdateResult::orphanedRemindersPruned,
     [](StepContext& c) { return SeedLoader(c.db).pruneOrphanedLifecycleReminders(); }},
    {nullptr, [](StepContext& c) { return SeedLoader(c.db).foldWithdrawnBreeds(); }},
    {nullptr, [](StepContext& c) { return SeedLoader(c.db).repairShippedBreedWords(); }},
}};

// A negative number brings its own minus sign, so only zero and above get a prefix: 3 gives "+3",
// 0 gives "+0", -2 gives "-2".
QString signedNumber(int n) {
    return (n >= 0 ? QStringLiteral("+") : QString()) + QString::number(n);
}

// Each arg call fills the lowest numbered marker still left, so the calls must stay in marker
// order. With 200 crops before and 203 after, the net part reads "net +3 (200→203)".
QString completeNote(const CatalogUpdateResult& r) {
    return QStringLiteral(
               "catalog reconcile: complete — %1 crops added, net %2 (%3→%4), %5 varieties, %6 deduped, "
               "%7 pruned, %8 reparented, %9 variety latins cleared, %10 catalog ids stamped")
        .arg(r.cropsAdded)
        .arg(signedNumber(r.cropsAfter - r.cropsBefore))
        .arg(r.cropsBefore)
        .arg(r.cropsAfter)
        .arg(r.varietiesAdded)
        .arg(r.presetCropsDeduped)
        .arg(r.varietiesPruned)
        .arg(r.varietiesReparented)
        .arg(r.varietyLatinsCleared)
        .arg(r.catalogIdsStamped);
}

// The shipped crop names of `wanted` that no stored crop has (trimmed, case ignored).
int missingShippedCrops(GardenDatabase& db, CatalogTopUpService& topUp, const QStringList& wanted) {
    // Counts what addByName would insert. With "hot pepper" stored and both pepper names wanted
    // and shipped, the result is 1.
    QSet<QString> stored;
    for (const auto& r : db.select(QStringLiteral("SELECT name FROM crops")))
        stored.insert(catalogue_names::nameKey(r.text(QStringLiteral("name"))));
    QSet<QString> wantedKeys;
    for (const QString& n : wanted)
        wantedKeys.insert(catalogue_names::nameKey(n));
    // A set, so two shipped entries whose names give the same key count once. A wanted name that
    // is not shipped counts nothing.
    QSet<QString> missing;
    for (const auto& entry : topUp._loadShipping()) {
        const QString key = catalogue_names::nameKey(seed_file::text(entry.at("name")));
        if (wantedKeys.contains(key) && !stored.contains(key))
            missing.insert(key);
    }
    return static_cast<int>(missing.size());
}

// Open reminders keyed to a lifecycle rule that no longer exists: what the orphan pruning removes.
int orphanedLifecycleReminders(GardenDatabase& db) {
    // Reads all rule ids once, so each reminder below costs a set lookup and not a query.
    QSet<QString> ruleIds;
    for (const auto& r : db.select(QStringLiteral("SELECT id FROM lifecycle_rules")))
        ruleIds.insert(r.text(QStringLiteral("id")));
    int count = 0;
    for (const auto& r :
         db.select(QStringLiteral("SELECT notes FROM reminders WHERE status IN ('pending', 'fired', "
                                  "'snoozed') AND notes LIKE '%[lifecycle-%'"))) {
        // The LIKE pattern only narrows the rows; the id itself is parsed from the note, and a
        // note that yields none is not counted. The count is of reminders, not rules: with only r1
        // stored, open reminders for r1, r2 and r2 give 2.
        const std::optional<QString> ruleId = SeedLoader::lifecycleRuleIdOf(r.text(QStringLiteral("notes")));
        if (ruleId && !ruleIds.contains(*ruleId))
            ++count;
    }
    return count;
}

// The number a repair returns, with everything it wrote rolled back: the count of steps that
// offer no dry run of their own. Only for repairs whose every effect is in the database.
template <class F> int countRolledBack(GardenDatabase& db, F&& repair) {
    // A type of its own, so the catch below takes only this deliberate exit. An exception from the
    // repair itself passes through to the caller.
    struct RollBack {
        int count;
    };
    try {
        // The repair runs for real inside the transaction, and throwing its count out of the body
        // is what makes the transaction roll back. Returning the count normally would commit the
        // changes.
        db.transaction([&] { throw RollBack{repair()}; });
    } catch (const RollBack& undone) {
        return undone.count;
    }
    return 0;
}

} // namespace

// The names are more than labels: they are stored in the progress record and are part of the
// fingerprint. They must be unique, because applyAll skips a step whose name is already recorded,
// so a second step with the same name would not run.
const std::array<QString, CatalogUpdateService::kStepCount>& CatalogUpdateService::stepNames() {
    // Paired with kSteps by index. A step inserted or moved in one list alone would be logged and
    // recorded under another step's name.
    static const std::array<QString, kStepCount> names{
        QStringLiteral("add new crops"),
        QStringLiteral("stamp catalog ids"),
        QStringLiteral("reparent catalog varieties"),
        QStringLiteral("add new varieties"),
        QStringLiteral("enrich existing varieties"),
        QStringLiteral("repair variety latins"),
        QStringLiteral("realign crop categories"),
        QStringLiteral("rename stale preset crops"),
        QStringLiteral("enrich crops AKA"),
        QStringLiteral("dedup preset crops"),
        QStringLiteral("repair curated crop names"),
        QStringLiteral("merge imported duplicate crops"),
        QStringLiteral("seed pepper consolidation targets"),
        QStringLiteral("consolidate pepper crops"),
        QStringLiteral("dedup same-name varieties"),
        QStringLiteral("prune stale preset varieties"),
        QStringLiteral("backfill missing lifecycle rules"),
        QStringLiteral("dedup preset lifecycle rules"),
        QStringLiteral("prune orphaned lifecycle reminders"),
        QStringLiteral("fold withdrawn breeds"),
        QStringLiteral("repair breed words"),
    };
    // The array is static, so the returned reference, and references to its names, stay valid
    // after the call.
    return names;
}

void CatalogUpdateService::setRestorePointWriter(RestorePointWriter writer) {
    std::lock_guard lock(g_seamMutex);
    g_restorePointWriter = std::move(writer);
}

// Unlike writeRestorePointIfNeeded, this does not look at the plantings and hands the writer's
// answer to the caller. Null covers three cases: no writer is set, the writer returned null, or it
// threw.
std::optional<QString> CatalogUpdateService::writeRestorePoint(GardenDatabase& db) noexcept {
    try {
        const RestorePointWriter writer = restorePointWriter();
        return writer ? writer(db) : std::nullopt;
    } catch (...) {
        CrashLog::instance().log(QStringLiteral("catalog update: restore point"), std::current_exception());
        return std::nullopt;
    }
}

void CatalogUpdateService::setStepObserver(StepObserver observer) {
    std::lock_guard lock(g_seamMutex);
    g_stepObserver = std::move(observer);
}

// Hashes the parsed catalogue together with the repair files, the logic version and the step
// names, so a change in what is shipped or in the list of steps leads to a new run. It throws when
// the crops file cannot be read.
QString CatalogUpdateService::bundledFingerprint() {
    const std::optional<QByteArray> cropsText = seed_file::readRaw(kCropsAsset);
    if (!cropsText) {
        seed_file::loadObject(kCropsAsset); // says why the file cannot be read
        // Reached only if the load above succeeds after all; without it the code below would
        // dereference an empty optional.
        throw SeedFileError(kCropsAsset, {}, {}, QStringLiteral("cannot be read"));
    }
    // A repair file that cannot be read counts as empty text and does not stop the update. It
    // therefore gives the same fingerprint as an empty file.
    std::vector<QByteArray> inputTexts;
    for (const QString& asset : kRepairAssets)
        inputTexts.push_back(seed_file::readRaw(asset).value_or(QByteArray()));
    // The same files give the same fingerprint: a start asks more than once (the import records it,
    // the update check compares it), and parsing the catalogue is nearly all of the cost.
    struct Computed {
        QByteArray crops;
        std::vector<QByteArray> inputs;
        QString fingerprint;
    };
    // Protects the remembered result. It is held for the comparison and the final store but not
    // while parsing, so two threads may both compute the value; they reach the same one for the
    // same files.
    static std::mutex lastMutex;
    static Computed last;
    {
        std::lock_guard lock(lastMutex);
        // Compares the full raw texts. An empty fingerprint means nothing has been computed yet.
        if (!last.fingerprint.isEmpty() && last.crops == *cropsText && last.inputs == inputTexts)
            return last.fingerprint;
    }
    OrderedJson catalogue = seed_file::parseObject(*cropsText, kCropsAsset);
    OrderedJson inputs = OrderedJson::object();
    for (std::size_t i = 0; i < kRepairAssets.size(); ++i)
        inputs[kRepairAssets[i].toStdString()] = inputTexts[i].toStdString();
    // These two fields are left out, so a catalogue that differs in nothing else keeps its
    // fingerprint and starts no new run.
    catalogue.erase("generated_at");
    catalogue.erase("catalog_version");
    // Raising this version makes a changed repair run again on stores that already applied the
    // same shipped files.
    catalogue["_reconcile_logic_version"] = kLogicVersion;
    OrderedJson steps = OrderedJson::array();
    for (const QString& name : stepNames())
        steps.push_back(name.toStdString());
    catalogue["_reconcile_steps"] = std::move(steps);
    catalogue["_reconcile_inputs"] = std::move(inputs);
    // A repair file that is not valid UTF-8 still hashes (its bad bytes as U+FFFD) rather than failing.
    const std::string text = catalogue.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    const QString fingerprint = QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                                 QCryptographicHash::Sha256)
            .toHex());
    std::lock_guard lock(lastMutex);
    // Moves the input texts away, so they must not be used after this line.
    last = {*cropsText, std::move(inputTexts), fingerprint};
    return fingerprint;
}

// Returns an empty string when nothing usable is stored. That can never equal a shipped
// fingerprint, which has 64 hex digits, so runIfNeeded then goes ahead.
QString CatalogUpdateService::appliedFingerprint() {
    const std::optional<CacheEntry> entry = CacheStore(m_db).read(kAppliedFingerprintKey);
    if (!entry || !entry->value.is_string())
        return {};
    return QString::fromStdString(entry->value.get<std::string>());
}

// Marks the shipped catalogue as applied without running or previewing any step, so the caller
// must know that the stored catalogue already matches it.
void CatalogUpdateService::recordShippedAsApplied() {
    storeApplied(bundledFingerprint());
}

void CatalogUpdateService::storeApplied(const QString& fingerprint) {
    CacheStore store(m_db);
    // Written before the progress is removed. If the app stops between the two, the next start
    // finds the matching fingerprint and never reads the leftover progress; in the other order it
    // would run every step again.
    store.write(kAppliedFingerprintKey, fingerprint.toStdString());
    store.remove(kProgressKey);
}

// Returns the finished steps only when the record was saved for this very fingerprint. Progress
// made on another shipped catalogue, or a malformed record, gives an empty list, so all steps run.
QStringList CatalogUpdateService::_loadProgress(const QString& fingerprint) {
    const std::optional<CacheEntry> entry = CacheStore(m_db).read(kProgressKey);
    if (!entry || !entry->value.is_object())
        return {};
    const OrderedJson& record = entry->value;
    const auto fp = record.find("fp");
    const auto done = record.find("done");
    if (fp == record.end() || !fp->is_string() ||
        QString::fromStdString(fp->get<std::string>()) != fingerprint || done == record.end() ||
        !done->is_array())
        return {};
    QStringList names;
    for (const auto& element : *done)
        if (element.is_string()) {
            const QString name = QString::fromStdString(element.get<std::string>());
            // Duplicates are dropped because runIfNeeded subtracts the size of this list from the
            // step count; a name listed twice would hide a pending step.
            if (!names.contains(name))
                names << name;
        }
    return names;
}

// Replaces the whole record, so the caller passes the full list of finished steps and not just the
// newest. An empty list makes every step due again.
void CatalogUpdateService::_saveProgress(const QString& fingerprint, const QStringList& done) {
    OrderedJson list = OrderedJson::array();
    for (const QString& name : done)
        list.push_back(name.toStdString());
    CacheStore(m_db).write(kProgressKey,
                           OrderedJson{{"fp", fingerprint.toStdString()}, {"done", std::move(list)}});
}

int CatalogUpdateService::_countCrops() {
    const auto row = m_db.selectFirst(QStringLiteral("SELECT COUNT(*) c FROM crops"));
    return row ? static_cast<int>(row->integer(QStringLiteral("c"))) : 0;
}

// Does nothing when there are no plantings. A failure is only logged, so a missing restore point
// does not hold up the catalogue update.
void CatalogUpdateService::writeRestorePointIfNeeded() {
    try {
        const auto row = m_db.selectFirst(QStringLiteral("SELECT COUNT(*) c FROM plantings"));
        if (!row || row->integer(QStringLiteral("c")) <= 0)
            return;
        const RestorePointWriter writer = restorePointWriter();
        const std::optional<QString> written = writer ? writer(m_db) : std::nullopt;
        if (!written)
            CrashLog::instance().note(QStringLiteral("catalog reconcile: no restore point was written"));
    } catch (...) {
        CrashLog::instance().log(QStringLiteral("catalog update: restore point"), std::current_exception());
    }
}

// Null means the stored catalogue was already current and nothing was touched. A returned result
// may still be incomplete, in which case the fingerprint is not stored and the next start tries
// again.
std::optional<CatalogUpdateResult> CatalogUpdateService::runIfNeeded() {
    const QString fingerprint = bundledFingerprint();
    if (fingerprint == appliedFingerprint())
        return std::nullopt;
    const QStringList done = _loadProgress(fingerprint);
    // When resuming, no new restore point is written, since it would capture a catalogue that some
    // steps have already changed.
    const bool resuming = !done.isEmpty();
    if (resuming) {
        CrashLog::instance().note(QStringLiteral("catalog reconcile: resuming, %1/%2 steps already done")
                                      .arg(done.size())
                                      .arg(kStepCount));
    } else {
        writeRestorePointIfNeeded();
        CrashLog::instance().note(QStringLiteral("catalog reconcile: starting (%1 steps)").arg(kStepCount));
    }

    CatalogUpdateResult result = applyAll(fingerprint);
    // Counts from the saved record, since steps finished in an earlier run count too. With 19 of
    // the 21 names saved, 2 are pending.
    const int pending = kStepCount - static_cast<int>(_loadProgress(fingerprint).size());
    if (pending > 0) {
        CrashLog::instance().note(
            QStringLiteral(
                "catalog reconcile: INCOMPLETE, %1 step(s) still pending — will resume next launch")
                .arg(pending));
        return result;
    }
    // The fixed order leaves some work for a second pass (renames make more crops stampable,
    // pruned suffixed names are added back): do it now rather than at the next catalogue change.
    if (previewAll().pendingTotal() > 0) {
        CrashLog::instance().note(
            QStringLiteral("catalog reconcile: second pass for changes the first one uncovered"));
        // Without a token the saved progress is neither read nor changed, so all 21 steps run
        // although the record lists them as done. If the app stops during this pass, the next
        // start skips the finished steps and comes straight back to the preview.
        const CatalogUpdateResult second = applyAll();
        // Only the final crop count is taken over; the step counts in the result remain those of
        // the first pass.
        result.cropsAfter = second.cropsAfter;
        if (!second.failedSteps.isEmpty()) {
            // Everything runs again at the next start.
            _saveProgress(fingerprint, {});
            result.failedSteps = second.failedSteps;
            CrashLog::instance().note(
                QStringLiteral(
                    "catalog reconcile: INCOMPLETE, %1 step(s) still pending — will resume next launch")
                    .arg(second.failedSteps.size()));
            return result;
        }
    }
    CrashLog::instance().note(completeNote(result));
    // The preview is not repeated after a second pass, so a run makes at most two passes and
    // cannot loop on a count that stays above zero.
    storeApplied(fingerprint);
    return result;
}

// With a token, steps already recorded for that fingerprint are skipped and progress is saved as
// the run goes. Without one, every step runs and no progress is written.
CatalogUpdateResult CatalogUpdateService::applyAll(const std::optional<QString>& resumeToken) {
    CatalogTopUpService topUp(m_db);
    StepContext context{m_db, topUp};
    QStringList done = resumeToken ? _loadProgress(*resumeToken) : QStringList();
    // Copied once, so an observer set during the run takes effect from the next run.
    const StepObserver observer = stepObserver();

    CatalogUpdateResult result;
    result.cropsBefore = _countCrops();
    for (int i = 0; i < kStepCount; ++i) {
        const QString& name = stepNames()[static_cast<std::size_t>(i)];
        if (done.contains(name))
            continue;
        if (observer)
            observer(name);
        // The bodies run in list order because later ones build on earlier ones: the pepper crops
        // are added just before the peppers are consolidated.
        const Step& step = kSteps[static_cast<std::size_t>(i)];
        try {
            const int count = step.run(context);
            // The member pointer picks the field of the result to fill; steps without one still
            // run and are recorded as done.
            if (step.count)
                result.*step.count = count;
            // Reached only when the step did not throw, so a failed step stays out of the saved
            // list.
            done << name;
        } catch (...) {
            // Left unfinished, so the next start retries it; the steps after it still run.
            CrashLog::instance().log(QStringLiteral("catalog update: ") + name, std::current_exception());
            result.failedSteps << name;
        }
        if (resumeToken)
            _saveProgress(*resumeToken, done);
    }
    // A row a step brought back must not keep the tombstone an earlier merge left for it.
    dropTombstonesOfLiveCatalogueRows(m_db);
    result.cropsAfter = _countCrops();
    return result;
}

// Counts each kind of work against the tables as they are now, not as earlier steps would leave
// them. Work that only appears once another step has run is therefore not in the total.
CatalogUpdateResult CatalogUpdateService::previewAll() {
    CatalogTopUpService topUp(m_db);
    SeedLoader loader(m_db);
    CatalogUpdateResult r;
    r.cropsAdded = static_cast<int>(topUp.preview().size());
    for (const auto& addition : topUp.previewNewVarieties())
        r.varietiesAdded += static_cast<int>(addition.missing.size());
    r.varietiesEnriched = topUp.previewVarietyEnrichments();
    r.categoriesRealigned = topUp.previewCategoryFixes();
    r.cropRenames = topUp.renameStalePresetCrops(true);
    r.akaEnriched = topUp.enrichExistingCropsAka(true);
    // The run's own checks, so a group it would leave apart is not reported as pending.
    r.presetCropsDeduped = loader.dedupePresetCrops(true);
    r.varietiesPruned = topUp.pruneStalePresetVarieties(true);
    r.lifecycleRulesBackfilled = topUp.backfillMissingLifecycleRules(true);
    r.lifecycleRulesDeduped = loader.dedupePresetLifecycleRules(true);
    r.varietiesReparented = loader.reparentCatalogVarieties(true);
    r.varietyLatinsCleared = loader.repairVarietyLatins(true);
    r.catalogIdsStamped = loader.stampCatalogIds(true);
    r.orphanedRemindersPruned = orphanedLifecycleReminders(m_db);
    // Collects the seven steps whose count kSteps does not keep. A new step of that kind needs a
    // term here, or its pending work would trigger no second pass and markCurrent would not see
    // it.
    r.otherChanges =
        loader.repairCropNames(true) +
        countRolledBack(m_db, [&] { return loader.mergeImportedDuplicateCrops(); }) +
        missingShippedCrops(m_db, topUp, {QStringLiteral("Hot pepper"), QStringLiteral("Sweet pepper")}) +
        countRolledBack(m_db, [&] { return loader.consolidatePepperCrops(); }) +
        countRolledBack(m_db, [&] { return CropAdminService(m_db).dedupeSameNameVarieties(); }) +
        loader.foldWithdrawnBreeds(true) + loader.repairShippedBreedWords(true);
    return r;
}

// Accepts the shipped catalogue without running the steps, but only if the preview finds nothing
// to do. On false, the stored fingerprint and progress are left as they were.
bool CatalogUpdateService::markCurrent() {
    const QString fingerprint = bundledFingerprint();
    if (previewAll().pendingTotal() > 0)
        return false;
    storeApplied(fingerprint);
    return true;
}

} // namespace vd
