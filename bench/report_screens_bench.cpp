// Every report screen opened on ten years of a market garden: the crop report, the season in
// review, the egg, livestock and finance ledger reports and the apiary's three (the apiary report,
// the varroa analysis and the honey yield), each from building the screen until its first page is
// in and painted, and the memory it took; against the same screen on a file with only a profile
// and a place. 1× is 20,000 plantings over ten years (2,000 a year), 200 hens logging their own
// eggs over three years, 100 animals, 200 hives and 100,000 ledger entries; 10× is ten times each
// (`make bench` only: with CI set in the environment the 10× case is skipped). The screens open in
// a child process (this program again, told by the environment which file to open and where to
// write what it saw), one after another as a user opens them, so its peak is the program's after
// opening every report. Each screen is opened once before it is measured, as in a program that
// has run a while; the first opening's time is reported beside it.
//
// With VERDAMIRA_REPORTS_FOLDER set, the files are written there (in "empty-<scale>" and
// "large-<scale>") and used again by later runs, so a 10× garden is written once.
#include "child_benchmark.h"
#include "data/api/on_worker.h"
#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "features/reports/apiary_report_screen.h"
#include "features/reports/crop_intelligence_screen.h"
#include "features/reports/egg_production_report_screen.h"
#include "features/reports/finance_report_screen.h"
#include "features/reports/honey_yield_report_screen.h"
#include "features/reports/livestock_production_report_screen.h"
#include "features/reports/season_in_review_screen.h"
#include "features/reports/varroa_analysis_screen.h"
#include "first_paint.h"
#include "home_screen_first.h"
#include "peak_resident.h"
#include "platform/service_settings.h"
#include "shared/bottom_sheet.h"
#include "synthetic/synthetic_years_garden.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <malloc.h>

using namespace vd;

namespace {

const char* const kReportsFileVariable = "VERDAMIRA_REPORTS_FILE";
const char* const kReportsOutVariable = "VERDAMIRA_REPORTS_OUT";
const char* const kReportsKeepVariable = "VERDAMIRA_REPORTS_FOLDER";
constexpr int kReportsRuns = 3;
constexpr double kReportsGoalRatio = 3;
constexpr double kReportsGoalMs = 1000;
constexpr double kReportsGoalPeakMb = 300;

struct ReportScreenKind {
    const char* key;
    std::function<Page*(ProviderContainer*, QWidget*)> make;
    std::function<QString(QWidget*)> state;
};

template <class Screen> ReportScreenKind reportKind(const char* key) {
    return {key, [](ProviderContainer* c, QWidget* parent) { return new Screen(c, parent); },
            [](QWidget* w) { return static_cast<Screen*>(w)->state(); }};
}

const std::vector<ReportScreenKind>& reportKinds() {
    static const std::vector<ReportScreenKind> kinds{
        reportKind<CropIntelligenceScreen>("crop"),
        {"season",
         [](ProviderContainer* c, QWidget* parent) { return new SeasonInReviewScreen({}, c, parent); },
         [](QWidget* w) { return static_cast<SeasonInReviewScreen*>(w)->state(); }},
        reportKind<EggProductionReportScreen>("egg"),
        reportKind<LivestockProductionReportScreen>("livestock"),
        reportKind<FinanceReportScreen>("finance"),
        reportKind<ApiaryReportScreen>("apiary"),
        reportKind<VarroaAnalysisScreen>("varroa"),
        reportKind<HoneyYieldReportScreen>("honey"),
    };
    return kinds;
}

// Until neither the data thread nor a worker has worked for 200 ms: what a closed screen left
// queued is done before the next one opens.
void reportsQuiet() {
    auto since = std::chrono::steady_clock::now();
    const auto end = since + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < end) {
        if (workerPool()->activeThreadCount() > 0 || DataThread::pool()->activeThreadCount() > 0 ||
            QThreadPool::globalInstance()->activeThreadCount() > 0)
            since = std::chrono::steady_clock::now();
        if (std::chrono::steady_clock::now() - since > std::chrono::milliseconds(200))
            return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

struct ReportPaint {
    double ms = 0;
    double mb = 0;
    bool shown = false;
};

ReportPaint paintReport(ProviderContainer& container, const ReportScreenKind& kind) {
    malloc_trim(0);
    resetPeakResident();
    const qint64 before = peakResidentBytes();
    ReportPaint out;
    QString last;
    out.ms = 1e3 * bench::firstPaintSeconds([&](QWidget* window) { return kind.make(&container, window); },
                                            [&](QWidget* screen) {
                                                last = kind.state(screen);
                                                return last == QLatin1String("content");
                                            });
    out.shown = last == QLatin1String("content");
    out.mb = double(peakResidentBytes() - before) / (1024.0 * 1024.0);
    reportsQuiet();
    return out;
}

double processPeakMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// ---- The child: every report opened on one file, reported to the parent ----

void runReportsChild(benchmark::State& state) {
    QJsonObject report;
    for (auto _ : state) {
        ServiceSettings::setLoopbackOnly(true);
        auto container = bench::benchContainer(qEnvironmentVariable(kReportsFileVariable));
        // The file is open and its schema checked before the first report, as in a program that
        // has started.
        container->read(databaseProvider)->selectFirst(QStringLiteral("SELECT 1"));
        bench::paintAScreenFirst();
        for (const ReportScreenKind& kind : reportKinds()) {
            const ReportPaint cold = paintReport(*container, kind);
            const ReportPaint warm = paintReport(*container, kind);
            const QString key = QString::fromLatin1(kind.key);
            report[key + QStringLiteral("ColdMs")] = cold.ms;
            report[key + QStringLiteral("Ms")] = warm.ms;
            report[key + QStringLiteral("Mb")] = std::max(cold.mb, warm.mb);
            report[key + QStringLiteral("Shown")] = warm.shown;
        }
        report[QStringLiteral("peakMb")] = processPeakMb();
    }
    QFile out(qEnvironmentVariable(kReportsOutVariable));
    if (out.open(QIODevice::WriteOnly))
        out.write(QJsonDocument(report).toJson());
    out.close();
    // What the screens left queued is no part of the measure.
    std::_Exit(0);
}

const bool kReportsChildRegistered =
    qEnvironmentVariableIsSet(kReportsFileVariable) &&
    benchmark::RegisterBenchmark("BM_ReportScreensChild", runReportsChild)->Iterations(1);

// ---- The parent ----

QJsonObject openReportsOnce(const QString& file) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kReportsFileVariable), file);
    return runChildBenchmark(QStringLiteral("^BM_ReportScreensChild"), env, kReportsOutVariable, 1'800'000);
}

// A file of the kind asked, written unless a kept one is there already.
QString reportsFile(const QDir& folder, const QString& name, int scale) {
    const QString path = folder.filePath(name + QStringLiteral("/garden.sqlite"));
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(folder.filePath(name));
    GardenDatabase db(path);
    synthetic::SyntheticYearsGarden::addProfile(db);
    if (scale > 0)
        synthetic::SyntheticYearsGarden::addTo(db, synthetic::YearsGardenSize{}.times(scale));
    db.close();
    return path;
}

double reportsMedian(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// range(0): how many times the 1× garden.
void BM_ReportScreens(benchmark::State& state) {
    const int scale = int(state.range(0));
    if (scale > 1 && qEnvironmentVariableIsSet("CI")) {
        state.SkipWithError("the 10x garden runs under make bench, not in CI");
        return;
    }
    QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable(kReportsKeepVariable);
    const QDir folder(kept.isEmpty() ? temporary.path() : kept);
    const auto buildStart = std::chrono::steady_clock::now();
    const QString emptyFile = reportsFile(folder, QStringLiteral("empty-%1").arg(scale), 0);
    const QString largeFile = reportsFile(folder, QStringLiteral("large-%1").arg(scale), scale);
    const double buildSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - buildStart).count();
    std::vector<QJsonObject> empties, larges;
    for (auto _ : state)
        for (int run = 0; run < kReportsRuns; ++run) {
            empties.push_back(openReportsOnce(emptyFile));
            larges.push_back(openReportsOnce(largeFile));
            qInfo().noquote()
                << QStringLiteral("Reports at %1x, run %2, empty file: ").arg(scale).arg(run + 1)
                << QString::fromUtf8(QJsonDocument(empties.back()).toJson(QJsonDocument::Compact));
            qInfo().noquote()
                << QStringLiteral("Reports at %1x, run %2, large file: ").arg(scale).arg(run + 1)
                << QString::fromUtf8(QJsonDocument(larges.back()).toJson(QJsonDocument::Compact));
        }
    for (const QJsonObject& run : larges)
        if (run.isEmpty()) {
            state.SkipWithError("a run did not finish");
            return;
        }
    const auto values = [](const std::vector<QJsonObject>& runs, const QString& key) {
        std::vector<double> out;
        for (const QJsonObject& run : runs)
            out.push_back(run.value(key).toDouble());
        return out;
    };
    double worstRatio = 0, slowestMs = 0;
    for (const ReportScreenKind& kind : reportKinds()) {
        const QString key = QString::fromLatin1(kind.key);
        const auto big = values(larges, key + QStringLiteral("Ms"));
        const auto none = values(empties, key + QStringLiteral("Ms"));
        std::vector<double> ratios;
        for (std::size_t i = 0; i < big.size(); ++i)
            ratios.push_back(big[i] / std::max(none[i], 1e-3));
        const std::string name = kind.key;
        state.counters[name + "_ms"] = reportsMedian(big);
        state.counters[name + "_ms_max"] = *std::max_element(big.begin(), big.end());
        state.counters[name + "_empty_ms"] = reportsMedian(none);
        state.counters[name + "_cold_ms"] = reportsMedian(values(larges, key + QStringLiteral("ColdMs")));
        state.counters[name + "_vs_empty"] = reportsMedian(ratios);
        state.counters[name + "_vs_empty_max"] = *std::max_element(ratios.begin(), ratios.end());
        state.counters[name + "_mb"] = reportsMedian(values(larges, key + QStringLiteral("Mb")));
        worstRatio = std::max(worstRatio, *std::max_element(ratios.begin(), ratios.end()));
        slowestMs = std::max(slowestMs, *std::max_element(big.begin(), big.end()));
        for (const QJsonObject& run : larges)
            if (!run.value(key + QStringLiteral("Shown")).toBool())
                state.counters[name + "_not_shown"] = 1;
    }
    state.counters["peak_mb"] = reportsMedian(values(larges, QStringLiteral("peakMb")));
    state.counters["empty_peak_mb"] = reportsMedian(values(empties, QStringLiteral("peakMb")));
    state.counters["worst_vs_empty"] = worstRatio;
    state.counters["slowest_ms"] = slowestMs;
    state.counters["goal_vs_empty"] = kReportsGoalRatio;
    state.counters["goal_ms"] = kReportsGoalMs;
    state.counters["goal_peak_mb"] = kReportsGoalPeakMb;
    state.counters["build_s"] = buildSeconds;
    state.counters["file_mb"] = double(QFileInfo(largeFile).size()) / (1024 * 1024);
    state.counters["scale"] = scale;
}
BENCHMARK(BM_ReportScreens)->Unit(benchmark::kSecond)->Iterations(1)->Arg(1)->Arg(10);

} // namespace
