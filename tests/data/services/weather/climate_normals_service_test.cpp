#include "data/services/weather/climate_normals_service.h"

#include "data/services/climate/frost_date_service.h"
#include "weather_server.h"

namespace vd {
namespace {

// Every day of 2021 to 2025 in June with `mm` of ET0, and one January day with 2 mm.
QByteArray archive(double mm) {
    QStringList times;
    QStringList values;
    for (int year = 2021; year <= 2025; ++year)
        for (int day = 1; day <= 30; ++day) {
            times << QStringLiteral("\"%1\"").arg(QDate(year, 6, day).toString(Qt::ISODate));
            values << QString::number(mm);
        }
    times << QStringLiteral("\"2025-01-10\"") << QStringLiteral("\"2025-01-11\"") << QStringLiteral("\"x\"");
    values << QStringLiteral("2") << QStringLiteral("null") << QStringLiteral("9");
    return QStringLiteral(R"({"daily":{"time":[%1],"et0_fao_evapotranspiration":[%2]}})")
        .arg(times.join(u','), values.join(u','))
        .toUtf8();
}

class ClimateNormals : public ::testing::Test {
protected:
    void SetUp() override { ClimateNormalsService::clearCache(); }
    void TearDown() override { ClimateNormalsService::clearCache(); }

    std::optional<std::map<int, double>> weekly(double latitude = 45.501, double longitude = -122.249) {
        return ClimateNormalsService(FrostDateService::defaultArchiveClient(), [this] { return m_now; })
            .weeklyEtByMonth(latitude, longitude);
    }

    QDateTime m_now = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
    test::WeatherServer m_server{FrostDateService::kArchiveService, QStringLiteral("/v1")};
};

TEST_F(ClimateNormals, AWeekIsSevenMeanDaysOfTheFiveYearsBefore) {
    m_server.on(QStringLiteral("/archive"), {.body = archive(5)});
    const auto months = weekly();
    ASSERT_TRUE(months);
    EXPECT_EQ(months->size(), 2u);
    EXPECT_NEAR(months->at(6), 1.378, 0.0005);
    EXPECT_DOUBLE_EQ(months->at(6), 35 * 0.03937007874015748);
    EXPECT_DOUBLE_EQ(months->at(1), 14 * 0.03937007874015748);
    const auto q = m_server.last()->query;
    EXPECT_EQ(q.queryItemValue(QStringLiteral("start_date")), QStringLiteral("2021-01-01"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("end_date")), QStringLiteral("2025-12-31"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("daily"), QUrl::FullyDecoded),
              QStringLiteral("et0_fao_evapotranspiration"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("timezone")), QStringLiteral("auto"));
}

TEST_F(ClimateNormals, KeepsAnAnswerThirtyDaysForCoordinatesEqualAtTwoDecimals) {
    m_server.on(QStringLiteral("/archive"), {.body = archive(5)});
    ASSERT_TRUE(weekly());
    m_now = m_now.addSecs(29 * 86'400 + 86'399); // in seconds: a clock change in between does not count
    EXPECT_TRUE(weekly(45.5049, -122.2451));
    EXPECT_EQ(m_server.count(QStringLiteral("/archive")), 1);
    m_now = m_now.addSecs(1); // 30 whole days
    m_server.on(QStringLiteral("/archive"), {.body = archive(10)});
    EXPECT_DOUBLE_EQ(weekly()->at(6), 70 * 0.03937007874015748);
    EXPECT_EQ(m_server.count(QStringLiteral("/archive")), 2);
}

TEST_F(ClimateNormals, WithoutAUsableAnswerTheOldMapOrNothingIsGiven) {
    const QByteArray failures[] = {"{", R"({"daily":{"time":[]}})", R"({"daily":{"time":["2025-06-01"],
        "et0_fao_evapotranspiration":[null]}})",
                                   R"({"daily":{"time":["2025-06-01"],"et0_fao_evapotranspiration":["5"]}})"};
    for (const QByteArray& body : failures) {
        m_server.on(QStringLiteral("/archive"), {.body = body});
        EXPECT_FALSE(weekly()) << body.constData();
    }
    m_server.on(QStringLiteral("/archive"), {.status = 500, .body = archive(5)});
    EXPECT_FALSE(weekly());

    m_server.on(QStringLiteral("/archive"), {.body = archive(5)});
    const auto first = weekly();
    m_now = m_now.addDays(40);
    for (const QByteArray& body : failures) {
        m_server.on(QStringLiteral("/archive"), {.body = body});
        EXPECT_EQ(weekly(), first) << body.constData();
    }
}

} // namespace
} // namespace vd
