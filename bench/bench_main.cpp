#include "platform/local_zone_file.h"
#include "shared/theme.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// Change delivery is queued to the event loop, so every benchmark needs an application object;
// a widget one, offscreen unless told otherwise, for the screens measured to their first paint.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does at its start: local times read without a file check each.
    vd::LocalZoneFile::pin();
    QApplication app(argc, argv);
    // Screens are timed drawn as the program draws them: in its theme (its style sheet and palette).
    // VERDAMIRA_BENCH_PLAIN_STYLE leaves Qt's own style, to compare.
    if (!qEnvironmentVariableIsSet("VERDAMIRA_BENCH_PLAIN_STYLE"))
        vd::applyGardenTheme(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
