#include "command_line_arguments.h"
#include "guarded_application.h"
#include "main_window.h"
#include "platform/plugin_registry.h"

#include <QDir>
#include <QLibrary>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#ifdef VERDAMIRA_WIN32_HOST
#include "win32/win32_host.h"
#endif

namespace {
// VERDAMIRA_HOST_TRACE=1 writes what the host did at start-up to the standard output (the plug-ins
// registered, the arguments handed on, the window's outer geometry once shown); "close" then closes the
// window, as a user would. The host's tests run the program this way.
void traceLine(const QString& line) {
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
#ifdef VERDAMIRA_WIN32_HOST
    prepareWin32Process();
#endif
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Verdamira"));
    QApplication::setOrganizationName(QStringLiteral("Verdamira"));
    const QString trace = qEnvironmentVariable("VERDAMIRA_HOST_TRACE");

    MainWindow window;

    // The application library lives in data/ beside the executable.
    const QString libraryPath =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/app.so"));
    QLibrary library(libraryPath);
    if (!library.load()) {
        QMessageBox::critical(nullptr, QStringLiteral("Verdamira"),
                              QStringLiteral("Cannot load %1: %2").arg(libraryPath, library.errorString()));
        return 1;
    }
    auto entry = reinterpret_cast<VerdamiraMainFn>(library.resolve("verdamira_main"));
    if (!entry) {
        QMessageBox::critical(nullptr, QStringLiteral("Verdamira"),
                              QStringLiteral("%1 has no entry point").arg(libraryPath));
        return 1;
    }

    vd::PluginRegistry registry;
    registry.setWindow(window.centralWidget());
    const QStringList registered =
        registerInOrder(registry, hostPlugins(), [](const QString& name, const QString& reason) {
            std::fprintf(stderr, "Verdamira: the %s plug-in could not start: %s\n", name.toUtf8().constData(),
                         reason.toUtf8().constData());
        });

#ifdef VERDAMIRA_WIN32_HOST
    // Windows hands main() its arguments in the ANSI code page; Qt reads the wide command line.
    std::vector<QByteArray> utf8;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        utf8.push_back(argument.toUtf8());
#else
    std::vector<QByteArray> utf8 = commandLineArgumentsUtf8(argc, argv);
#endif
    std::vector<char*> args;
    for (auto& a : utf8)
        args.push_back(a.data());
    args.push_back(nullptr);
    if (!trace.isEmpty()) {
        traceLine(QStringLiteral("plugins ") + registered.join(u','));
        QStringList hex;
        for (const QByteArray& a : utf8)
            hex << (a.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(a.toHex()));
        traceLine(QStringLiteral("arguments %1 %2").arg(utf8.size()).arg(hex.join(u',')));
    }

    const int rc = entry(static_cast<int>(utf8.size()), args.data(), &registry);
    if (rc == kVerdamiraHandedOver)
        return 0; // the window already open took the arguments
    if (rc != 0)
        return rc;
    app.setEscapeHandler(registry.escapeHandler());
    // Shown only now: the application's root view is in place (and may have asked for more room).
    window.winId(); // the platform window, whose frame the placing leaves room for
    window.placeOnScreen();
    window.show();
#ifdef VERDAMIRA_WIN32_HOST
    followSystemTheme(&window);
#endif
    if (!trace.isEmpty()) {
        const QRect g = window.frameGeometry();
        traceLine(QStringLiteral("geometry %1 %2 %3 %4 visible %5")
                      .arg(g.x())
                      .arg(g.y())
                      .arg(g.width())
                      .arg(g.height())
                      .arg(window.isVisible() ? 1 : 0));
        if (trace == QStringLiteral("close"))
            QTimer::singleShot(300, &window, [&window] { window.close(); });
    }
    const int exitCode = app.exec();
#ifdef VERDAMIRA_WIN32_HOST
    finishWin32Process();
#endif
    return exitCode;
}
