/*
 * Offers the insight cards' reads and the observation sync as futures that carry either a value or
 * a failure. Plain database reads go through onData. Calls that also need the key storage or
 * another service run through onWorker and pass database steps to awaitData, which they wait for
 * before going on. Each job that uses the database holds its own shared pointer to it, so the
 * database outlives the job even if this object is destroyed first. Some failures end a call,
 * while others just leave a part of the answer empty.
 */
#include "data/services/insights/public/insights_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/repositories/inat_sync_state_repository.h"
#include "data/services/advisories/biologicals_advisor.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/apiary/hive_attention_digest.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/insights/biodiversity_card_service.h"
#include "data/services/insights/causes_of_death_service.h"
#include "data/services/insights/climate_summary_service.h"
#include "data/services/insights/soil_summary_service.h"
#include "data/services/insights/week_digest_inputs.h"
#include "data/services/irrigation/irrigation_advisor.h"
#include "data/services/natives/inat_cycle_steps.h"
#include "data/services/tasks/weekly_digest_service.h"
#include "data/services/weather/pest_alert_service.h"
#include "data/tables/inat_sync_state_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

namespace vd {

namespace {
// The pest card lists the first four alerts; the rest go to the weekly digest.
constexpr std::size_t kPestAlertsShown = 4;
} // namespace

InsightsApi::InsightsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

const QSet<QString>& InsightsApi::soilSummaryTables() {
    return SoilSummaryService::tables();
}

const QSet<QString>& InsightsApi::climateSummaryTables() {
    return ClimateSummaryService::tables();
}

const QSet<QString>& InsightsApi::causesOfDeathTables() {
    return CausesOfDeathService::tables();
}

const QSet<QString>& InsightsApi::biodiversityTables() {
    return BiodiversityCardService::tables();
}

QFuture<Result<SoilSummary>> InsightsApi::soilSummary(std::optional<QString> scopePropertyId) const {
    return onData([db = m_db, scopePropertyId] {
        return SoilSummaryService(*db).summary(scopePropertyId, Clock::now());
    });
}

// Works in two steps: the stored summary and the coordinates are read together in one data job,
// then the growing window is resolved outside it, so that lookup does not hold up the data job.
// Without coordinates, or when the lookup fails, the summary is returned with no season.
QFuture<Result<ClimateSummary>> InsightsApi::climateSummary() const {
    return onWorker([db = m_db]() -> Result<ClimateSummary> {
        struct Stored {
            ClimateSummary summary;
            std::optional<std::pair<double, double>> at;
        };
        Result<Stored> stored = awaitData([db] {
            ClimateSummaryService service(*db);
            return Stored{service.stored(Clock::now()), service.coordinates()};
        });
        // A failed database read ends the call, unlike a failed season lookup, because there is no
        // summary to show without it.
        if (!stored.ok())
            return stored.failure();
        Stored found = std::move(stored).value();
        if (found.at) {
            // Never failing: no answer in time gives no season.
            const auto window = caughtFailure(
                [&] { return FrostDateService().resolveGrowingWindow(found.at->first, found.at->second); });
            if (window.ok())
                ClimateSummaryService::addSeason(found.summary, window.value());
        }
        return found.summary;
    });
}

QFuture<Result<std::vector<CauseOfDeathCount>>>
InsightsApi::causesOfDeath(DeathWindow window, std::optional<QString> scopePropertyId) const {
    return onData([db = m_db, window, scopePropertyId] {
        return CausesOfDeathService(*db).causes(window, scopePropertyId, Clock::now());
    });
}

QFuture<Result<std::vector<CauseOfDeathEntry>>>
InsightsApi::deathsForCause(DeathsForCauseKey key, std::optional<QString> scopePropertyId) const {
    return onData([db = m_db, key, scopePropertyId] {
        return CausesOfDeathService(*db).deathsFor(key, scopePropertyId, Clock::now());
    });
}

// The user name lives in the key storage, so it is read before the data job and just its presence
// is passed on. A storage failure is returned as a failure and not shown as a missing name; a name
// of blanks counts as missing.
QFuture<Result<BiodiversityCardData>> InsightsApi::biodiversity() const {
    return onWorker([db = m_db]() -> Result<BiodiversityCardData> {
        const auto name =
            caughtFailure([] { return ApiKeyStorage().read(ApiProvider::inaturalistUsername); });
        if (!name.ok())
            return name.failure();
        const bool hasUsername = name.value() && !name.value()->trimmed().isEmpty();
        return awaitData([db, hasUsername] { return BiodiversityCardService(*db).read(hasUsername); });
    });
}

QFuture<Result<std::vector<InatObservation>>> InsightsApi::recentObservations() const {
    return onData([db = m_db] { return BiodiversityCardService(*db).recentObservations(Clock::now()); });
}

// Checks its preconditions in order and stops at the first unmet one. A missing user name or an
// unknown county is a successful answer with no alerts, told by the flags hasUsername and
// countyKnown, so the card can say what is needed. Failures are kept for reads that really went
// wrong.
QFuture<Result<PestAlertsBundle>> InsightsApi::pestAlerts() const {
    return onWorker([db = m_db]() -> Result<PestAlertsBundle> {
        const auto name =
            caughtFailure([] { return ApiKeyStorage().read(ApiProvider::inaturalistUsername); });
        if (!name.ok())
            return name.failure();
        PestAlertsBundle bundle;
        bundle.hasUsername = name.value() && !name.value()->trimmed().isEmpty();
        if (!bundle.hasUsername)
            return bundle;
        // The county is known once a sync has stored its place id in the active property's state.
        const Result<bool> known = awaitData([db] {
            const auto state = InatSyncStateRepository(*db).forActiveProperty();
            return state && state->countyPlaceId.has_value();
        });
        if (!known.ok())
            return known.failure();
        bundle.countyKnown = known.value();
        if (!bundle.countyKnown)
            return bundle;
        // Anything thrown while the alerts are fetched becomes the failure of the whole call.
        return caughtFailure([&] {
            PestAlertResult result = PestAlertService(*db).alerts();
            bundle.alerts = std::move(result.alerts);
            bundle.fromCache = result.fromCache;
            bundle.offline = result.offline;
            bundle.asOf = result.asOf;
            BiologicalsAdvisor advisor;
            // Looks up controls just for the alerts the card lists: with six alerts the indexes 0
            // to 3 are asked for, but all six stay in the bundle. The bound on size covers shorter
            // lists.
            for (std::size_t i = 0; i < bundle.alerts.size() && i < kPestAlertsShown; ++i) {
                const QString& name = bundle.alerts[i].pest.commonName;
                // Caught for each pest on its own, so one failed lookup leaves that pest without
                // an entry and the others keep theirs. Entries are keyed by common name, so alerts
                // that share a name share one entry.
                const auto found = caughtFailure([&] { return advisor.biocontrolsForPest(name); });
                if (found.ok())
                    bundle.biocontrols[name] = found.value();
            }
            return bundle;
        });
    });
}

// Collects the pest alerts and the irrigation advice first, then computes the digest from both in
// a data job. The two inputs are optional: the digest is still made when either is absent. A pest
// problem is reported beside it in pestFailure, and a failed irrigation computation just leaves
// the advice out. A failed database read or digest computation fails the whole call.
QFuture<Result<WeekDigestAnswer>> InsightsApi::weekDigest() const {
    return onWorker([db = m_db]() -> Result<WeekDigestAnswer> {
        WeekDigestAnswer answer;
        std::vector<PestAlert> pests;
        const auto name =
            caughtFailure([] { return ApiKeyStorage().read(ApiProvider::inaturalistUsername); });
        // An unreadable user name is noted as a pest failure, while a name that is not set gives
        // no alerts and no note.
        if (!name.ok()) {
            answer.pestFailure = name.failure().message;
        } else if (name.value() && !name.value()->trimmed().isEmpty()) {
            const auto found = caughtFailure([&] { return PestAlertService(*db).alerts(); });
            if (found.ok())
                pests = found.value().alerts;
            else
                answer.pestFailure = found.failure().message;
        }
        const Result<std::optional<WeekIrrigationInputs>> read =
            awaitData([db] { return WeekIrrigationInputs::read(*db, Clock::now()); });
        if (!read.ok())
            return read.failure();
        std::optional<IrrigationRecommendation> irrigation;
        // An empty value means the read worked but there was nothing to compute advice from, which
        // is not a failure.
        if (const auto& in = read.value()) {
            const auto advice = caughtFailure([&] {
                return IrrigationAdvisor(db.get()).compute(in->days, in->config, in->drought, in->zone,
                                                           in->latitude, in->longitude);
            });
            if (advice.ok())
                irrigation = advice.value();
        }
        // Advice and alerts are captured by copy, so the data job does not depend on this job's
        // local variables.
        const Result<WeeklyDigest> computed = awaitData([db, irrigation, pests] {
            const AppLocalizations& texts = AppLocalizations::ofOrTemplate();
            return WeeklyDigestService(*db, texts)
                .compute(irrigation, pests, HiveAttentionDigest::entries(*db, texts, Clock::now()));
        });
        if (!computed.ok())
            return computed.failure();
        answer.digest = computed.value();
        return answer;
    });
}

QFuture<Result<std::vector<BiocontrolEntry>>> InsightsApi::biocontrolsForPest(QString pestName) const {
    return onWorker([pestName] { return BiologicalsAdvisor().biocontrolsForPest(pestName); });
}

// Takes the start time before the sync runs, as the error check compares it with the stored sync
// time. It is cut to whole seconds: a run started at 12:00:00.700 and stored as 12:00:00 would
// otherwise look older than its own start, and a mere note would be reported as an error.
QFuture<Result<InatSyncOutcome>> InsightsApi::syncInaturalist() const {
    return onWorker([db = m_db] {
        InatSyncOutcome outcome;
        // Stored times have whole seconds.
        const QDateTime startedAt = QDateTime::fromSecsSinceEpoch(Clock::now().toSecsSinceEpoch());
        outcome.succeeded = syncInaturalistNow(*db);
        // The step writes its failure into the sync state and still answers true.
        outcome.error = BiodiversityCardService(*db).syncErrorSince(startedAt);
        // An error found in the state overrides the step's own answer, so succeeded and error
        // never contradict each other.
        if (outcome.error)
            outcome.succeeded = false;
        return outcome;
    });
}

} // namespace vd
