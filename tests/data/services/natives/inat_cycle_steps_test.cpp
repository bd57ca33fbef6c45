#include "data/services/natives/inat_cycle_steps.h"

#include "data/helpers/cache_store.h"
#include "data/repositories/user_profile_repository.h"

#include "data/services/inaturalist/inat_fakes.h"
#include "data/tables/crops_table.h"
#include "data/tables/inat_observations_table.h"
#include "data/tables/inat_sync_state_table.h"
#include "data/tables/kv_cache_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/user_profile_table.h"
#include "data/tables/varieties_table.h"
#include "platform/clock.h"
#include "support/fake_plugins.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace vd {
namespace {

using test::InatFakes;
using test::results;

const QDateTime kCycleNow = QDateTime(QDate(2026, 6, 15), QTime(10, 0));

// A crop and its "Unspecified" variety ("<id>-unspec").
void addCycleCrop(GardenDatabase& db, const QString& id, const QString& name) {
    db.crops().insert(CropsCompanion{.id = id, .name = name});
    db.varieties().insert(VarietiesCompanion{.id = id + QStringLiteral("-unspec"),
                                             .cropId = id,
                                             .name = QStringLiteral("Unspecified"),
                                             .isDefault = true});
}

Planting cyclePlantingOf(GardenDatabase& db, const QString& id) {
    return *db.plantings().findById(id);
}

class InatCycleSteps : public ::testing::Test {
protected:
    InatCycleSteps() {
        test::addGardenProfile(db(), {.latitude = 45.0, .longitude = -93.0});
        test::addProperty(db(), QStringLiteral("home"), 0, 45.0, -93.0);
    }
    GardenDatabase& db() { return m_db.db(); }
    UserProfileData profile() { return *UserProfileRepository(db()).loadActiveLocationProfile(); }
    void user(const char* name = "ana") {
        m_platform.preferences->strings[QStringLiteral("apikey.inaturalistUsername")] =
            QString::fromLatin1(name);
    }
    // A county and state, counts and one wild observation far outside any boundary near home.
    void answerEverything() {
        m_fakes.json(QStringLiteral("/places/nearby"),
                     test::object(R"({"results":{"standard":[{"id":901,"admin_level":20,"name":"Hennepin"},
                                                              {"id":38,"admin_level":10,"name":"Minnesota"}]}})"));
        m_fakes.json(QStringLiteral("/observations/species_counts"),
                     test::object(R"({"total_results":500})"));
        m_fakes.json(QStringLiteral("/observations/observers"),
                     test::object(R"({"results":[{"species_count":9}]})"));
        m_fakes.json(QStringLiteral("/observations"),
                     test::object(R"({"results":[{"id":1,"location":"47.0,-90.0","observed_on":"2026-06-01",
                                                  "taxon":{"id":7,"name":"Turdus migratorius"}}]})"));
        m_fakes.json(QStringLiteral("/taxa/7"), test::object(R"({"results":[]})"));
    }
    void stamp(const char* key, const QDateTime& at) {
        db().kvCache().insertOnConflictUpdate(KvCacheCompanion{
            .key = QString::fromLatin1(key), .value = at.toString(Qt::ISODate), .updatedAt = at});
    }
    std::optional<QString> stampText(const char* key) {
        const auto row = db().kvCache().selectOne(QStringLiteral("\"key\" = ?"), {QString::fromLatin1(key)});
        return row ? std::optional<QString>(row->value) : std::nullopt;
    }
    std::optional<InatSyncStateData> state() { return db().inatSyncState().findById(QStringLiteral("home")); }

    test::FakePlatform m_platform;
    ScopedClock m_clock{kCycleNow};
    test::TempDatabase m_db;
    InatFakes m_fakes;
};

TEST_F(InatCycleSteps, WithoutAUserNameTheSyncWritesNothing) {
    answerEverything();
    _runInatSync(db(), profile(), 24);
    EXPECT_FALSE(state());
    EXPECT_TRUE(db().inatObservations().all().empty());
    EXPECT_EQ(m_fakes.total(), 0);
}

TEST_F(InatCycleSteps, ASyncOfADayAgoIsSkippedByTheCycleButNotByHand) {
    user();
    answerEverything();
    db().inatSyncState().insert(InatSyncStateCompanion{.id = QStringLiteral("home"),
                                                       .propertyId = QStringLiteral("home"),
                                                       .lastSyncedAt = kCycleNow.addSecs(-23 * 3600)});
    CacheStore(db()).write(QStringLiteral("pest_obs_counts.901"), nlohmann::ordered_json::object());
    _runInatSync(db(), profile(), 24);
    EXPECT_EQ(m_fakes.count(QStringLiteral("/observations")), 0);
    EXPECT_TRUE(syncInaturalistNow(db()));
    EXPECT_FALSE(
        CacheStore(db()).read(QStringLiteral("pest_obs_counts.901"))); // the pest counts are asked afresh
    EXPECT_EQ(m_fakes.count(QStringLiteral("/observations")), 2);
    EXPECT_EQ(state()->lastSyncedAt, kCycleNow);
}

TEST_F(InatCycleSteps, ABrokenBoundarySyncsWithoutOne) {
    user();
    answerEverything();
    db().properties().update(PropertiesCompanion{.polygonJson = QStringLiteral("[[45,-93],[45.1,")},
                             QStringLiteral("id = 'home'"));
    _runInatSync(db(), profile(), 24);
    EXPECT_EQ(db().inatObservations().all().size(), 1u); // far outside, kept: there is no boundary

    db().properties().update(
        PropertiesCompanion{.polygonJson = QStringLiteral("[[44.9,-93.1],[44.9,-92.9],[45.1,-92.9]]")},
        QStringLiteral("id = 'home'"));
    syncInaturalistNow(db());
    EXPECT_TRUE(db().inatObservations().all().empty());
}

TEST_F(InatCycleSteps, AFailedSyncIsWrittenToTheStateRow) {
    user();
    answerEverything();
    m_fakes.on(QStringLiteral("/observations"), {.status = 500});
    _runInatSync(db(), profile(), 24);
    ASSERT_TRUE(state());
    ASSERT_TRUE(state()->lastError);
    EXPECT_TRUE(state()->lastError->contains(QLatin1String("500"))) << state()->lastError->toStdString();
    EXPECT_FALSE(state()->lastSyncedAt);
}

TEST_F(InatCycleSteps, AStaleStampWithNothingPendingIsRenewedWithoutARequest) {
    stamp(kNativeAutoclassifyStampKey, kCycleNow.addSecs(-25 * 3600));
    _maybeAutoClassifyNatives(db(), profile());
    EXPECT_EQ(stampText(kNativeAutoclassifyStampKey), kCycleNow.toString(Qt::ISODateWithMs));
    EXPECT_EQ(m_fakes.total(), 0);

    stamp(kNameResolutionStampKey, kCycleNow.addDays(-6));
    addCycleCrop(db(), QStringLiteral("t"), QStringLiteral("Tomato"));
    _maybeResolveExactNames(db());
    EXPECT_EQ(m_fakes.total(), 0);
    stamp(kNameResolutionStampKey, kCycleNow.addDays(-8));
    _maybeResolveExactNames(db());
    EXPECT_EQ(m_fakes.count(QStringLiteral("/taxa")), 1);
    EXPECT_EQ(stampText(kNameResolutionStampKey), kCycleNow.toString(Qt::ISODateWithMs));
}

TEST_F(InatCycleSteps, OfflineEveryStepEndsAtOnceAndLeavesARetry) {
    user();
    addCycleCrop(db(), QStringLiteral("t"), QStringLiteral("Tomato"));
    test::addPlantRow(db(), {.id = QStringLiteral("p"),
                             .varietyId = QStringLiteral("t-unspec"),
                             .propertyId = QStringLiteral("home")});
    for (const char* path : {"/v1/places/nearby", "/v1/observations", "/v1/taxa", "/v1/places/38"})
        m_fakes.server().on(QString::fromLatin1(path), {.drop = true});
    QElapsedTimer timer;
    timer.start();
    runInatSteps(db(), profile());
    EXPECT_LT(timer.elapsed(), 5000);
    ASSERT_TRUE(state());
    EXPECT_TRUE(state()->lastError); // why the sync did not happen
    EXPECT_FALSE(stampText(kNativeAutoclassifyStampKey));
    EXPECT_FALSE(stampText(kNameResolutionStampKey));
    EXPECT_FALSE(cyclePlantingOf(db(), QStringLiteral("p")).isNative);
    EXPECT_LE(m_fakes.total(), 8); // one unanswered request per service object (Qt retries each once)
}

TEST_F(InatCycleSteps, AStartWithAUserNameFillsPlacesObservationsFlagsAndNames) {
    user();
    answerEverything();
    addCycleCrop(db(), QStringLiteral("t"), QStringLiteral("Tomato"));
    test::addPlantRow(db(), {.id = QStringLiteral("p"),
                             .varietyId = QStringLiteral("t-unspec"),
                             .propertyId = QStringLiteral("home")});
    m_fakes.handle(QStringLiteral("/taxa"), [](const test::LocalHttpServer::Request&) {
        return InatFakes::body(test::object(
            R"({"results":[{"id":55,"name":"Solanum lycopersicum","preferred_common_name":"Tomato"}]})"));
    });
    m_fakes.handle(QStringLiteral("/taxa/55"), [](const test::LocalHttpServer::Request& r) {
        if (r.query.hasQueryItem(QStringLiteral("place_id")))
            return InatFakes::body(test::object(
                R"({"results":[{"establishment_means":{"establishment_means":"introduced"}}]})"));
        return InatFakes::body(test::object(R"({"results":[{}]})"));
    });
    runInatSteps(db(), profile());
    ASSERT_TRUE(state());
    EXPECT_EQ(state()->statePlaceId, 38);
    EXPECT_EQ(state()->countyName, QStringLiteral("Hennepin"));
    EXPECT_EQ(db().inatObservations().all().size(), 1u);
    EXPECT_EQ(cyclePlantingOf(db(), QStringLiteral("p")).isNative, false);
    EXPECT_EQ(cyclePlantingOf(db(), QStringLiteral("p")).nativeEstablishment, QStringLiteral("introduced"));
    EXPECT_EQ(db().crops().findById(QStringLiteral("t"))->latinName, QStringLiteral("Solanum lycopersicum"));
    EXPECT_TRUE(stampText(kNativeAutoclassifyStampKey));
    EXPECT_TRUE(stampText(kNameResolutionStampKey));
}

TEST_F(InatCycleSteps, ANewPlantingIsClassifiedByItsCropsNameUnlessAlreadyFlagged) {
    addCycleCrop(db(), QStringLiteral("b"), QStringLiteral("Bee balm"));
    test::addPlantRow(db(), {.id = QStringLiteral("p1"),
                             .varietyId = QStringLiteral("b-unspec"),
                             .propertyId = QStringLiteral("home")});
    test::addPlantRow(db(), {.id = QStringLiteral("p2"),
                             .varietyId = QStringLiteral("b-unspec"),
                             .propertyId = QStringLiteral("home")});
    db().plantings().update(PlantingsCompanion{.isNative = false}, QStringLiteral("id = 'p2'"));
    db().inatSyncState().insert(InatSyncStateCompanion{
        .id = QStringLiteral("home"), .propertyId = QStringLiteral("home"), .statePlaceId = 38});
    m_fakes.handle(QStringLiteral("/taxa"), [](const test::LocalHttpServer::Request& r) {
        if (r.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded) != QLatin1String("Bee balm"))
            return InatFakes::body(results({}));
        return InatFakes::body(test::object(R"({"results":[{"id":60}]})"));
    });
    m_fakes.json(QStringLiteral("/taxa/60"),
                 test::object(R"({"results":[{"establishment_means":{"establishment_means":"native"}}]})"));
    classifyPlantingNativeNow(db(), QStringLiteral("p1"));
    classifyPlantingNativeNow(db(), QStringLiteral("p2"));
    classifyPlantingNativeNow(db(), QStringLiteral("missing"));
    EXPECT_EQ(cyclePlantingOf(db(), QStringLiteral("p1")).isNative, true);
    EXPECT_EQ(cyclePlantingOf(db(), QStringLiteral("p1")).nativeSource, NativeSource::inaturalist);
    EXPECT_EQ(cyclePlantingOf(db(), QStringLiteral("p2")).isNative, false);
    EXPECT_EQ(cyclePlantingOf(db(), QStringLiteral("p2")).nativeSource, NativeSource::unknown);
}

} // namespace
} // namespace vd

namespace vd {
namespace {

TEST_F(InatCycleSteps, ALockedKeyStoreLeavesOutOnlyTheServicesThatNeedAKey) {
    m_platform.secrets->available = false;
    addCycleCrop(db(), QStringLiteral("t"), QStringLiteral("Tomato"));
    test::addPlantRow(db(), {.id = QStringLiteral("p"),
                             .varietyId = QStringLiteral("t-unspec"),
                             .propertyId = QStringLiteral("home")});
    db().inatSyncState().insert(InatSyncStateCompanion{
        .id = QStringLiteral("home"), .propertyId = QStringLiteral("home"), .statePlaceId = 38});
    m_fakes.json(QStringLiteral("/taxa"), test::object(R"({"results":[{"id":55}]})"));
    m_fakes.json(
        QStringLiteral("/taxa/55"),
        test::object(R"({"results":[{"establishment_means":{"establishment_means":"introduced"}}]})"));
    _maybeAutoClassifyNatives(db(), profile());
    EXPECT_EQ(cyclePlantingOf(db(), QStringLiteral("p")).isNative, false);
    EXPECT_TRUE(stampText(kNativeAutoclassifyStampKey));
}

} // namespace
} // namespace vd
