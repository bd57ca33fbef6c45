#include "data/services/climate/frost_date_service.h"
#include "features/apiary/inspection_form_screen.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_http_server.h"
#include "support/screen_window_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kTemperamentNow(QDate(2026, 6, 10), QTime(13, 0));

// One day of Open-Meteo weather at the hive: mild and calm, the given sky code, and the pressure
// falling by `fallPerHour` hPa every hour.
QByteArray temperamentDay(double code, double fallPerHour) {
    const QString date = kTemperamentNow.date().toString(Qt::ISODate);
    QJsonArray hours, pressure;
    for (int h = 0; h < 24; ++h) {
        hours.append(QStringLiteral("%1T%2:00").arg(date).arg(h, 2, 10, QLatin1Char('0')));
        pressure.append(1015.0 - h * fallPerHour);
    }
    return QJsonDocument(
               QJsonObject{{"daily", QJsonObject{{"time", QJsonArray{date}},
                                                 {"temperature_2m_max", QJsonArray{72.0}},
                                                 {"wind_speed_10m_max", QJsonArray{6.0}},
                                                 {"weather_code", QJsonArray{code}}}},
                           {"hourly", QJsonObject{{"time", hours}, {"surface_pressure", pressure}}}})
        .toJson(QJsonDocument::Compact);
}

// The temperament note when no snapshot nor sample says anything: the day's weather at the hive's
// place, fetched from the weather service.
class InspectionTemperamentTest : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"), 0, 45.0, 7.0);
        addHive(db(), QStringLiteral("h1"), QStringLiteral("Blue"), QStringLiteral("home"));
        showRoot(new Page(QStringLiteral("Home")));
    }
    void serve(const QByteArray& body) {
        server.on(QStringLiteral("/v1/archive"), {.body = body});
        server.on(QStringLiteral("/v1/forecast"), {.body = body});
    }
    QLabel* rate() {
        auto* form = new InspectionFormScreen(QStringLiteral("h1"), std::nullopt, m_container.get());
        m_navigator->push(form);
        waitFor([] { return false; }, 200);
        form->findChild<QToolButton*>(QStringLiteral("temperament_3"))->click();
        return form->findChild<QLabel*>(QStringLiteral("temperamentBiasNote"));
    }

    ScopedClock clock{kTemperamentNow};
    LocalHttpServer server;
    std::unique_ptr<ScopedServiceOverride> archiveScope =
        server.serve(FrostDateService::kArchiveService, "/v1");
    std::unique_ptr<ScopedServiceOverride> forecastScope =
        server.serve(FrostDateService::kForecastService, "/v1");
};

TEST_F(InspectionTemperamentTest, AFallingGlassAndAGreySkyAtTheHiveAddTheNote) {
    serve(temperamentDay(3, 0.8));
    QLabel* note = rate();
    ASSERT_TRUE(waitFor([&] { return note->isVisible(); }, 8000));
    EXPECT_EQ(note->text(),
              QStringLiteral("Bees can read more defensive during a pressure drop before a storm, an "
                             "overcast day. Weigh this rating with that in mind."));
}

TEST_F(InspectionTemperamentTest, ACalmClearDayOrAnUnreachableServiceAddsNone) {
    for (const QByteArray& body : {temperamentDay(1, 0.1), QByteArray("not json")}) {
        serve(body);
        QLabel* note = rate();
        waitFor([&] { return note->isVisible(); }, 1500);
        EXPECT_FALSE(note->isVisible()) << body.left(20).toStdString();
        m_navigator->pop();
    }
}

} // namespace
} // namespace vd
