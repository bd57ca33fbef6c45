/*
 * Runs WeatherBackfillService against a temporary database and a local server that pages through a
 * made-up station history. A test stores the samples the service should find, serves a history and
 * calls backfill(); the service looks up the newest stored sample, asks for the station's address
 * and then fetches pages backwards from now. What it stored is read from the table, what it asked
 * for from the server's request log, and its pauses from m_sleeps, so no test waits for them.
 */
#include "data/services/weather/weather_backfill_service.h"

#include "data/tables/weather_samples_table.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"
#include "weather_server.h"

#include <QUrlQuery>
#include <algorithm>

namespace vd {
namespace {

using test::kWeatherNow;
using namespace std::chrono_literals;

const QString kMac = QStringLiteral("AA:BB:CC:DD:EE:FF");

// A station's stored history: answers pages of up to 288 readings, newest first, ending at the
// asked end, the way the service does.
class StationHistory {
public:
    explicit StationHistory(std::vector<qint64> msTimes)
        : m_times(std::move(msTimes)) {
        std::sort(m_times.begin(), m_times.end(), std::greater<>());
    }
    // One reading every 5 minutes from now back `days` days.
    static StationHistory everyFiveMinutes(int days) {
        std::vector<qint64> times;
        // The start is included and the far end is not, so there are exactly 288 readings a day: 9
        // days give 2592.
        for (qint64 t = kWeatherNow.toMSecsSinceEpoch(); t > kWeatherNow.addDays(-days).toMSecsSinceEpoch();
             t -= 300'000)
            times.push_back(t);
        return StationHistory(times);
    }
    // The asked end is inclusive, so a caller that repeated the earliest time of the last page
    // would get that reading again. As m_times runs from newest to oldest, the first 288 that fit
    // are the newest ones.
    test::LocalHttpServer::Route page(const test::LocalHttpServer::Request& request) const {
        const qint64 end = request.query.queryItemValue(QStringLiteral("endDate")).toLongLong();
        QStringList readings;
        for (const qint64 t : m_times)
            if (t <= end && readings.size() < 288)
                readings
                    << QStringLiteral(R"({"dateutc":%1,"tempf":%2})").arg(t).arg(50 + (t / 300'000) % 20);
        return {.body = (u'[' + readings.join(u',') + u']').toUtf8()};
    }
    const std::vector<qint64>& times() const { return m_times; }

private:
    std::vector<qint64> m_times;
};

class WeatherBackfill : public ::testing::Test {
protected:
    void SetUp() override {
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        m_server.on(QStringLiteral("/devices"),
                    {.body = QStringLiteral(R"([{"macAddress":"%1"}])").arg(kMac).toUtf8()});
    }
    GardenDatabase& db() { return m_database.db(); }

    void serve(const StationHistory& history) {
        // The handler keeps its own copy of the history, because callers pass temporaries that are
        // gone by the time a request arrives.
        m_server.handle(QStringLiteral("/devices/") + kMac,
                        [history](const auto& request) { return history.page(request); });
    }
    int backfill(const std::optional<QString>& property = QStringLiteral("home")) {
        // The third argument replaces the real pause: it notes the length and returns at once.
        WeatherBackfillService service(db(), AmbientWeatherService(),
                                       [this](std::chrono::milliseconds d) { m_sleeps.push_back(d); });
        return service.backfillAmbientGap(QStringLiteral("k1"), QStringLiteral("k2"), property);
    }
    void stored(const QDateTime& at, WeatherSource source = WeatherSource::ambientWeather,
                std::optional<QString> property = QStringLiteral("home")) {
        // The "stored" prefix is what backfilledSeconds() uses to tell these rows from the ones
        // the service adds, so new helpers should keep it.
        db().weatherSamples().insert(WeatherSamplesCompanion{.id = QStringLiteral("stored%1").arg(++m_stored),
                                                             .propertyId = property,
                                                             .sampledAt = at,
                                                             .tempF = 40,
                                                             .source = source});
    }
    std::vector<qint64> backfilledSeconds() {
        std::vector<qint64> out;
        for (const WeatherSample& s :
             db().weatherSamples().select(QStringLiteral("\"id\" NOT LIKE 'stored%'")))
            out.push_back(s.sampledAt.toSecsSinceEpoch());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<qint64> historyEnds() {
        std::vector<qint64> ends;
        for (const auto& r : m_server.server().requests())
            if (r.path.endsWith(kMac))
                ends.push_back(r.query.queryItemValue(QStringLiteral("endDate")).toLongLong());
        return ends;
    }

    ScopedClock m_clock{kWeatherNow};
    test::TempDatabase m_database;
    test::WeatherServer m_server{AmbientWeatherService::kService, QStringLiteral("/v1")};
    std::vector<std::chrono::milliseconds> m_sleeps;
    int m_stored = 0;
};

TEST_F(WeatherBackfill, AFreshSampleMeansNoGapAndNothingIsAsked) {
    // Five hours is no gap yet, while the eight hours of a later test are. Not even the device
    // lookup goes out.
    stored(kWeatherNow.addSecs(-5 * 3600));
    serve(StationHistory::everyFiveMinutes(7));
    EXPECT_EQ(backfill(), 0);
    EXPECT_EQ(m_server.count(), 0);
}

TEST_F(WeatherBackfill, AGapAfterAStoredSampleIsFilledFromJustAfterIt) {
    // The 17 seconds put the sample between two readings: the one exactly three days old lies
    // before it and is left out, which leaves 3 * 288 = 864 to fill in.
    const QDateTime newest = kWeatherNow.addDays(-3).addSecs(17);
    stored(newest);
    // Only an hour old, so it would hide the gap if the source were ignored.
    stored(kWeatherNow.addSecs(-3600), WeatherSource::openMeteo); // not the station's
    const auto history = StationHistory::everyFiveMinutes(10);
    serve(history);
    const qint64 expected = std::count_if(history.times().begin(), history.times().end(),
                                          [&](qint64 t) { return t > newest.toMSecsSinceEpoch(); });
    EXPECT_EQ(backfill(), expected);
    const auto seconds = backfilledSeconds();
    ASSERT_EQ(static_cast<qint64>(seconds.size()), expected);
    EXPECT_GT(seconds.front(), newest.toSecsSinceEpoch());
    EXPECT_EQ(seconds.back(), kWeatherNow.toSecsSinceEpoch());
    const auto row = db().weatherSamples().select(QStringLiteral("\"id\" NOT LIKE 'stored%'")).front();
    EXPECT_EQ(row.propertyId, QStringLiteral("home"));
    EXPECT_EQ(row.source, WeatherSource::ambientWeather);
    EXPECT_FALSE(row.rawPayloadJson);
    // The length of a UUID written with hyphens and without braces.
    EXPECT_EQ(row.id.size(), 36);
}

TEST_F(WeatherBackfill, WithoutAStoredSampleTheLastSevenDaysAreFilledInPagesOneSecondApart) {
    const auto history = StationHistory::everyFiveMinutes(9);
    serve(history);
    const qint64 since = kWeatherNow.addDays(-7).toMSecsSinceEpoch();
    const qint64 expected =
        std::count_if(history.times().begin(), history.times().end(), [&](qint64 t) { return t > since; });
    EXPECT_EQ(backfill(std::nullopt), expected); // the active property
    EXPECT_EQ(static_cast<qint64>(backfilledSeconds().size()), expected);
    const auto ends = historyEnds();
    // The window is open at its old end, so the seventh page ends with the last wanted reading,
    // five minutes inside it. The service cannot know that before it asks again, and the eighth
    // page starts exactly on the limit and adds nothing. Seven pauses lie between eight requests,
    // with none after the last.
    ASSERT_EQ(ends.size(), 8u); // 2016 readings: seven full pages and the one that reaches past the window
    EXPECT_EQ(ends[0], kWeatherNow.toMSecsSinceEpoch());
    for (std::size_t i = 1; i < ends.size(); ++i) {
        // Index i * 288 - 1 is the last reading of page i, 287 for the first; asking from one
        // second earlier avoids getting it twice.
        const qint64 earliestOfPrevious = history.times()[i * 288 - 1];
        EXPECT_EQ(ends[i], earliestOfPrevious - 1000) << i;
    }
    EXPECT_EQ(m_sleeps, std::vector<std::chrono::milliseconds>(7, 1000ms));
}

TEST_F(WeatherBackfill, ReadingsInAStoredSecondOrTwiceInOneSecondAreStoredOnce) {
    stored(kWeatherNow.addDays(-1));
    const qint64 s = kWeatherNow.addSecs(-8 * 3600).toSecsSinceEpoch();
    stored(QDateTime::fromSecsSinceEpoch(s), WeatherSource::ambientWeather,
           std::nullopt); // a legacy row, the newest
    // Samples are matched by whole seconds. The reading at s + 0.4 s is later than the stored row
    // but falls in its second and is skipped; the two at s + 600 s differ by 300 ms and count as
    // one. Of four readings, two remain.
    serve(StationHistory({(s + 600) * 1000 + 400, (s + 600) * 1000 + 100, (s + 300) * 1000, s * 1000 + 400}));
    EXPECT_EQ(backfill(), 2);
    EXPECT_EQ(backfilledSeconds(), (std::vector<qint64>{s + 300, s + 600}));
    EXPECT_EQ(historyEnds().size(), 1u); // a short page ends the loop
    EXPECT_TRUE(m_sleeps.empty());
}

TEST_F(WeatherBackfill, ALaterPageThatFailsKeepsAndCountsTheRowsBeforeIt) {
    const auto history = StationHistory::everyFiveMinutes(9);
    int pages = 0;
    m_server.handle(QStringLiteral("/devices/") + kMac, [history, &pages](const auto& request) {
        // Only the third answer is broken, so two full pages are already stored; the failure ends
        // the run without undoing them or reaching the caller.
        return ++pages == 3 ? test::LocalHttpServer::Route{.body = "[{broken"} : history.page(request);
    });
    EXPECT_EQ(backfill(), 2 * 288);
    EXPECT_EQ(backfilledSeconds().size(), 2u * 288);
}

TEST_F(WeatherBackfill, NoStationOrAFailingLookupAddsNothing) {
    m_server.on(QStringLiteral("/devices"), {.body = "[]"});
    // The history is there to be fetched, so zero rows show that the run stopped at the device
    // lookup.
    serve(StationHistory::everyFiveMinutes(1));
    EXPECT_EQ(backfill(), 0);
    m_server.on(QStringLiteral("/devices"), {.status = 401, .body = "{}"});
    EXPECT_EQ(backfill(), 0);
    m_server.on(QStringLiteral("/devices"), {.drop = true});
    EXPECT_EQ(backfill(), 0);
    EXPECT_EQ(historyEnds().size(), 0u);
    EXPECT_TRUE(backfilledSeconds().empty());
}

TEST_F(WeatherBackfill, TheNewestAmbientLookupSeesTheOwnAndLegacyRowsOnly) {
    WeatherBackfillService service(db());
    EXPECT_FALSE(service.newestAmbientSampleTime(QStringLiteral("home")));
    test::addProperty(db(), QStringLiteral("cabin"), 10);
    // The two newest rows must not count for home: one belongs to the cabin, the other comes from
    // a different source. Of the rest, the row without a property is 900 seconds old and beats
    // home's own at 1200. For the cabin its own row, 50 seconds old, beats the same unowned one.
    stored(kWeatherNow.addSecs(-50), WeatherSource::ambientWeather, QStringLiteral("cabin"));
    stored(kWeatherNow.addSecs(-40), WeatherSource::davis);
    stored(kWeatherNow.addSecs(-900), WeatherSource::ambientWeather, std::nullopt);
    stored(kWeatherNow.addSecs(-1200));
    EXPECT_EQ(service.newestAmbientSampleTime(QStringLiteral("home")), kWeatherNow.addSecs(-900));
    EXPECT_EQ(service.newestAmbientSampleTime(QStringLiteral("cabin")), kWeatherNow.addSecs(-50));
}

} // namespace
} // namespace vd
