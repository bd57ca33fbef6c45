/*
 * Runs PostMoveStationCheck against a temporary database, a local server in place of the forecast
 * service and a clock held at one moment. The fixture supplies the move date, the station's
 * samples and the forecast; a test then calls maybeRun or promptOnMove and reads back the marks in
 * the key-value cache, the reminders and the notifications shown. A mark stops later runs, so a
 * test that wants a fresh run clears the cache first. The StationDrift tests feed the comparison
 * and its limits directly, without a database.
 */
#include "data/services/weather/post_move_station_check.h"

#include "data/repositories/weather_provider_repository.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/weather/open_meteo_current_service.h"
#include "data/tables/kv_cache_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/weather_samples_table.h"
#include "support/fake_plugins.h"
#include "support/fresh_notification_service.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"
#include "weather_server.h"

#include <cmath>
#include <limits>

namespace vd {

// Opens the correlation helper to the tests. It stands outside the unnamed namespace below, where
// its type would belong to this file alone and no friend declaration in a header could name it.
struct PostMoveStationCheckTestAccess {
    static double pearson(const std::vector<double>& x, const std::vector<double>& y) {
        return PostMoveStationCheck::_pearson(x, y);
    }
};

namespace {

const QString kHome = QStringLiteral("home");
const QDateTime kMoveNow(QDate(2026, 6, 20), QTime(9, 30));

// The forecast service's highs of the 10 days before today, earliest first.
QByteArray pastHighs(const std::vector<double>& highs) {
    QStringList times;
    QStringList values;
    for (std::size_t i = 0; i < highs.size(); ++i) {
        // The list ends with yesterday and its length sets the first day: ten highs run from 10
        // June to 19 June.
        times << u'"' + kMoveNow.date().addDays(-static_cast<int>(highs.size() - i)).toString(Qt::ISODate) +
                     u'"';
        values << QString::number(highs[i]);
    }
    const QString zeros = QStringList(times.size(), QStringLiteral("0")).join(u',');
    return QStringLiteral(R"({"daily":{"time":[%1],"et0_fao_evapotranspiration":[%2],"precipitation_sum":[%2],
        "temperature_2m_max":[%3]}})")
        .arg(times.join(u','), zeros, values.join(u','))
        .toUtf8();
}

const std::vector<double> kForecast{70, 74, 69, 80, 77, 72, 75, 79, 71, 73};

// The default state is a move ten days ago and a forecast that answers, but no station; a test
// that needs one calls station(). Members are built in declared order, so m_platform must stay
// above m_keys, which takes its secrets and preferences.
class PostMoveCheck : public ::testing::Test {
protected:
    void SetUp() override {
        test::addGardenProfile(db());
        movedIn(10);
        m_server.on(QStringLiteral("/forecast"), {.body = pastHighs(kForecast)});
    }
    GardenDatabase& db() { return m_database.db(); }

    void movedIn(int daysAgo) {
        // The extra minute puts the move just over a whole number of days back: 7 gives 7 days and
        // 1 minute, so no limit hangs on an exact tie.
        const QDateTime at = kMoveNow.addDays(-daysAgo).addSecs(-60);
        if (db().properties().findById(kHome))
            db().properties().update(PropertiesCompanion{.movedInAt = at}, QStringLiteral("\"id\" = ?"),
                                     {kHome});
        else
            db().properties().insert(PropertiesCompanion{.id = kHome,
                                                         .userProfileId = QStringLiteral("me"),
                                                         .name = kHome,
                                                         .latitude = 39.7,
                                                         .longitude = -104.9,
                                                         .movedInAt = at});
    }
    void station(const QString& provider = QStringLiteral("ambient")) {
        WeatherProviderRepository(db()).setActive(provider);
        m_keys.write(ApiProvider::ambientWeatherApi, QStringLiteral("a"));
        m_keys.write(ApiProvider::ambientWeatherApp, QStringLiteral("b"));
    }
    // Station highs, one day each, ending yesterday; readings at 08:00 and 15:00 (the high).
    void stationHighs(const std::vector<double>& highs,
                      WeatherSource source = WeatherSource::ambientWeather) {
        for (std::size_t i = 0; i < highs.size(); ++i) {
            const QDate day = kMoveNow.date().addDays(-static_cast<int>(highs.size() - i));
            // The morning value is 15 lower, so a check that averaged the day would land 7.5 °F
            // under the intended high.
            for (const auto& [time, temp] :
                 {std::pair{QTime(8, 0), highs[i] - 15}, std::pair{QTime(15, 0), highs[i]}})
                db().weatherSamples().insert(
                    WeatherSamplesCompanion{.id = QStringLiteral("w%1").arg(++m_samples),
                                            .propertyId = kHome,
                                            .sampledAt = QDateTime(day, time),
                                            .tempF = temp,
                                            .source = source});
        }
    }
    // Builds a new object per call, so whatever holds between two runs must come from the
    // database. OpenMeteoEtService reaches m_server although that is registered under
    // OpenMeteoCurrentService's name, as both use the same service.
    PostMoveStationCheck check() {
        return PostMoveStationCheck(db(), OpenMeteoEtService(), m_keys, *m_notifications);
    }
    bool marked(const QString& key) {
        return db().kvCache().selectOne(QStringLiteral("\"key\" = ?"), {key}).has_value();
    }
    QStringList reminderTitles() {
        QStringList titles;
        for (const Reminder& r : db().reminders().all())
            titles << r.title;
        return titles;
    }
    QStringList shownTitles() {
        QStringList titles;
        for (const auto& shown : m_platform.notifications->shown)
            titles << shown.title;
        return titles;
    }

    ScopedClock m_clock{kMoveNow};
    test::FakePlatform m_platform;
    test::FreshNotificationService m_notifications;
    test::TempDatabase m_database;
    ApiKeyStorage m_keys{ProtectedSecrets(m_platform.secrets, m_platform.preferences)};
    test::WeatherServer m_server{OpenMeteoCurrentService::kService, QStringLiteral("/v1")};
    int m_samples = 0;
};

TEST_F(PostMoveCheck, RunsOnlyFromTheSeventhToTheFortyFifthDay) {
    station();
    stationHighs(kForecast);
    for (const auto& [days, runs] :
         {std::pair{6, false}, std::pair{46, false}, std::pair{7, true}, std::pair{45, true}}) {
        // The mark of an earlier round would hide whether this one ran. The station is set again
        // afterwards, so the round does not depend on what the clearing removed.
        db().kvCache().deleteWhere();
        station();
        movedIn(days);
        check().maybeRun();
        EXPECT_EQ(marked(PostMoveStationCheck::driftCheckedKey(kHome)), runs) << days << " days";
    }
    // One request for day 7 and one for day 45: outside the range the check stops before it asks
    // the service.
    EXPECT_EQ(m_server.count(QStringLiteral("/forecast")), 2);
    EXPECT_TRUE(reminderTitles().isEmpty());
}

TEST_F(PostMoveCheck, HighsThatMatchOrMoveAlongRaiseNothingAndSettleTheProperty) {
    station();
    // A steady 10 °F is above the 9 °F limit, but both series rise and fall together with a
    // correlation of 1, and that alone keeps the reminder away.
    std::vector<double> warmer;
    for (const double f : kForecast)
        warmer.push_back(f + 10);
    stationHighs(warmer);
    check().maybeRun();
    EXPECT_TRUE(marked(PostMoveStationCheck::driftCheckedKey(kHome)));
    EXPECT_TRUE(reminderTitles().isEmpty());
    check().maybeRun();
    EXPECT_EQ(m_server.count(QStringLiteral("/forecast")), 1); // settled: never compared again
}

TEST_F(PostMoveCheck, HighsFarOffThatMoveAgainstTheForecastAskToCheckTheStation) {
    station();
    // 160 - f turns 69 into 91 and leaves 80 at 80; the gaps average 12 °F and the correlation is
    // -1, so both signs of drift are present.
    std::vector<double> against;
    for (const double f : kForecast)
        against.push_back(160 - f); // each 10+ °F off, mirrored
    stationHighs(against);
    check().maybeRun();
    EXPECT_EQ(reminderTitles(), QStringList{QStringLiteral("Check your weather station")});
    EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("Check your weather station")});
    const Reminder reminder = db().reminders().all().front();
    EXPECT_EQ(reminder.body,
              QStringLiteral("Your station's readings have been far from the local forecast since your "
                             "move. Did it come with you, or stay at the old place? Update it in Settings."));
    EXPECT_EQ(reminder.targetType, EntityType::property);
    EXPECT_EQ(reminder.targetId, kHome);
    EXPECT_EQ(reminder.propertyId, kHome);
    EXPECT_EQ(reminder.notes, QStringLiteral("[post-move-station-home]"));
    EXPECT_EQ(reminder.status, ReminderStatus::pending);
    EXPECT_EQ(reminder.scheduledFor, kMoveNow);
}

// Fewer than three common days cannot be compared, so the reminder is about setting up and not
// about drift. Ten days of the forecast service's own samples count as no station days.
TEST_F(PostMoveCheck, TooFewStationDaysAskToSetTheStationUp) {
    const struct {
        const char* name;
        std::vector<double> highs;
        WeatherSource source;
    } cases[] = {
        {"two days", {71, 73}, WeatherSource::ambientWeather},
        {"only the forecast service's samples", kForecast, WeatherSource::openMeteo},
        {"none", {}, WeatherSource::ambientWeather},
    };
    for (const auto& c : cases) {
        db().kvCache().deleteWhere();
        db().reminders().deleteWhere();
        db().weatherSamples().deleteWhere();
        station();
        stationHighs(c.highs, c.source);
        check().maybeRun();
        EXPECT_EQ(reminderTitles(), QStringList{QStringLiteral("Set up your weather station")}) << c.name;
        EXPECT_TRUE(marked(PostMoveStationCheck::driftCheckedKey(kHome))) << c.name;
    }
}

TEST_F(PostMoveCheck, WithoutAStationTheFirstRunSettlesThePropertyWithoutAsking) {
    check().maybeRun();
    EXPECT_TRUE(marked(PostMoveStationCheck::driftCheckedKey(kHome)));
    db().kvCache().deleteWhere();
    WeatherProviderRepository(db()).setActive(QStringLiteral("netatmo")); // chosen, but no token stored
    check().maybeRun();
    EXPECT_TRUE(marked(PostMoveStationCheck::driftCheckedKey(kHome)));
    EXPECT_EQ(m_server.count(), 0);
    EXPECT_TRUE(reminderTitles().isEmpty());
}

TEST_F(PostMoveCheck, AnUnreachableForecastServiceLeavesTheComparisonForTheNextRun) {
    station();
    stationHighs(kForecast);
    m_server.on(QStringLiteral("/forecast"), {.status = 500, .body = "{}"});
    check().maybeRun();
    // A failed fetch must not leave the mark, or this property would never be compared; the next
    // run then finishes with the same samples.
    EXPECT_FALSE(marked(PostMoveStationCheck::driftCheckedKey(kHome)));
    m_server.on(QStringLiteral("/forecast"), {.body = pastHighs(kForecast)});
    check().maybeRun();
    EXPECT_TRUE(marked(PostMoveStationCheck::driftCheckedKey(kHome)));
}

TEST_F(PostMoveCheck, TheMoveQuestionIsAskedOncePerPropertyWithAStation) {
    check().promptOnMove(kHome);
    EXPECT_TRUE(reminderTitles().isEmpty());
    // No mark without a station, so the question can still be asked once one is chosen, as happens
    // next.
    EXPECT_FALSE(marked(PostMoveStationCheck::movePromptedKey(kHome)));
    station();
    check().promptOnMove(kHome);
    check().promptOnMove(kHome);
    EXPECT_EQ(reminderTitles(), QStringList{QStringLiteral("Did your weather station move with you?")});
    EXPECT_EQ(db().reminders().all().front().propertyId, kHome);
    EXPECT_TRUE(marked(PostMoveStationCheck::movePromptedKey(kHome)));
    EXPECT_EQ(shownTitles().size(), 1);
}

TEST_F(PostMoveCheck, TheMarkAndTheReminderLandTogetherOrNotAtAll) {
    station();
    // The trigger makes the reminder's insert fail, which shows that the mark is undone with it. A
    // mark left behind would suppress the question for good although no reminder was stored.
    db().execute(QStringLiteral("CREATE TRIGGER refuse_reminders BEFORE INSERT ON reminders "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_ANY_THROW(check().promptOnMove(kHome));
    EXPECT_FALSE(marked(PostMoveStationCheck::movePromptedKey(kHome)));
    db().execute(QStringLiteral("DROP TRIGGER refuse_reminders"));
    m_platform.notifications->showSucceeds = false; // a desktop that refuses does not undo the reminder
    check().promptOnMove(kHome);
    EXPECT_EQ(reminderTitles().size(), 1);
    EXPECT_TRUE(marked(PostMoveStationCheck::movePromptedKey(kHome)));
}

// Drift needs three things at once: at least 3 common days, a mean gap above 9 °F and a
// correlation below 0.6. The rows sit on the limits: 9.0 is not enough and 9.01 is, 0.59 is low
// enough and 0.6 is not. Comparisons with NaN are false, so the condition has to be "below 0.6";
// "not at least 0.6" would turn the last row into drift.
TEST(StationDrift, DivergesOnlyFarApartAndUncorrelated) {
    const struct {
        StationDriftResult result;
        bool diverged;
    } cases[] = {
        {{3, 9.0, 0.0}, false},
        {{3, 9.01, 0.59}, true},
        {{3, 9.01, 0.6}, false},
        {{2, 30, -1}, false},
        {{5, 20, std::numeric_limits<double>::quiet_NaN()}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result.diverged(), c.diverged)
            << c.result.overlapDays << " " << c.result.meanAbsDiffF << " " << c.result.correlation;
}

TEST(StationDrift, ComparesTheCommonDatesOnly) {
    const QDate d(2026, 6, 1);
    // Days 0, 1 and 2 are shared, with a gap of 10 on each; the 99 on day 9 and the 1 on day 5
    // have no partner and must not enter the mean.
    const std::map<QDate, double> station{
        {d, 70}, {d.addDays(1), 72}, {d.addDays(2), 74}, {d.addDays(9), 99}};
    const std::map<QDate, double> forecast{
        {d, 60}, {d.addDays(1), 62}, {d.addDays(2), 64}, {d.addDays(5), 1}};
    const auto result = PostMoveStationCheck::compare(station, forecast);
    EXPECT_EQ(result.overlapDays, 3);
    EXPECT_DOUBLE_EQ(result.meanAbsDiffF, 10);
    EXPECT_DOUBLE_EQ(result.correlation, 1);
    EXPECT_FALSE(result.diverged());
    // The two shared days have gaps of 10 and 28, yet the mean stays 0 and not 19: below three
    // days just the day count is filled in.
    const auto few = PostMoveStationCheck::compare({{d, 70}, {d.addDays(1), 90}}, forecast);
    EXPECT_EQ(few.overlapDays, 2);
    EXPECT_EQ(few.meanAbsDiffF, 0);
    EXPECT_EQ(few.correlation, 0);
}

TEST(StationDrift, AFlatSeriesCorrelatesFullyAndNeverDiverges) {
    // A constant series has no variance, so the usual formula would divide zero by zero; the
    // helper answers 1 instead, which reads as no drift.
    EXPECT_EQ(PostMoveStationCheckTestAccess::pearson({70, 70, 70, 70}, {60, 65, 80, 71}), 1.0);
    EXPECT_DOUBLE_EQ(PostMoveStationCheckTestAccess::pearson({1, 2, 3}, {3, 2, 1}), -1.0);
    const QDate d(2026, 6, 1);
    std::map<QDate, double> flat;
    std::map<QDate, double> forecast;
    for (int i = 0; i < 5; ++i) {
        flat[d.addDays(i)] = 95;
        // The forecast runs 60, 63, 66, 69, 72 against a flat 95: a mean gap of 29 °F over five
        // days, so the correlation of 1 is all that prevents drift.
        forecast[d.addDays(i)] = 60 + 3 * i;
    }
    EXPECT_FALSE(PostMoveStationCheck::compare(flat, forecast).diverged());
}

} // namespace
} // namespace vd
