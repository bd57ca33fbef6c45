#include "platform/service_settings.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // A test that reaches a default folder (documents, runtime) never touches the user's own.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // No test reaches past this machine: outside services answer from servers on 127.0.0.1.
    vd::ServiceSettings::setLoopbackOnly(true);
    return RUN_ALL_TESTS();
}
