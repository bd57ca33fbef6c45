/*
 * Runs each preference write against a temporary database and reads the result back through the
 * repositories, so that what counts is the stored row and not only the returned status. The
 * fixture seeds one household and one active place, and the tests then write through a mutator and
 * compare profile, place, frost dates or season window. The failure tests first make the database
 * refuse writes, take the active place away or stop the climate archive, then check both the
 * reported result and what stayed unchanged. Tests that need a date or an archive answer pin the
 * clock or supply the archive themselves.
 */
#include "data/services/settings/preference_mutator.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/season_window_repository.h"
#include "data/tables/frost_dates_table.h"
#include "data/tables/season_windows_table.h"
#include "platform/clock.h"
#include "support/change_recorder.h"
#include "support/fake_climate_archive.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class PreferenceMutatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        db().execute(QStringLiteral(
            "INSERT INTO user_profile (id, kind, extreme_min_temp_c) VALUES ('u1', 'garden', -20)"));
        // The place's minimum of -25.0 differs from the household's -20 on purpose: a test that
        // expects -25.0 to survive can't pass by reading the household's value.
        db().execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name, status, kind, "
                                    "latitude, longitude, extreme_min_temp_c) "
                                    "VALUES ('home', 'u1', 'Home', 'active', 'garden', 44.5, -73.2, -25.0)"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
    }
    GardenDatabase& db() { return m_db.db(); }
    // A new mutator for each call, so nothing a test reads back can come from state held in the
    // object that wrote it.
    PreferenceMutator mutator() { return PreferenceMutator(db()); }
    UserProfileData profile() { return *UserProfileRepository(db()).loadProfile(); }
    // Dereferences without a check, so it needs an active place; a test that takes the place away
    // must look at the database another way.
    Property place() { return *UserProfileRepository(db()).resolveActiveProperty(); }
    // SQLite then refuses writes on this connection but still answers reads, which lets a test
    // compare the values afterwards. Call it only once the seed rows are in.
    void readOnly() { db().execute(QStringLiteral("PRAGMA query_only = ON")); }

    test::TempDatabase m_db;
};

TEST_F(PreferenceMutatorTest, ProfileFieldsAreWrittenAndReadBack) {
    ASSERT_TRUE(
        mutator().updateProfile({.displayName = QStringLiteral("Ana"), .units = Units::metric}).saved());
    EXPECT_EQ(profile().displayName, QStringLiteral("Ana"));
    EXPECT_EQ(profile().units, Units::metric);
    // An empty name is the user's answer, not "no name".
    ASSERT_TRUE(mutator().updateProfile({.displayName = QString()}).saved());
    EXPECT_EQ(profile().displayName, QString());
    ASSERT_TRUE(mutator().updateProfile({.currencyCodeOverride = QStringLiteral("EUR")}).saved());
    // The override is set to EUR first because the seed leaves it unset: clearing an untouched
    // profile would prove nothing.
    ASSERT_TRUE(mutator().updateProfile({.clearCurrencyCodeOverride = true}).saved());
    EXPECT_EQ(profile().currencyCodeOverride, std::nullopt);
}

TEST_F(PreferenceMutatorTest, KindIsWrittenToTheHouseholdAndTheActivePlaceTogether) {
    ASSERT_TRUE(mutator().setKind(PropertyKind::farm).saved());
    EXPECT_EQ(profile().kind, PropertyKind::farm);
    EXPECT_EQ(place().kind, PropertyKind::farm);
    // The screen shows the place's kind: both move or neither does.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF kind ON properties "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // The trigger guards only the properties table, so the household's own update could succeed.
    // Reading farm from both afterwards shows that a refused place write leaves no homestead
    // behind in the household.
    const PreferenceWrite failed = mutator().setKind(PropertyKind::homestead);
    EXPECT_EQ(failed.result, PreferenceWrite::Result::failed);
    EXPECT_TRUE(failed.failure.contains(QStringLiteral("disk full"))) << failed.failure.toStdString();
    EXPECT_EQ(profile().kind, PropertyKind::farm);
    EXPECT_EQ(place().kind, PropertyKind::farm);
}

// One zone choice and what the place must hold after it. An empty zone means "not set", and the
// minimum is in degrees Celsius.
struct ZoneCase {
    const char* name;
    std::optional<QString> zone;
    bool usda;
    std::optional<QString> storedZone;
    double storedMinimum;
};

// Takes over the seeded fixture, so each case starts from a place with a minimum of -25.0 and no
// case sees another's zone.
class ZoneWrites : public PreferenceMutatorTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneWrites, ZoneAndExtremeMinimum) {
    const ZoneCase& c = GetParam();
    ASSERT_TRUE(mutator().setHardinessZone(c.zone, c.usda).saved());
    EXPECT_EQ(place().hardinessZone, c.storedZone);
    ASSERT_TRUE(place().extremeMinTempC);
    EXPECT_NEAR(*place().extremeMinTempC, c.storedMinimum, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ZoneWrites,
    ::testing::Values(
        // The lower bound of 7b in the zone table.
        ZoneCase{"usda_7b", QStringLiteral("7b"), true, QStringLiteral("7b"), -17.8},
        ZoneCase{"usda_not_set_keeps_minimum", std::nullopt, true, std::nullopt, -25.0},
        // 1a has no lower bound: the stored minimum must stay a finite number.
        ZoneCase{"usda_1a_keeps_minimum", QStringLiteral("1a"), true, QStringLiteral("1a"), -25.0},
        ZoneCase{"european_8_keeps_minimum", QStringLiteral("8"), false, QStringLiteral("8"), -25.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A typed USDA zone gives the place frost dates from the built-in table with no network; the
// place's own archive dates are never replaced by it, an earlier zone's are.
TEST_F(PreferenceMutatorTest, ATypedZoneGivesFrostDatesWithoutTheNetwork) {
    // Queries the table again on each call, so every check sees the rows as they are after the
    // latest write.
    const auto frost = [this] { return db().frostDates().all(); };
    ASSERT_TRUE(mutator().setHardinessZone(QStringLiteral("7b"), true).saved());
    ASSERT_EQ(frost().size(), 1u);
    EXPECT_EQ(frost()[0].source, QStringLiteral("zone-table:7b"));
    const auto sevenB = frost()[0].lastSpringFrostAvg;
    ASSERT_TRUE(mutator().setHardinessZone(QStringLiteral("5a"), true).saved());
    // Still one row: the 5a dates take the place of the 7b dates and are not added beside them.
    ASSERT_EQ(frost().size(), 1u);
    EXPECT_EQ(frost()[0].source, QStringLiteral("zone-table:5a"));
    EXPECT_GT(frost()[0].lastSpringFrostAvg, sevenB) << "a colder zone's last frost comes later";

    // Relabelling the row's source is enough to make it stand for the archive's dates; no download
    // is needed.
    db().execute(QStringLiteral("UPDATE frost_dates SET source = 'open-meteo:44.5,-73.2'"));
    ASSERT_TRUE(mutator().setHardinessZone(QStringLiteral("7b"), true).saved());
    EXPECT_EQ(frost()[0].source, QStringLiteral("open-meteo:44.5,-73.2")) << "the place's own dates stay";

    // The row has to go first, since archive dates are kept and would hide whether the other scale
    // wrote any.
    db().execute(QStringLiteral("DELETE FROM frost_dates"));
    ASSERT_TRUE(mutator().setHardinessZone(QStringLiteral("8"), false).saved());
    EXPECT_TRUE(frost().empty()) << "another scale has no table";
}

// Typed dates replace any others and stay over a typed zone and the cycle's dates; a fall day
// before the spring one falls in the next year; the same day twice is refused and changes nothing.
TEST_F(PreferenceMutatorTest, TypedFrostDatesAreTheOnesThatCount) {
    ScopedClock clock(QDateTime(QDate(2026, 2, 1), QTime(10, 0)));
    ASSERT_TRUE(mutator().setHardinessZone(QStringLiteral("7b"), true).saved());
    // Only month and day count: with the clock at 1 February 2026, the typed years 2000 and 1999
    // both become 2026.
    ASSERT_TRUE(mutator().setFrostDates(QDate(2000, 4, 20), QDate(1999, 10, 12)).saved());
    auto stored = mutator().storedFrostDates();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->typed);
    EXPECT_FALSE(stored->zone);
    EXPECT_EQ(stored->lastSpringFrost, QDate(2026, 4, 20));
    EXPECT_EQ(stored->firstFallFrost, QDate(2026, 10, 12));
    // From 20 April to 12 October: 10 days left in April, 31 + 30 + 31 + 31 + 30 for May to
    // September, and 12 in October make 175.
    EXPECT_EQ(db().frostDates().all().at(0).growingSeasonDays, 175);
    ASSERT_TRUE(mutator().setHardinessZone(QStringLiteral("5a"), true).saved());
    EXPECT_TRUE(mutator().storedFrostDates()->typed) << "a typed zone keeps typed dates";

    ASSERT_TRUE(mutator().setFrostDates(QDate(2026, 9, 25), QDate(2026, 5, 10)).saved());
    EXPECT_EQ(mutator().storedFrostDates()->firstFallFrost, QDate(2027, 5, 10)) << "south of the equator";

    // The years differ but the day is 1 May in both, so this is the same day twice.
    const PreferenceWrite same = mutator().setFrostDates(QDate(2026, 5, 1), QDate(2025, 5, 1));
    EXPECT_EQ(same.result, PreferenceWrite::Result::failed);
    EXPECT_FALSE(same.failure.isEmpty());
    EXPECT_EQ(mutator().storedFrostDates()->lastSpringFrost, QDate(2026, 9, 25));
}

TEST_F(PreferenceMutatorTest, WithoutAnActivePlaceNothingIsWrittenAndThatIsSaid) {
    db().execute(QStringLiteral("UPDATE properties SET status = 'archived'"));
    db().execute(QStringLiteral("DELETE FROM kv_cache"));
    // Created after the setup statements, so the archiving of the place isn't among the changes it
    // reports.
    test::ChangeRecorder changes(db());
    EXPECT_EQ(mutator().setHardinessZone(QStringLiteral("6a"), true).result,
              PreferenceWrite::Result::noActiveProperty);
    // Coordinates are given, so the refusal comes from the missing place and not from a missing
    // position.
    EXPECT_EQ(mutator().setGrowingCalendar(SeasonModel::heatBased, 1, 2).choice.result,
              PreferenceWrite::Result::noActiveProperty);
    EXPECT_FALSE(changes.take().contains(QStringLiteral("properties")));
}

TEST_F(PreferenceMutatorTest, AReadOnlyDatabaseReportsEveryWriteAndKeepsTheValues) {
    readOnly();
    // The braced list is evaluated in full, left to right, before the first check, so all four
    // writes have been tried by then.
    for (const PreferenceWrite& w :
         {mutator().updateProfile({.units = Units::metric}), mutator().setKind(PropertyKind::farm),
          mutator().setHardinessZone(QStringLiteral("5a"), true),
          mutator().setGrowingCalendar(SeasonModel::aseasonal, std::nullopt, std::nullopt).choice}) {
        EXPECT_EQ(w.result, PreferenceWrite::Result::failed);
        EXPECT_FALSE(w.failure.isEmpty());
    }
    EXPECT_EQ(profile().units, Units::imperial);
    EXPECT_EQ(place().kind, PropertyKind::garden);
    EXPECT_EQ(place().hardinessZone, std::nullopt);
    EXPECT_EQ(place().seasonModelOverride, std::nullopt);
}

TEST_F(PreferenceMutatorTest, GrowingCalendarStoresTheOverrideAndTheNewWindow) {
    test::FakeClimateArchive archive;
    // The archive data sits at the same coordinates that the calls below pass, which is what
    // allows the window to be recomputed.
    archive.add(44.5, -73.2, synthetic::kHotFrostFree);
    const CalendarWrite w = mutator().setGrowingCalendar(SeasonModel::heatBased, 44.5, -73.2);
    ASSERT_TRUE(w.choice.saved());
    EXPECT_EQ(w.window, CalendarWrite::Window::recomputed);
    EXPECT_EQ(place().seasonModelOverride, QStringLiteral("heatBased"));
    const auto stored = mutator().storedSeasonWindow();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->model, SeasonModel::heatBased);
    // Back to automatic: the override goes, the window follows the detected model.
    ASSERT_TRUE(mutator().setGrowingCalendar(std::nullopt, 44.5, -73.2).choice.saved());
    EXPECT_EQ(place().seasonModelOverride, std::nullopt);
    // Compares the two stored models with each other, so the test doesn't depend on which model
    // the climate data leads to.
    EXPECT_EQ(mutator().storedSeasonWindow()->model, mutator().storedSeasonWindow()->detectedModel);
}

TEST_F(PreferenceMutatorTest, WithTheArchiveStoppedTheOverrideIsStoredAndTheWindowKept) {
    // A known window from day 120 to day 280, whose model differs from the override set below, so
    // that an overwrite would show.
    SeasonWindowRepository(db()).save(44.5, -73.2, QStringLiteral("frostBased"), QStringLiteral("frostBased"),
                                      120, 280, std::nullopt, QStringLiteral("home"));
    // The archive's port, closed again: nothing answers there.
    QUrl stopped;
    {
        // The server lives only in this inner block; its address outlives it and leads to a closed
        // port.
        test::LocalHttpServer server;
        stopped = server.url(QStringLiteral("/v1"));
    }
    // Climate data cached earlier in the same process could otherwise answer in place of the
    // stopped archive.
    FrostDateService::clearCaches();
    ScopedServiceOverride scope(QString::fromLatin1(FrostDateService::kArchiveService), stopped);
    const CalendarWrite w = mutator().setGrowingCalendar(SeasonModel::aseasonal, 44.5, -73.2);
    ASSERT_TRUE(w.choice.saved());
    // The choice and the window are reported apart: the override counts as saved even though no
    // new window could be worked out.
    EXPECT_EQ(w.window, CalendarWrite::Window::kept);
    EXPECT_EQ(place().seasonModelOverride, QStringLiteral("aseasonal"));
    const auto row = SeasonWindowRepository(db()).forProperty(QStringLiteral("home"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->model, QStringLiteral("frostBased"));
    EXPECT_EQ(row->seasonOpenDoy, 120);
}

} // namespace
} // namespace vd
