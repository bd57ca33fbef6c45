#include "guarded_application.h"
#include "main_window.h"
#include "platform/plugin_registry.h"

#include <QDir>
#include <QLibrary>
#include <QMessageBox>

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Verdamira"));
    QApplication::setOrganizationName(QStringLiteral("Verdamira"));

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
    registerPlugins(registry);

    // Every argument after the program name, as UTF-8.
    std::vector<QByteArray> utf8;
    for (int i = 1; i < argc; ++i)
        utf8.push_back(QString::fromLocal8Bit(argv[i]).toUtf8());
    std::vector<char*> args;
    for (auto& a : utf8)
        args.push_back(a.data());
    args.push_back(nullptr);

    const int rc = entry(static_cast<int>(utf8.size()), args.data(), &registry);
    if (rc == kVerdamiraHandedOver)
        return 0; // the window already open took the arguments
    if (rc != 0)
        return rc;
    app.setEscapeHandler(registry.escapeHandler());
    window.show();
    return app.exec();
}
