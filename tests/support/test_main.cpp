#include "platform/service_settings.h"
#include "support/case_processes.h"
#include "support/memory_temp_folder.h"

#ifdef VD_WIDGET_TESTS
#include <QApplication>
#else
#include <QGuiApplication>
#endif
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <optional>

namespace {

#ifdef VD_WIDGET_TESTS
using TestApplication = QApplication;
#else
// The core's tests paint images and PDF pages, but show no widget.
using TestApplication = QGuiApplication;
#endif

} // namespace

int main(int argc, char** argv) {
    // Before Qt reads TMPDIR. A child ends with std::exit, which leaves this to the parent.
    const vd::test::MemoryTempFolder temporaryFiles;
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // A test that reaches a default folder (documents, runtime) never touches the user's own.
    QStandardPaths::setTestModeEnabled(true);
    const bool eachCaseInChild = vd::test::takeEachCaseFlag(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // No test reaches past this machine: outside services answer from servers on 127.0.0.1.
    vd::ServiceSettings::setLoopbackOnly(true);
    std::optional<TestApplication> app;
    app.emplace(argc, argv);
    if (!eachCaseInChild)
        return RUN_ALL_TESTS();
    // Every child would otherwise start the application and read the system's fonts again, a
    // tenth of a widget case's time; both leave the process with one thread, so forking is safe.
    (void)QFontDatabase::families();
    (void)QFontMetrics(QGuiApplication::font()).height();
    return vd::test::runEachCaseInAChild([&app] {
        const int result = RUN_ALL_TESTS();
        // As a process of its own would: what is still queued runs, and the workers finish,
        // before the statics go.
        app.reset();
        return result;
    });
}
