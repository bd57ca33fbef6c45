/*
 * Pulls iNaturalist data into the garden database and fills in native flags and crop names. In the
 * cycle, control enters at runInatSteps, which stores the place ids first because the classifier
 * reads the state place from the database. Classification and name completion are spaced by stamps
 * in the key-value cache, the observation pull by the last sync time in its state row. A stamp is
 * written only at the end of a step that got through, so a failed step is due again in the next
 * cycle. Classifying a single planting and the manual sync reuse the same helpers outside the
 * cycle.
 */
#include "data/services/natives/inat_cycle_steps.h"

#include "data/db/garden_database.h"
#include "data/db/singleton_row_id.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/redact_secrets.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/inat_sync_state_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/inaturalist/inaturalist_service.h"
#include "data/services/inaturalist/inaturalist_sync.h"
#include "data/services/natives/native_classifier.h"
#include "data/services/plant_names/name_resolution_service.h"
#include "data/services/weather/pest_alert_service.h"

#include "data/tables/crops_table.h"
#include "data/tables/inat_sync_state_table.h"
#include "data/tables/kv_cache_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/user_profile_table.h"
#include "data/tables/varieties_table.h"
#include "platform/clock.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace vd {

namespace {

// Without noquote() the debug stream would put the line in quotation marks and escape its special
// characters.
void printInatStep(const QString& line) {
    qInfo().noquote() << line;
}

// Call this only inside a catch block, because std::current_exception() is null elsewhere. Error
// text passes through redactSecrets here before it is printed or stored in the state row.
QString currentStepError() {
    return redactSecrets(exceptionText(std::current_exception()));
}

// A missing row and a text that does not parse both give null, so a damaged stamp counts as "has
// not run yet" and the step goes ahead.
std::optional<QDateTime> readStamp(GardenDatabase& db, const char* key) {
    // KEY is an SQL keyword, hence the quoted column name.
    const auto row = db.kvCache().selectOne(QStringLiteral("\"key\" = ?"), {QString::fromLatin1(key)});
    if (!row)
        return std::nullopt;
    const QDateTime at = QDateTime::fromString(row->value.trimmed(), Qt::ISODateWithMs);
    return at.isValid() ? std::optional<QDateTime>(at) : std::nullopt;
}

// Plain ISO text, not JSON: other readers of these stamps parse the text itself.
void writeStamp(GardenDatabase& db, const char* key) {
    // One clock reading serves both the stamp and updatedAt, so the two columns describe the same
    // moment.
    const QDateTime now = Clock::now();
    db.kvCache().insertOnConflictUpdate(
        KvCacheCompanion{.key = QString::fromLatin1(key),
                         .value = asPropertyTime(now).toString(Qt::ISODateWithMs),
                         .updatedAt = now});
}

// A missing stamp is not young, so the step runs. The limit itself no longer counts as young: for
// 86400 seconds, an age of 86399 blocks the step and 86400 lets it run.
bool youngerThan(const std::optional<QDateTime>& stamp, qint64 seconds) {
    return stamp && stamp->secsTo(Clock::now()) < seconds;
}

// The optional keys of the extra native services: a key store that cannot answer leaves them
// out, and the classification runs on iNaturalist alone.
std::optional<QString> optionalKey(ApiKeyStorage& keys, ApiProvider provider) {
    try {
        // A blank key is treated like a missing one, and spaces around a pasted key are dropped.
        const auto key = keys.read(provider);
        return key && !key->trimmed().isEmpty() ? std::optional<QString>(key->trimmed()) : std::nullopt;
    } catch (const SecretStoreError&) {
        // Only a key store failure is absorbed here; other exceptions travel on to the step that
        // wanted the classifier.
        return std::nullopt;
    }
}

// An absent Trefle key becomes an empty string, for which classifyAll() skips its key test; an
// absent FloraAPI key stays null, which floraUsable() turns down. An unknown country becomes "US",
// and that also selects the US rules for place names and makes FloraAPI eligible.
NativeClassifier classifierFor(GardenDatabase& db, const std::optional<QString>& country) {
    ApiKeyStorage keys;
    return NativeClassifier(db, optionalKey(keys, ApiProvider::trefle).value_or(QString()),
                            optionalKey(keys, ApiProvider::floraapi),
                            country && !country->isEmpty() ? *country : QStringLiteral("US"));
}

// [[lat, lon], ...]; throws on anything else.
BoundaryPolygon decodePolygon(const QString& json) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error(error.errorString().toStdString());
    // Valid JSON of another kind, such as an object, is rejected here. An empty list passes and
    // gives a polygon without points.
    if (!doc.isArray())
        throw std::runtime_error("the polygon is not a list");
    BoundaryPolygon polygon;
    for (const QJsonValue& point : doc.array()) {
        const QJsonArray pair = point.toArray();
        // toArray() gives an empty array for a point that is not one, so the size test is harmless
        // there. Further elements are ignored: [47.6, -122.3, 12] becomes 47.6, -122.3. One bad
        // point rejects the whole polygon.
        if (!point.isArray() || pair.size() < 2 || !pair.at(0).isDouble() || !pair.at(1).isDouble())
            throw std::runtime_error("a polygon point is not a pair of numbers");
        polygon.push_back({pair.at(0).toDouble(), pair.at(1).toDouble()});
    }
    return polygon;
}

} // namespace

void ensureInatPlaceIds(GardenDatabase& db, const UserProfileData& profile) {
    if (!profile.latitude || !profile.longitude)
        return;
    try {
        const QString rowId = InatSyncStateRepository(db).rowId();
        const auto row = db.inatSyncState().findById(rowId);
        // The state place marks the row as complete, so once it is stored later calls cost a
        // database read and no request.
        if (row && row->statePlaceId)
            return;
        const auto places = INaturalistService().resolvePlaces(*profile.latitude, *profile.longitude);
        // An answer with only a county is not stored, since the check above would still see the
        // row as incomplete.
        if (!places || !places->statePlaceId)
            return;
        InatSyncStateCompanion values{.countyPlaceId = places->countyPlaceId,
                                      .countyName = places->countyName,
                                      .statePlaceId = places->statePlaceId,
                                      .stateName = places->stateName};
        // A row without a state place may already exist, so the lookup above decides between
        // changing it and creating it.
        if (row) {
            db.inatSyncState().update(values, QStringLiteral("\"id\" = ?"), {rowId});
        } else {
            values.id = rowId;
            // The singleton row belongs to no property and keeps a null propertyId. Any other row
            // id is the property's own id and goes into both columns.
            values.propertyId = rowId == QLatin1String(kSingletonRowId) ? std::optional<QString>()
                                                                        : std::optional<QString>(rowId);
            db.inatSyncState().insert(values);
        }
    } catch (...) {
        // The state place is still missing, so the next cycle asks again.
    }
}

// The user name is read outside the try block, so an exception from the key store reaches the
// caller; both callers here catch it.
void _runInatSync(GardenDatabase& db, const UserProfileData& profile, int minimumHours) {
    if (!profile.latitude || !profile.longitude)
        return;
    const auto user = ApiKeyStorage().read(ApiProvider::inaturalistUsername);
    if (!user || user->trimmed().isEmpty())
        return;
    try {
        const QString rowId = InatSyncStateRepository(db).rowId();
        const auto row = db.inatSyncState().findById(rowId);
        // The division yields whole hours. With a minimum of 24, a sync 86340 seconds ago (23 h 59
        // min) counts as 23 and is skipped, while 86400 seconds counts as 24 and runs.
        if (minimumHours != 0 && row && row->lastSyncedAt &&
            row->lastSyncedAt->secsTo(Clock::now()) / 3600 < minimumHours)
            return;
        // No active property is not an error: the pull then runs without a boundary, on the
        // profile's position alone.
        const auto propertyId = ActivePropertyRepository(db).resolve();
        std::optional<BoundaryPolygon> boundary;
        if (propertyId)
            if (const auto property = db.properties().findById(*propertyId);
                property && property->polygonJson) {
                // This inner guard keeps an unreadable polygon from failing the whole pull; the
                // boundary stays empty and the sync goes on.
                try {
                    boundary = decodePolygon(*property->polygonJson);
                } catch (const std::exception& e) {
                    printInatStep(QStringLiteral("Property polygon parse failed: ") +
                                  QString::fromUtf8(e.what()));
                }
            }
        const INaturalistService service;
        const auto report =
            INaturalistSync(db, service)
                .sync(boundary, propertyId, user->trimmed(), *profile.latitude, *profile.longitude);
        printInatStep(
            QStringLiteral("iNat sync: %1 kept (of %2 fetched)").arg(report.kept).arg(report.fetched));
        // Reached only when the pull returned normally, so a failed pull leaves the cached county
        // data in place.
        PestAlertService::invalidateCountyCache(db);
    } catch (...) {
        const QString error = currentStepError();
        printInatStep(QStringLiteral("iNat sync failed: ") + error);
        // The database may itself be the cause of the failure, so writing the note needs its own
        // guard. If no state row exists yet, the update matches nothing and the error is only
        // printed.
        try {
            db.inatSyncState().update(InatSyncStateCompanion{.lastError = error},
                                      QStringLiteral("\"id\" = ?"), {InatSyncStateRepository(db).rowId()});
        } catch (...) {
            // Only the note is lost; the next cycle tries the sync again.
        }
    }
}

void _maybeAutoClassifyNatives(GardenDatabase& db, const UserProfileData& profile) {
    if (youngerThan(readStamp(db, kNativeAutoclassifyStampKey), 24 * 3600))
        return;
    try {
        // classifyAll() builds the same ownership filter, so the count here and the run there look
        // at the same plantings.
        const auto owned = ActivePropertyRepository::ownedOrLegacy(
            QStringLiteral("\"property_id\""), ActivePropertyRepository(db).resolveReadOnly());
        // The parentheses keep the ownership condition whole; an OR inside it would otherwise
        // escape the tests on status and native flag.
        const bool pending =
            db.plantings().count(QStringLiteral("\"status\" = 'active' AND \"is_native\" IS NULL AND (") +
                                     owned.sql + u')',
                                 owned.binds) > 0;
        // With nothing pending no key is read and no request is sent, yet the stamp below is still
        // written, so the next look is a day away.
        if (pending) {
            NativeClassifier classifier = classifierFor(db, profile.countryCode);
            const ClassifyReport report = classifier.classifyAll();
            printInatStep(
                QStringLiteral(
                    "Passive native classify: %1 classified, %2 not found, %3 without distribution, %4 "
                    "unanswered")
                    .arg(report.classified)
                    .arg(report.notFound)
                    .arg(report.noDistribution)
                    .arg(report.httpError));
            if (report.trefleProblem)
                printInatStep(QStringLiteral("Passive native classify: ") + *report.trefleProblem);
            // Offline nothing was learnt: leave the stamp so the next cycle tries again.
            if (report.nothingAnswered())
                return;
        }
        // Also reached when only some plantings got an answer. The others keep their null flag and
        // are picked up by the next daily run.
        writeStamp(db, kNativeAutoclassifyStampKey);
    } catch (...) {
        printInatStep(QStringLiteral("Passive native classify failed: ") + currentStepError());
    }
}

void _maybeResolveExactNames(GardenDatabase& db) {
    if (youngerThan(readStamp(db, kNameResolutionStampKey), 7 * 24 * 3600))
        return;
    try {
        NameResolutionService names(db);
        if (names.hasPending()) {
            const int updated = names.fillExactMatches();
            printInatStep(QStringLiteral("Passive name resolution: %1 crop(s) completed").arg(updated));
            // Returning from this branch skips writeStamp below; with a stamp the step would rest
            // for seven days.
            if (names.unreachable()) {
                printInatStep(QStringLiteral(
                    "Passive name resolution: could not reach iNaturalist; trying again next cycle"));
                return;
            }
        }
        // Nothing pending counts as done too, so the next check comes a week later.
        writeStamp(db, kNameResolutionStampKey);
    } catch (...) {
        printInatStep(QStringLiteral("Passive name resolution failed: ") + currentStepError());
    }
}

void classifyPlantingNativeNow(GardenDatabase& db, const QString& plantingId) {
    try {
        const auto planting = db.plantings().findById(plantingId);
        // This tests whether a flag is set, not its value: a planting already marked as not native
        // is left alone as well.
        if (!planting || planting->isNative)
            return;
        const auto variety = db.varieties().findById(planting->varietyId);
        if (!variety)
            return;
        const auto crop = db.crops().findById(variety->cropId);
        // The first non-blank candidate wins, in the same order as in classifyAll(), so both paths
        // look up the same name. For a variety "Unspecified" of the crop "Tomato" without latin
        // names, "Tomato" is used instead of the placeholder.
        std::optional<QString> name;
        for (const auto& candidate :
             {variety->latinName, crop ? crop->latinName : std::nullopt,
              crop && variety->name == QLatin1String("Unspecified") ? std::optional<QString>(crop->name)
                                                                    : std::nullopt,
              std::optional<QString>(variety->name)})
            if (candidate && !candidate->trimmed().isEmpty()) {
                name = candidate->trimmed();
                break;
            }
        if (!name)
            return;
        // The place ids must be stored before the classifier runs, because it reads the state
        // place from the database at its first lookup. If they cannot be fetched, the
        // classification goes on without them.
        const auto profile = UserProfileRepository(db).loadActiveLocationProfile();
        if (profile)
            ensureInatPlaceIds(db, *profile);
        NativeClassifier classifier = classifierFor(db, profile ? profile->countryCode : std::nullopt);
        const NativeResolution answer = classifier.resolveLatin(*name);
        // No verdict means no write: the flag stays null and the daily step can find the planting
        // again.
        if (!answer.isNative)
            return;
        db.plantings().update(
            PlantingsCompanion{.isNative = answer.isNative,
                               .nativeSource = answer.source.value_or(NativeSource::inaturalist),
                               .nativeEstablishment = answer.establishment,
                               .updatedAt = Clock::now()},
            QStringLiteral("\"id\" = ?"), {plantingId});
    } catch (...) {
        printInatStep(QStringLiteral("Immediate native classify failed: ") + currentStepError());
    }
}

void runInatSteps(GardenDatabase& db, const UserProfileData& profile) {
    // The steps have guards of their own, but some of their work, such as reading the stamp or the
    // user name, happens before those begin. This outer guard keeps such an exception from
    // cancelling the steps that follow.
    const auto step = [](const char* failure, const auto& run) {
        try {
            run();
        } catch (...) {
            printInatStep(QString::fromLatin1(failure) + currentStepError());
        }
    };
    step("iNaturalist place ids failed: ", [&] { ensureInatPlaceIds(db, profile); });
    step("iNat sync failed: ", [&] { _runInatSync(db, profile, 24); });
    step("Passive native classify failed: ", [&] { _maybeAutoClassifyNatives(db, profile); });
    step("Passive name resolution failed: ", [&] { _maybeResolveExactNames(db); });
}

bool syncInaturalistNow(GardenDatabase& db) {
    try {
        const auto profile = UserProfileRepository(db).loadActiveLocationProfile();
        if (!profile)
            return false;
        // Zero hours switches off the age check, so the pull is not held back by a recent one.
        _runInatSync(db, *profile, 0);
        return true;
    } catch (...) {
        printInatStep(QStringLiteral("Manual iNat sync failed: ") + currentStepError());
        return false;
    }
}

// For callers without a database at hand: the one opened here lives just for this call.
bool syncInaturalistNow() {
    GardenDatabase db;
    return syncInaturalistNow(db);
}

} // namespace vd
