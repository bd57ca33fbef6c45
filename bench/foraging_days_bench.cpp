// Fifteen years of daily weather (5,479 days) parsed and counted into flyable days by month, the
// monthly normals and the yearly counts, against the floor of parsing the same reply with Qt's
// JSON reader alone: the counting is one pass over the parsed days.
#include "data/services/apiary/weather/foraging_days.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <chrono>

namespace vd {
namespace {

QByteArray fifteenYearsOfDays() {
    QJsonArray time, maxes, mins, rain;
    for (QDate d(2010, 1, 1); d < QDate(2025, 1, 1); d = d.addDays(1)) {
        time.append(d.toString(Qt::ISODate));
        maxes.append(40.0 + d.dayOfYear() % 40);
        mins.append(30.5);
        rain.append(d.day() % 5 ? 0.0 : 0.3);
    }
    return QJsonDocument(QJsonObject{{"daily", QJsonObject{{"time", time},
                                                           {"temperature_2m_max", maxes},
                                                           {"temperature_2m_min", mins},
                                                           {"precipitation_sum", rain}}}})
        .toJson(QJsonDocument::Compact);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ForagingDaysFifteenYears(benchmark::State& state) {
    const QByteArray body = fifteenYearsOfDays();
    double countSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const auto days = ForagingDays::parseOpenMeteoDaily(body);
        benchmark::DoNotOptimize(ForagingDays::monthlyFlyableNormals(days));
        benchmark::DoNotOptimize(ForagingDays::flyableDaysByMonth(days));
        benchmark::DoNotOptimize(ForagingDays::yearlyFlyableFromDays(days));
        countSeconds += secondsSince(start);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
        floorSeconds += secondsSince(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["count_ms"] = countSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio_to_floor"] = countSeconds / floorSeconds;
}
BENCHMARK(BM_ForagingDaysFifteenYears)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
} // namespace vd
