#include "platform/service_settings.h"
#include "support/case_processes.h"
#include "support/memory_temp_folder.h"

#ifdef VD_WIDGET_TESTS
#include <QApplication>
#else
#include <QGuiApplication>
#endif
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

int runTests(int argc, char** argv) {
#ifdef VD_WIDGET_TESTS
    QApplication app(argc, argv);
#else
    // The core's tests paint images and PDF pages, but show no widget.
    QGuiApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}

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
    if (eachCaseInChild)
        return vd::test::runEachCaseInAChild([&] { return runTests(argc, argv); });
    return runTests(argc, argv);
}
