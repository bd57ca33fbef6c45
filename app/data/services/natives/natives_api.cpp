/*
 * Gives callers asynchronous access to the native plant services, each call building a short-lived
 * service inside its task. Work on the local database goes through onData, while calls that may
 * wait for a web service go through onWorker. The two FloraAPI calls read the key first and turn
 * exceptions into a message within a successful Result, so their callers have to look at that
 * message as well as at the Result.
 */
#include "data/services/natives/public/natives_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/helpers/friendly_error.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/natives/flora_discovery_service.h"
#include "data/services/natives/native_catalogue_service.h"
#include "data/services/natives/native_status_service.h"
#include "platform/http_error.h"

namespace vd {

namespace {
// No answer at all (offline, a time-out) in the user's words.
constexpr const char* kFloraUnreachable = "Could not reach FloraAPI.";
} // namespace

NativesApi::NativesApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<QSet<QString>>> NativesApi::watchCropNameKeys() const {
    return NativeCatalogueService(*m_db).watchCropKeys();
}

QFuture<Result<NativeAdded>> NativesApi::addToCatalogue(FloraNativePlant plant,
                                                        std::optional<QString> existingCropId) const {
    // The task holds its own shared pointer to the database and its own copy of the arguments, so
    // it does not depend on this object or the caller still existing when it runs.
    return onData([db = m_db, plant = std::move(plant), existingCropId] {
        return NativeCatalogueService(*db).addToCatalogue(plant, existingCropId);
    });
}

QFuture<Result<std::optional<QString>>> NativesApi::stateCode() const {
    return onData([db = m_db] { return NativeCatalogueService(*db).stateCode(); });
}

QFuture<Result<std::optional<NativeStatus>>> NativesApi::nativeStatus(QString latinName,
                                                                      bool cachedOnly) const {
    // With cachedOnly, an empty optional means there is no fresh answer, while a stored unknown
    // comes back as a value.
    if (cachedOnly)
        return onData([db = m_db, latinName] { return NativeStatusService(*db).cachedStatusFor(latinName); });
    // The look-up asks iNaturalist and remembers its answer in one go: a worker of its own, so
    // that the data thread is not held up while it answers.
    return onWorker([db = m_db, latinName] {
        // Wrapped so that both branches return the same future type. Here the optional always
        // holds a status, with unknown standing for a failed look-up too.
        return std::optional<NativeStatus>(NativeStatusService(*db).statusFor(latinName));
    });
}

QFuture<Result<NativesFetch>> NativesApi::nativesOfState(QString state) const {
    // Captures only the state: this call needs neither the database nor this object.
    return onWorker([state]() -> Result<NativesFetch> {
        try {
            const auto key = ApiKeyStorage().read(ApiProvider::floraapi);
            // A missing and an empty key are treated alike: the user is told where to add one and
            // no request is made.
            if (!key || key->isEmpty())
                return NativesFetch{
                    {},
                    QStringLiteral(
                        "Add your FloraAPI key in Settings → API keys to enable native suggestions.")};
            // No season or habit is chosen here. The empty second field marks success, which tells
            // a state without results from a failure, where the list is empty but a message is
            // set.
            return NativesFetch{
                FloraDiscoveryService(*key).nativesForState(state, floweringSeasonToApi(std::nullopt),
                                                            habitBucketToApi(std::nullopt)),
                std::nullopt};
        } catch (const FloraDiscoveryException& e) {
            // The discovery service's own message is shown unchanged.
            return NativesFetch{{}, e.message()};
        } catch (const HttpError& e) {
            // Being offline gets a fixed sentence; other HTTP errors take their wording from
            // friendlyError.
            if (e.isOffline())
                return NativesFetch{{}, QString::fromLatin1(kFloraUnreachable)};
            // current_exception refers to the caught error only while a handler is running, so the
            // wording has to be made here.
            return NativesFetch{{}, friendlyError(std::current_exception(), QStringLiteral("suggestions"))};
        } catch (...) {
            return NativesFetch{{}, friendlyError(std::current_exception(), QStringLiteral("suggestions"))};
        }
    });
}

QFuture<Result<NativeDetailFetch>> NativesApi::speciesDetail(QString identifier) const {
    return onWorker([identifier]() -> Result<NativeDetailFetch> {
        try {
            const auto key = ApiKeyStorage().read(ApiProvider::floraapi);
            if (!key || key->isEmpty())
                return NativeDetailFetch{std::nullopt,
                                         QStringLiteral("Add your FloraAPI key in Settings → API keys.")};
            // The key is read again for each call, so a key added or changed in the settings
            // applies to the next request without a restart.
            return NativeDetailFetch{FloraDiscoveryService(*key).speciesDetail(identifier), std::nullopt};
        } catch (const FloraDiscoveryException& e) {
            return NativeDetailFetch{std::nullopt, e.message()};
        } catch (const HttpError& e) {
            // Tested before the generic handlers, which would show the raw error text instead of
            // the plain offline sentence.
            if (e.isOffline())
                return NativeDetailFetch{std::nullopt, QString::fromLatin1(kFloraUnreachable)};
            return NativeDetailFetch{std::nullopt, QStringLiteral("Could not load detailed info: ") +
                                                       QString::fromUtf8(e.what())};
        } catch (const std::exception& e) {
            return NativeDetailFetch{std::nullopt, QStringLiteral("Could not load detailed info: ") +
                                                       QString::fromUtf8(e.what())};
        } catch (...) {
            // Something thrown that is not a std::exception carries no text to append, so the
            // sentence stands alone.
            return NativeDetailFetch{std::nullopt, QStringLiteral("Could not load detailed info.")};
        }
    });
}

} // namespace vd
