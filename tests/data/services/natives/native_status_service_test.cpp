/*
 * Checks how NativeStatusService keeps its answers in the cache table. A look-up needs the user's
 * state place, then uses a row that is fresh enough or asks the service and stores what it learns.
 * The clock is fixed, so the age of a row is exact, and request counts show whether the cache or
 * the network gave the answer. The fixture stores no state row; tests that need one add it first.
 */
#include "data/services/natives/native_status_service.h"

#include "data/services/natives/native_fakes.h"
#include "data/tables/native_status_cache_table.h"
#include "platform/clock.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::FakeTaxon;

const QDateTime kNativeStatusNow = QDateTime::fromSecsSinceEpoch(1'781'000'000);

class NativeStatusCaching : public ::testing::Test {
protected:
    GardenDatabase& db() { return m_db.db(); }
    // The key has to be given in its normalised lower-case form, since it is written to the table
    // as it stands.
    void cacheRow(const QString& key, NativeStatus status, int daysAgo) {
        db().nativeStatusCache().insert(
            NativeStatusCacheCompanion{.speciesKey = key,
                                       .placeId = test::kStatePlace,
                                       .status = status,
                                       .fetchedAt = kNativeStatusNow.addDays(-daysAgo)});
    }
    std::vector<NativeStatusCacheData> rows() { return db().nativeStatusCache().all(); }

    // Declared first, so the time is fixed before the database is created and until after it is
    // gone.
    ScopedClock m_clock{kNativeStatusNow};
    test::TempDatabase m_db;
    test::InatFakes m_fakes;
    test::TaxaFake m_taxa{m_fakes};
};

TEST_F(NativeStatusCaching, WithoutAStatePlaceEveryNameIsUnknownAndNothingIsWritten) {
    // The fake knows this plant as native, so "unknown" below comes from the lacking state place
    // and not from a lacking taxon.
    m_taxa.add(QStringLiteral("Ilex opaca"), {.id = 1, .stateMeans = QStringLiteral("native")});
    NativeStatusService service(db());
    EXPECT_EQ(service.statusFor(QStringLiteral("Ilex opaca")), NativeStatus::unknown);
    EXPECT_FALSE(service.cachedStatusFor(QStringLiteral("Ilex opaca")));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(m_fakes.total(), 0);
}

TEST_F(NativeStatusCaching, AnswersStayFreshThirtyDaysWhenUnknownAndHalfAYearOtherwise) {
    test::addStateRow(db());
    m_taxa.add(QStringLiteral("Ilex opaca"), {.id = 1, .stateMeans = QStringLiteral("native")});
    struct Case {
        NativeStatus stored;
        int daysAgo;
        bool asks;
    };
    // The pairs sit one day either side of the limits of 30 and 180 days. The invasive row at 100
    // days shows that the longer limit is not for native plants alone.
    for (const Case& c : {Case{NativeStatus::unknown, 29, false}, Case{NativeStatus::unknown, 31, true},
                          Case{NativeStatus::native, 179, false}, Case{NativeStatus::native, 181, true},
                          Case{NativeStatus::invasive, 100, false}}) {
        db().nativeStatusCache().deleteWhere();
        m_fakes.server().clearRequests();
        cacheRow(QStringLiteral("ilex opaca"), c.stored, c.daysAgo);
        NativeStatusService service(db());
        // Has to come before statusFor, which renews a stale row and would make it look fresh
        // here.
        EXPECT_EQ(service.cachedStatusFor(QStringLiteral("Ilex opaca")).has_value(), !c.asks) << c.daysAgo;
        const NativeStatus status = service.statusFor(QStringLiteral("Ilex opaca"));
        EXPECT_EQ(status, c.asks ? NativeStatus::native : c.stored) << c.daysAgo;
        // For the native row of 181 days the status is the same either way, so the request count
        // and the new fetchedAt are what reveal the renewal.
        EXPECT_EQ(m_fakes.count(QStringLiteral("/taxa")), c.asks ? 1 : 0) << c.daysAgo;
        // One row means that the stale one was replaced, not joined by a second. As an ASSERT it
        // also keeps front() from being called on an empty vector.
        ASSERT_EQ(rows().size(), 1u);
        if (c.asks) {
            EXPECT_EQ(rows().front().fetchedAt, kNativeStatusNow);
        }
    }
}

TEST_F(NativeStatusCaching, TheAnswerMapsToAStatusAndIsStoredWithItsMeansAndSource) {
    test::addStateRow(db());
    m_taxa.add(QStringLiteral("Lonicera japonica"), {.id = 2, .stateMeans = QStringLiteral("invasive")});
    m_taxa.add(QStringLiteral("Poa annua"), {.id = 3, .stateMeans = QStringLiteral("introduced")});
    NativeStatusService service(db());
    EXPECT_EQ(service.statusFor(QStringLiteral("Lonicera japonica")), NativeStatus::invasive);
    EXPECT_EQ(service.statusFor(QStringLiteral("Poa annua")), NativeStatus::introduced);
    const auto row = db().nativeStatusCache().selectOne(QStringLiteral("species_key = 'lonicera japonica'"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->establishment, QStringLiteral("invasive"));
    EXPECT_EQ(row->source, NativeSource::inaturalist);
    EXPECT_EQ(row->placeId, test::kStatePlace);
    // The means win over the flag: isNative is true here, yet a text that contains "invasive", in
    // whatever case, gives invasive.
    EXPECT_EQ(NativeStatusService::statusFrom(true, QStringLiteral("Introduced_Invasive")),
              NativeStatus::invasive);
    EXPECT_EQ(NativeStatusService::statusFrom(std::nullopt, std::nullopt), NativeStatus::unknown);
    EXPECT_EQ(NativeStatusService::statusFrom(true, QStringLiteral("endemic")), NativeStatus::native);
}

TEST_F(NativeStatusCaching, AHybridIsStoredAsIntroducedWithoutAsking) {
    test::addStateRow(db());
    EXPECT_EQ(NativeStatusService(db()).statusFor(QStringLiteral("Mentha x piperita")),
              NativeStatus::introduced);
    // Zero covers the country request as well: the name alone settles it. The row still names
    // iNaturalist as its source but has no establishment.
    EXPECT_EQ(m_fakes.total(), 0);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows().front().source, NativeSource::inaturalist);
    EXPECT_FALSE(rows().front().establishment);
}

TEST_F(NativeStatusCaching, SpellingsOfOneSpeciesShareOneRow) {
    test::addStateRow(db());
    m_taxa.add(QStringLiteral("Echinacea purpurea"), {.id = 4, .stateMeans = QStringLiteral("native")});
    NativeStatusService service(db());
    // The order matters: the fake matches exactly, so the plain spelling comes first and fills the
    // row that the other four then find under the key "echinacea purpurea".
    for (const char* name :
         {"Echinacea purpurea", "ECHINACEA PURPUREA", "Echinacea purpurea \u2018Magnus\u2019",
          "Echinacea purpurea 'Magnus'", "Echinacea purpurea var. alba"})
        EXPECT_EQ(service.statusFor(QString::fromUtf8(name)), NativeStatus::native) << name;
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(m_fakes.count(QStringLiteral("/taxa")), 1);
}

TEST_F(NativeStatusCaching, ALookupThatCouldNotReachTheServiceIsNotRemembered) {
    test::addStateRow(db());
    m_fakes.dropEverything({QStringLiteral("/v1/places/38"), QStringLiteral("/v1/taxa")});
    EXPECT_EQ(NativeStatusService(db()).statusFor(QStringLiteral("Ilex opaca")), NativeStatus::unknown);
    // No row may be left behind, or a moment offline would count as "unknown" for 30 days.
    EXPECT_TRUE(rows().empty());
    // A name no service knows is an answer, and is remembered.
    m_fakes.server().on(QStringLiteral("/v1/places/38"), {.status = 404});
    m_fakes.json(QStringLiteral("/taxa"), test::results({}));
    EXPECT_EQ(NativeStatusService(db()).statusFor(QStringLiteral("Ilex opaca")), NativeStatus::unknown);
    EXPECT_EQ(rows().size(), 1u);
}

} // namespace
} // namespace vd
